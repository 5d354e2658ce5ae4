// The converter, TALLOXRec: postings and balance lines in, an SIE type-4 file out.
// Its fields are declared here; its members are spread over engine/ by what each does:
//   csv_loading.cpp     LoadPostingFile, DropLeadingLines, LoadBalanceFile, LoadOpeningBalanceFile,
//                       DetectSeparator
//   line_splitting.cpp  SplitLine, JoinLine, SplitFirstField
//   fill_grid.cpp       FillGrid
//   date_detection.cpp  DetectDateFormat, FirstDataYear, DetectDateColumnFormat
//   column_roles.cpp    ClearRoles, DetectColumnRoles, FirstRowHasNoNumber
//   sie_export.cpp      ExportSie, SieOutputPath, SieFolderWritable, and ExportErrorText beside the class
//   sie_header.cpp      WriteHeader, WriteAccounts
//   sie_balances.cpp    WriteOpeningBalances, WriteClosingBalances
//   sie_vouchers.cpp    WriteVouchers
#pragma once

#include "engine/conversion_checks.h"
#include "engine/file_lines.h"
#include "engine/grid_layout.h"
#include "engine/sie_text.h"
#include "engine/string_grid.h"
#include "text/exceptions.h"
#include "text/file_encoding.h"
#include "text/tstringlist.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VoucherGroups;

// What the caller of ExportSie supplies: how to show the one export error, and how
// to give the message loop a turn (a window processes events, the command line
// draws progress). Either may be empty. With Findings, the export also checks what it
// writes (see CheckConversion) and adds what it finds there, reading the grid once.
struct ExportCallbacks {
    std::function<void(const Exception&)> ReportError;
    std::function<void()> ProcessMessages;
    ConversionFindings* Findings = nullptr;
};

// The text shown for an export error: class name, " error raised, with message : ", message.
std::string ExportErrorText(const Exception& error);

// The conversion engine: postings and balance lines in, an SIE type-4 file out.
// All fields are public; the import window and the command line write them directly.
class TALLOXRec {
public:
    // Reading the postings file.
    char Separator = 0;      // between cells; LoadPostingFile sets its guess, ';' when nothing is clearer
    char QuoteChar = 0;      // encloses a cell holding separators; 0: no quoting
    bool HeaderRow = false;  // grid row 1 holds a heading line, not a posting; set by DetectColumnRoles
    // The postings file's lines; FillGrid drops those without content. Null until a load.
    std::unique_ptr<TStringList> PostingLines;
    // Which line of the file each of PostingLines holds; LoadPostingFile and FillGrid keep it.
    FileLines PostingFileLines;
    // The lines of a report before its heading line (Excel's "sep=" line, titles) that
    // LoadPostingFile took out of PostingLines; 0 for a file that starts with its postings
    // or their heading.
    std::int32_t ReportLinesDropped = 0;
    // The lines of the SIE file the last export built. Null until the first export.
    std::unique_ptr<TStringList> SieLines;
    // The export writes the SIE lines to the file as they are built, in bounded batches,
    // instead of keeping them whole until the end: a large file then costs no memory of
    // its own size. SieLines is left holding none of them. The command line sets it.
    bool StreamSieLines = false;
    bool PostingsLoaded = false;  // a postings file was read; detection does nothing before
    bool Converted = false;       // the last ExportSie wrote its whole file

    // The fiscal year, as the #RAR and #TAXAR lines give it.
    std::string YearStart;     // first day, ddmmyyyy; blank is written as it stands
    std::string YearEnd;       // last day, ddmmyyyy; blank is written as it stands
    std::int32_t TaxYear = 0;  // the #TAXAR year

    // How the posting dates read, both set by DetectDateFormat. LoadPostingFile
    // clears DateFormat; an empty one reads dates month first.
    std::string DateFormat;  // order of d, m and y, e.g. "dd-mm-yyyy"
    std::string DateSep;     // its first character separates; empty fails the export

    // Grid columns of the roles, 0-based; NoColumn for none. A new converter holds 0
    // in each, so ClearRoles comes before detection.
    std::int32_t DateCol = 0;         // NoColumn: dates are written blank
    std::int32_t AccountCol = 0;      // NoColumn: no account, posting or voucher is written
    std::int32_t AccountNameCol = 0;  // NoColumn: an account is named by its number
    std::int32_t AmountCol = 0;       // NoColumn: amounts are written empty
    std::int32_t TextCol = 0;         // NoColumn: texts are written empty
    std::int32_t VoucherCol = 0;      // NoColumn: no vouchers are written
    // A posting's amount as debit less credit (an empty cell counts 0); with either set,
    // the amount column is not read. None until given or named by a heading.
    std::int32_t DebitCol = NoColumn;
    std::int32_t CreditCol = NoColumn;
    // A line with an account and a contra account gives two postings: its amount on the
    // account and the opposite on the contra account; with only one of them, one posting
    // on it with the line's amount. None until given or named by a heading.
    std::int32_t ContraCol = NoColumn;

    // The postings file last loaded; the SIE file goes beside it unless OutputPath is set.
    std::string PostingFile;
    // The grid's columns as FillGrid left them: the most cells of a line, plus one empty.
    std::int32_t ColumnCount = 0;
    std::string BalanceFile;         // the closing-balance file last loaded; empty: none
    std::string OpeningBalanceFile;  // the opening-balance file last loaded; empty: none
    std::string SieFile;             // what the last successful export wrote; empty before
    bool BalancesLoaded = false;     // a closing-balance file was read
    // Closing balances: ";"-separated, account in field 3, amount in 4, "B" (#UB) or
    // "R" (#RES) in field 10, counted from 1. Null: none are written.
    std::unique_ptr<TStringList> BalanceLines;
    bool OpeningBalancesLoaded = false;  // an opening-balance file was read
    // Opening balances (#IB): ";"-separated, account in field 1, amount in 2. Null: none.
    std::unique_ptr<TStringList> OpeningBalanceLines;

    // How the three loaders read a file's bytes; unset: each file's encoding is recognised.
    std::optional<TextEncoding> InputEncoding;
    // What each loader read its file as, and how many of its characters became "?" (ones
    // Windows-1252 lacks, and broken sequences). Set by each load of a file that exists.
    TextEncoding PostingEncoding = TextEncoding::Windows1252;         // the postings file
    std::size_t PostingReplacedChars = 0;                             // the postings file
    TextEncoding BalanceEncoding = TextEncoding::Windows1252;         // the closing-balance file
    std::size_t BalanceReplacedChars = 0;                             // the closing-balance file
    TextEncoding OpeningBalanceEncoding = TextEncoding::Windows1252;  // the opening-balance file
    std::size_t OpeningBalanceReplacedChars = 0;                      // the opening-balance file

    // Progress of WriteVouchers for ProcessMessages: the voucher being written, from 0,
    // and the last one's index (the voucher of postings without a number included).
    std::int32_t VoucherIndex = 0;
    std::int32_t VoucherHigh = 0;
    // The amounts the last export wrote that make its SIE file invalid for every reader;
    // counted by every export as it writes (the balance and voucher writers add to it).
    InvalidAmounts Invalid;

    std::string OrgNumber;                         // the #ORGNR text; empty is written as ""
    std::string CompanyName;                       // the #FNAMN text; empty is written as ""
    SieCharset Charset = SieCharset::Windows1252;  // the bytes of the saved SIE file
    // Where ExportSie writes instead of beside PostingFile; empty for the usual place.
    std::string OutputPath;
    // Set only by the fuzz target, whose millions of exports would otherwise spend their
    // time on the disk: receives the finished SieLines in place of saving them, so no SIE
    // file is written. Everything before the save runs as always. Unset in the product.
    std::function<void(const TStringList& Lines)> SieSink;
    // The rows grouped by voucher as the last export read them, kept so that a later
    // export or CheckConversion of the same grid need not group them again; grouped anew
    // once the grid has changed.
    std::shared_ptr<const VoucherGroups> VoucherGrouping;

    // Loading and the grid.
    void LoadPostingFile(const std::string& FileName);
    // Takes the first Count lines out of PostingLines for good, as a report's title lines.
    void DropLeadingLines(std::int32_t Count);
    void LoadBalanceFile(const std::string& FileName);
    void LoadOpeningBalanceFile(const std::string& FileName);
    char DetectSeparator() const;
    void FillGrid(TStringGrid& Grid);
    std::vector<std::string> SplitLine(std::string_view Line) const;
    std::string JoinLine(const std::vector<std::string>& Cells) const;
    static std::string SplitFirstField(std::string& Line);
    // The line of the postings file, counted from 1, that grid row Row (from 1) holds.
    std::int32_t FileLineOfRow(std::int32_t Row) const { return PostingFileLines.FileLine(Row - 1); }

    // Dates.
    void DetectDateFormat(std::string_view Text, std::string& Sep, std::string& ShownFormat);
    std::int32_t FirstDataYear(const TStringGrid& Grid);
    // DetectDateFormat on the date column's cell in grid row 1 (which may hold the
    // heading), then in the middle row when the first gives no layout. Nothing without
    // a date column. True when either cell gave a layout.
    bool DetectDateColumnFormat(const TStringGrid& Grid);

    // Column roles.
    // Sets every role column to NoColumn.
    void ClearRoles();
    // Proposes the roles from the cells, then gives every role a heading line names its column.
    void DetectColumnRoles(const TStringGrid& Grid);
    bool FirstRowHasNoNumber(const TStringGrid& Grid) const;
    // Grid row 1 is a heading line that names at least one role ("Konto", "Dato", ...).
    bool HeadingNamesRoles(const TStringGrid& Grid) const;

    // The SIE export.
    void ExportSie(const TStringGrid& Grid, const ExportCallbacks& Callbacks = {});
    void WriteHeader();
    void WriteAccounts(const TStringGrid& Grid);
    void WriteOpeningBalances();
    void WriteClosingBalances();
    // With Checks, checks the postings as it writes them, adding what it finds. With
    // Flush, the lines go to it in bounded batches of bytes (see WriteVoucherRanges)
    // instead of staying in SieLines.
    void WriteVouchers(const TStringGrid& Grid, const std::function<void()>& ProcessMessages = {},
                       PostingChecks* Checks = nullptr, const std::function<void(std::string_view)>& Flush = {});

    // OutputPath when set, else beside PostingFile with the extension ".se".
    std::string SieOutputPath() const;
    // False when the SIE file's folder takes no new file, which the export would find only
    // after it has deleted an earlier SIE file and built the whole text.
    bool SieFolderWritable() const;
};
