#pragma once

#include "engine/sie_text.h"
#include "engine/string_grid.h"
#include "text/exceptions.h"
#include "text/tstringlist.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the caller of ExportSie supplies: how to show the one export error, and how
// to give the message loop a turn (a window processes events, the command line
// draws progress). Either may be empty.
struct ExportCallbacks {
    std::function<void(const Exception&)> ReportError;
    std::function<void()> ProcessMessages;
};

// The text shown for an export error: class name, " error raised, with message : ", message.
std::string ExportErrorText(const Exception& error);

// The conversion engine: postings and balance lines in, an SIE type-4 file out.
// All fields are public; the import window and the command line write them directly.
class TALLOXRec {
public:
    char Separator = 0;
    char QuoteChar = 0;
    bool HeaderRow = false;
    std::unique_ptr<TStringList> PostingLines;
    std::unique_ptr<TStringList> SieLines;
    bool PostingsLoaded = false;
    bool Converted = false;
    std::string YearStart;
    std::string YearEnd;
    std::int32_t TaxYear = 0;
    std::string DateFormat;
    std::string DateSep;
    std::int32_t DateCol = 0;
    std::int32_t AccountCol = 0;
    std::int32_t AccountNameCol = 0;
    std::int32_t AmountCol = 0;
    std::int32_t TextCol = 0;
    std::int32_t VoucherCol = 0;
    std::string PostingFile;
    std::int32_t ColumnCount = 0;
    std::string BalanceFile;
    std::string OpeningBalanceFile;
    std::string SieFile;
    bool BalancesLoaded = false;
    std::unique_ptr<TStringList> BalanceLines;
    bool OpeningBalancesLoaded = false;
    std::unique_ptr<TStringList> OpeningBalanceLines;
    std::int32_t VoucherIndex = 0;
    std::int32_t VoucherHigh = 0;
    std::string OrgNumber;
    std::string CompanyName;
    SieCharset Charset = SieCharset::Windows1252;
    // Where ExportSie writes instead of beside PostingFile; empty for the usual place.
    std::string OutputPath;

    // Loading and the grid.
    void LoadPostingFile(const std::string& FileName);
    void LoadBalanceFile(const std::string& FileName);
    void LoadOpeningBalanceFile(const std::string& FileName);
    char DetectSeparator() const;
    void FillGrid(TStringGrid& Grid);
    std::vector<std::string> SplitLine(std::string_view Line) const;
    std::string JoinLine(const std::vector<std::string>& Cells) const;
    static std::string SplitFirstField(std::string& Line);

    // Dates.
    void DetectDateFormat(std::string_view Text, std::string& Sep, std::string& ShownFormat);
    std::int32_t FirstDataYear(const TStringGrid& Grid);
    // DetectDateFormat on the date column's cell in grid row 1 (which may hold the
    // heading), then in the middle row when the first gives no layout.
    void DetectDateColumnFormat(const TStringGrid& Grid);

    // Column roles.
    void DetectColumnRoles(const TStringGrid& Grid);
    bool FirstRowHasNoNumber(const TStringGrid& Grid) const;

    // The SIE export.
    void ExportSie(const TStringGrid& Grid, const ExportCallbacks& Callbacks = {});
    void WriteHeader();
    void WriteAccounts(const TStringGrid& Grid);
    void WriteOpeningBalances();
    void WriteClosingBalances();
    void WriteVouchers(const TStringGrid& Grid, const std::function<void()>& ProcessMessages = {});

    // OutputPath when set, else beside PostingFile with the extension ".se".
    std::string SieOutputPath() const;
};
