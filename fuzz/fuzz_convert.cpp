// libFuzzer entry point: one whole conversion, load -> fill -> detect -> export -> check,
// with the reading options taken from the first input bytes. The files are read through
// the loaders, so their encoding is recognised or given as a user would; the SIE lines go
// to the converter's SieSink instead of the disk, which keeps a run at thousands a second.
#include "engine/balance_lines.h"
#include "engine/clock.h"
#include "engine/conversion_checks.h"
#include "engine/conversion_settings.h"
#include "engine/format_state.h"
#include "engine/sie_text.h"
#include "engine/string_grid.h"
#include "engine/talloxrec.h"
#include "report/cell_text.h"
#include "report/check_report.h"
#include "text/codepage.h"
#include "text/file_encoding.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Byte layout of an input: the option bytes, then the file bytes.
enum OptionByte : std::size_t {
    kSeparator,
    kQuote,  // the low two bits pick the quote, the others the encoding
    kFlags,
    kRoles,  // one byte per role of kGivenRoleBytes
    kDateSep = kRoles + 6,
    kDateFormat,
    kBalanceShare,
    kOptionBytes,
};

// Bits of the kFlags byte.
enum : std::uint8_t {
    kSetHeader = 1,
    kHeaderValue = 2,
    kGivenRoles = 4,
    kClosingBalances = 8,
    kOpeningBalances = 16,
    kPc8 = 32,
    kDebitAndCredit = 64,  // with kGivenRoles: the amount's byte gives the debit, the next column the credit
    kContraAccounts = 128,  // with kGivenRoles: the column after the account's is the contra account
};

// The roles the role bytes give, in their order.
constexpr std::array<ColumnRole, 6> kGivenRoleBytes = {ColumnRole::Account, ColumnRole::AccountName,
                                                       ColumnRole::Date,    ColumnRole::Amount,
                                                       ColumnRole::Text,    ColumnRole::Voucher};

constexpr std::array<char, 7> kSeparators = {0, ';', ',', ':', '\t', '|', ' '};
constexpr std::array<char, 4> kQuotes = {'"', 0, '\'', ';'};
constexpr std::array<std::optional<TextEncoding>, 5> kEncodings = {
    std::nullopt, TextEncoding::Windows1252, TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE};
constexpr std::array<std::string_view, 6> kDateSeps = {"keep", "-", ".", "/", " ", ""};
constexpr std::array<std::string_view, 8> kDateFormats = {"keep", "dd-mm-yyyy", "yyyy-mm-dd",     "mm/dd/yy",
                                                          "",     "ddmmyyyy",   "\xE5\xE5.mm.dd", "d"};

// Files in memory where the system offers it, so the loaders' reads cost no disk.
fs::path FastTemporaryFolder()
{
    std::error_code ignored;
    return fs::is_directory("/dev/shm", ignored) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// One folder per process, so parallel fuzzing jobs never share files.
class Workspace {
public:
    Workspace() : folder_(FastTemporaryFolder() / ("tallox-fuzz-" + std::to_string(getpid())))
    {
        fs::create_directories(folder_);
    }
    ~Workspace()
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    std::string Write(const char* name, std::string_view bytes) const
    {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

private:
    fs::path folder_;
};

std::uint8_t Byte(const std::uint8_t* data, std::size_t size, std::size_t index)
{
    return index < size ? data[index] : 0;
}

template <typename Array>
auto Pick(const Array& choices, std::uint8_t byte)
{
    return choices[byte % choices.size()];
}

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

// The reading options, roles, date layout and charset as the option bytes pick them.
ConversionSettings SettingsOf(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t flags = Byte(data, size, kFlags);
    ConversionSettings settings;
    settings.InputEncoding = Pick(kEncodings, Byte(data, size, kQuote) >> 2);
    if (const char separator = Pick(kSeparators, Byte(data, size, kSeparator)))
        settings.Separator = separator;
    settings.QuoteChar = Pick(kQuotes, Byte(data, size, kQuote));
    // NoColumn or one of the columns 0 to 7.
    if (flags & kGivenRoles)
        for (std::size_t i = 0; i < kGivenRoleBytes.size(); ++i)
            settings.Roles[kGivenRoleBytes[i]] = NoColumn + Byte(data, size, kRoles + i) % 9;
    if ((flags & kGivenRoles) && (flags & kDebitAndCredit)) {
        const std::int32_t debit = *settings.Roles[ColumnRole::Amount];
        settings.Roles[ColumnRole::Debit] = debit;
        settings.Roles[ColumnRole::Credit] = debit == NoColumn ? NoColumn : debit + 1;
    }
    if ((flags & kGivenRoles) && (flags & kContraAccounts)) {
        const std::int32_t account = *settings.Roles[ColumnRole::Account];
        settings.Roles[ColumnRole::Contra] = account == NoColumn ? NoColumn : account + 1;
    }
    if (flags & kSetHeader)
        settings.HeaderRow = (flags & kHeaderValue) != 0;
    if (const auto sep = Pick(kDateSeps, Byte(data, size, kDateSep)); sep != "keep")
        settings.DateSep = std::string(sep);
    if (const auto format = Pick(kDateFormats, Byte(data, size, kDateFormat)); format != "keep")
        settings.DateFormat = std::string(format);
    settings.OrgNumber = "12345678";
    settings.CompanyName = "Fuzz ApS";
    settings.Charset = (flags & kPc8) ? SieCharset::Pc8 : SieCharset::Windows1252;
    return settings;
}

// A line a person reads: a cell of any length is cut short in the command line's messages.
constexpr std::size_t kLongestMessageLine = 400;

void RequireShortLines(const std::string& text)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        Require(line.size() <= kLongestMessageLine);
}

// What the loader says it read the file as: the given encoding (UTF-8 reported "with
// BOM" when it has one), else what the bytes are recognised as.
void RequireReportedEncoding(TextEncoding read, std::optional<TextEncoding> given, std::string_view bytes)
{
    if (!given)
        Require(read == RecogniseEncoding(bytes));
    else
        Require(read == *given || (*given == TextEncoding::Utf8 && read == TextEncoding::Utf8WithBom));
}

// The SIE lines reach the sink once, exactly when the export succeeds, and nothing is
// written to the disk; the PC8 bytes keep one byte per character.
class SieSinkCheck {
public:
    explicit SieSinkCheck(TALLOXRec& converter)
    {
        converter.SieSink = [this, &converter](const TStringList& lines) {
            ++calls_;
            Require(&lines == converter.SieLines.get());
            if (converter.Charset == SieCharset::Pc8)
                for (std::int32_t i = 0; i < lines.Count(); ++i)
                    Require(Windows1252ToPc8(lines[i]).size() == lines[i].size());
        };
    }
    void RequireOutcome(const TALLOXRec& converter) const
    {
        std::error_code ignored;
        Require(!fs::exists(converter.SieOutputPath(), ignored));
        Require(calls_ == (converter.Converted ? 1 : 0));
    }

private:
    int calls_ = 0;
};

bool IsBalanceLine(const TALLOXRec& converter, bool opening, std::int32_t line)
{
    const TStringList* lines = opening ? converter.OpeningBalanceLines.get() : converter.BalanceLines.get();
    return lines != nullptr && line >= 1 && line <= lines->Count();
}

bool HoldsControlChar(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsSieControlChar);
}

// The amounts every export counts are the checks' amounts that are no number, and the
// balance amounts among them holding a control character; the line said of them is short.
void CheckInvalidAmounts(const InvalidAmounts& invalid, const ConversionFindings& findings)
{
    Require(invalid.Postings == findings.AmountNotNumber.size());
    if (invalid.Postings > 0)
        Require(invalid.FirstPosting.Row == findings.AmountNotNumber.front().Row &&
                invalid.FirstPosting.Cell == findings.AmountNotNumber.front().Cell);
    const auto controlled = std::count_if(findings.BalanceNotNumber.begin(), findings.BalanceNotNumber.end(),
                                          [](const BalanceFinding& f) { return HoldsControlChar(f.Amount); });
    Require(invalid.Balances == static_cast<std::size_t>(controlled));
    if (invalid.Any())
        RequireShortLines(InvalidAmountsLine(invalid));
}

// The command line's --check, which the export made as it wrote: it names only rows,
// lines and accounts that exist, and prints short lines.
void CheckWritten(const TALLOXRec& converter, const TStringGrid& grid, const ConversionFindings& findings)
{
    for (const auto* kind : {&findings.OutsideYear, &findings.AmountNotNumber, &findings.EmptyAccount})
        for (const PostingFinding& finding : *kind)
            Require(finding.Row >= 0 && finding.Row < grid.RowCount());
    for (const BalanceFinding& finding : findings.BalanceNotNumber)
        Require(IsBalanceLine(converter, finding.Opening, finding.Line));
    for (const BalanceMismatch& off : findings.BalancesOff) {
        Require(IsBalanceLine(converter, false, off.Line));
        const BalanceLine line = ReadClosingBalanceLine((*converter.BalanceLines)[off.Line - 1]);
        Require(line.Account == off.Account && line.Keyword == (off.Result ? "#RES" : "#UB"));
        Require(!off.Difference.empty() && off.Difference.find_first_not_of("0.-") != std::string::npos);
    }
    CheckInvalidAmounts(converter.Invalid, findings);
    std::ostringstream report;
    ReportFindings(findings, report);
    RequireShortLines(report.str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Workspace workspace;
    SetToday(CalendarDate{2026, 12, 13});
    FormatState = TFormatState{};

    const std::uint8_t flags = Byte(data, size, kFlags);
    const std::string_view files =
        size > kOptionBytes ? std::string_view(reinterpret_cast<const char*>(data) + kOptionBytes, size - kOptionBytes)
                            : std::string_view();
    const std::size_t balanceBytes = files.size() * Byte(data, size, kBalanceShare) / 256;
    const std::string_view postings = files.substr(0, files.size() - balanceBytes);
    const std::string_view balances = files.substr(files.size() - balanceBytes);

    ConversionSettings settings = SettingsOf(data, size);
    settings.PostingsFile = workspace.Write("postings.csv", postings);
    if (flags & kClosingBalances)
        settings.BalanceFile = workspace.Write("saldo.csv", balances);
    if (flags & kOpeningBalances)
        settings.OpeningBalanceFile = workspace.Write("ib.csv", balances);

    TALLOXRec converter;
    TStringGrid grid;
    SetUpConversion(converter, grid, settings);
    RequireReportedEncoding(converter.PostingEncoding, converter.InputEncoding, postings);

    const SieSinkCheck sink(converter);
    ConversionFindings findings;
    ExportCallbacks callbacks;
    callbacks.ReportError = [](const Exception& error) { RequireShortLines(ExportErrorLine(error)); };
    callbacks.Findings = &findings;
    converter.ExportSie(grid, callbacks);
    sink.RequireOutcome(converter);
    if (converter.Converted)
        CheckWritten(converter, grid, findings);
    return 0;
}
