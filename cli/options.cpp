// Reading tallox-convert's command line into ConvertOptions, and its usage text.
#include "cli/options.h"

#include "engine/date.h"
#include "engine/grid_layout.h"
#include "engine/shown_date_layout.h"
#include "text/ascii.h"
#include "text/codepage.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <string_view>

namespace {

// An empty result means the value was taken; otherwise it says what is wrong with it.
using ValueSetter = std::function<std::string(ConvertOptions&, std::string_view)>;

std::string Quoted(std::string_view text)
{
    // Parentheses ask for one copy of the quote; braces would make a two-character string of code
    // 1 and the quote.
    std::string quoted(1, '"');
    quoted.append(text);
    quoted += '"';
    return quoted;
}

// Takes the text only when from_chars reads all of it: "-1" gives -1, while "12x" stops early,
// "+5" and " 5" do not start a number, and 3000000000 is out of range.
std::optional<std::int32_t> ReadInt32(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// True for an empty text as well, so callers test the length too. It keeps out a minus sign, which
// ReadInt32 would accept.
bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); });
}

// Length is counted after the conversion: "å" is two bytes in UTF-8 but one in Windows-1252, so it
// passes. An empty value and "ab" give nullopt.
std::optional<char> ReadOneChar(std::string_view value)
{
    const std::string converted = Utf8ToWindows1252(value);
    if (converted.size() != 1)
        return std::nullopt;
    return converted[0];
}

ValueSetter SeparatorSetter()
{
    return [](ConvertOptions& o, std::string_view value) -> std::string {
        // TAB must be in capitals; "tab" goes to ReadOneChar and fails as three characters. The
        // explicit optional gives both branches of the choice one type.
        const auto c = value == "TAB" ? std::optional<char>('\t') : ReadOneChar(value);
        if (!c)
            return "--separator takes one character or TAB, not " + Quoted(value);
        o.Separator = *c;
        return {};
    };
}

ValueSetter QuoteSetter()
{
    return [](ConvertOptions& o, std::string_view value) -> std::string {
        // ReadOneChar refuses an empty value, so that case is caught first and stored as NUL, the
        // mark for no quoting.
        const auto c = value.empty() ? std::optional<char>('\0') : ReadOneChar(value);
        if (!c)
            return "--quote takes one character or nothing, not " + Quoted(value);
        o.QuoteChar = *c;
        return {};
    };
}

ValueSetter HeaderSetter()
{
    return [](ConvertOptions& o, std::string_view value) -> std::string {
        if (value != "yes" && value != "no")
            return "--header takes yes or no, not " + Quoted(value);
        o.HeaderRow = value == "yes";
        return {};
    };
}

// One factory serves the column options in kColumnRoles. The lambda keeps its own copy of name,
// because it is called after this function has returned.
ValueSetter ColumnSetter(std::string name, ColumnRole role)
{
    return [name, role](ConvertOptions& o, std::string_view value) -> std::string {
        const auto column = ReadInt32(value);
        // The null test comes first, as *column has no value otherwise. -1 passes and -2 is
        // refused; there is no upper limit, since the file's columns are not known while options
        // are read.
        if (!column || *column < NoColumn)
            return name + " takes a column number from 0, or -1 for none, not " + Quoted(value);
        o.Roles[role] = *column;
        return {};
    };
}

ValueSetter DateFormatSetter()
{
    // The window shows year letters as "å"; either spelling is taken.
    return [](ConvertOptions& o, std::string_view value) -> std::string {
        // The layout reaches ConverterDateLayout in Windows-1252, with "å" as one byte. This
        // setter reports no problem of its own.
        o.DateFormat = ConverterDateLayout(Utf8ToWindows1252(value));
        return {};
    };
}

ValueSetter DateSepSetter()
{
    return [](ConvertOptions& o, std::string_view value) -> std::string {
        const auto c = ReadOneChar(value);
        if (!c)
            return "--date-sep takes one character, not " + Quoted(value);
        o.DateSep = std::string(1, *c);
        return {};
    };
}

// The pointer to member says which field to fill, so --year-start and --year-end share one rule
// and differ in name and target.
ValueSetter YearDaySetter(std::string name, std::optional<std::string> ConvertOptions::*field)
{
    return [name, field](ConvertOptions& o, std::string_view value) -> std::string {
        // Length and digits are all that is tested; the text is kept as eight characters, so the
        // leading zero of 01072024 survives.
        if (value.size() != 8 || !AllDigits(value))
            return name + " takes a date as DDMMYYYY, not " + Quoted(value);
        o.*field = std::string(value);
        return {};
    };
}

ValueSetter TaxYearSetter()
{
    return [](ConvertOptions& o, std::string_view value) -> std::string {
        // A failed read also empties TaxYear, which does not matter: the parser drops the options
        // when a setter returns a message.
        o.TaxYear = ReadInt32(value);
        return o.TaxYear ? std::string() : "--tax-year takes a whole number, not " + Quoted(value);
    };
}

ValueSetter TodaySetter()
{
    return [](ConvertOptions& o, std::string_view value) -> std::string {
        // This test lets the three reads below go without checks: eight digits mean substr stays
        // in range and each piece is a number that fits.
        if (value.size() != 8 || !AllDigits(value))
            return "--today takes a date as YYYYMMDD, not " + Quoted(value);
        const int year = *ReadInt32(value.substr(0, 4));
        const int month = *ReadInt32(value.substr(4, 2));
        const int day = *ReadInt32(value.substr(6, 2));
        // Digits alone do not make a date: 20240229 splits into 2024, 2 and 29 and passes,
        // 20230229 is refused.
        if (!IsValidDate(year, month, day))
            return "--today " + Quoted(value) + " is no calendar date";
        o.Today = CalendarDate{year, month, day};
        return {};
    };
}

ValueSetter CharsetSetter()
{
    return [](ConvertOptions& o, std::string_view value) -> std::string {
        if (value == "windows-1252")
            o.Charset = SieCharset::Windows1252;
        else if (value == "pc8")
            o.Charset = SieCharset::Pc8;
        else
            return "--charset takes windows-1252 or pc8, not " + Quoted(value);
        return {};
    };
}

ValueSetter EncodingSetter()
{
    // Static, so the lambda can use it without capturing it and it outlives this call; the keys
    // are views of literals.
    static const std::map<std::string_view, TextEncoding> names = {
        {"windows-1252", TextEncoding::Windows1252},
        {"utf-8", TextEncoding::Utf8},
        {"utf-16le", TextEncoding::Utf16LE},
        {"utf-16be", TextEncoding::Utf16BE},
    };
    return [](ConvertOptions& o, std::string_view value) -> std::string {
        const auto found = names.find(value);
        if (found == names.end())
            return "--encoding takes windows-1252, utf-8, utf-16le or utf-16be, not " + Quoted(value);
        o.InputEncoding = found->second;
        return {};
    };
}

// Accepts any value, an empty one included. Paths go through PathSetter, which refuses characters
// Windows-1252 lacks.
ValueSetter TextSetter(std::string ConvertOptions::*field)
{
    return [field](ConvertOptions& o, std::string_view value) -> std::string {
        o.*field = Utf8ToWindows1252(value);
        return {};
    };
}

// A path is used exactly as given or not at all: "?" in place of a character would name
// another file.
std::string ReadPath(std::string_view value, std::string& path)
{
    // On failure path keeps its old value; the caller learns of it by the non-empty result.
    const std::optional<std::string> converted = Utf8ToWindows1252Exactly(value);
    if (!converted)
        return "the path " + Quoted(value) + " holds a character Windows-1252 lacks";
    path = *converted;
    return {};
}

ValueSetter PathSetter(std::string ConvertOptions::*field)
{
    return [field](ConvertOptions& o, std::string_view value) { return ReadPath(value, o.*field); };
}

// The table ParseConvertOptions looks words up in, built once on the first call. Its keys are
// views, so an option name must outlive the map. A new option here also needs its line in
// UsageText.
const std::map<std::string_view, ValueSetter>& ValueOptions()
{
    static const std::map<std::string_view, ValueSetter> options = [] {
        std::map<std::string_view, ValueSetter> options = {
            {"--output", PathSetter(&ConvertOptions::OutputPath)},
            {"--separator", SeparatorSetter()},
            {"--quote", QuoteSetter()},
            {"--header", HeaderSetter()},
            {"--date-format", DateFormatSetter()},
            {"--date-sep", DateSepSetter()},
            {"--year-start", YearDaySetter("--year-start", &ConvertOptions::YearStart)},
            {"--year-end", YearDaySetter("--year-end", &ConvertOptions::YearEnd)},
            {"--tax-year", TaxYearSetter()},
            {"--org-number", TextSetter(&ConvertOptions::OrgNumber)},
            {"--company-name", TextSetter(&ConvertOptions::CompanyName)},
            {"--balances", PathSetter(&ConvertOptions::BalanceFile)},
            {"--opening-balances", PathSetter(&ConvertOptions::OpeningBalanceFile)},
            {"--charset", CharsetSetter()},
            {"--encoding", EncodingSetter()},
            {"--today", TodaySetter()},
        };
        // A role added to kColumnRoles becomes an option by itself. emplace keeps an existing
        // entry, so a role named like an option above would be ignored.
        for (const ColumnRoleEntry& role : kColumnRoles)
            options.emplace(role.Option, ColumnSetter(role.Option, role.Role));
        return options;
    }();
    return options;
}

// Handles a word that takes no value; false when it is not one of them.
bool TakeFlag(ConvertOptions& o, std::string_view word)
{
    // Help and Version are only noted and parsing goes on, so a later bad word is still an error,
    // and the last of the two wins.
    if (word == "--help")
        o.Run = ConvertOptions::Action::Help;
    else if (word == "--version")
        o.Run = ConvertOptions::Action::Version;
    else if (word == "--verbose")
        o.Verbose = true;
    else if (word == "--check")
        o.Check = true;
    else
        return false;
    return true;
}

}  // namespace

// Reads the words from left to right and stops at the first problem, returning it in place of the
// half-filled options. A repeated option overwrites its earlier value.
std::variant<ConvertOptions, UsageError> ParseConvertOptions(int argc, const char* const* argv)
{
    ConvertOptions options;
    bool havePostingsFile = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (TakeFlag(options, word))
            continue;
        // The whole word is looked up, so "--header=no" is not found here and ends as an unknown
        // option; the value must be the next word.
        if (const auto found = ValueOptions().find(word); found != ValueOptions().end()) {
            if (i + 1 == argc)
                return UsageError{std::string(word) + " needs a value"};
            // The increment consumes the next word as the value whatever it looks like, so the -1
            // in "--name-col -1" is not mistaken for an option.
            if (std::string problem = found->second(options, argv[++i]); !problem.empty())
                return UsageError{problem};
        } else if (word.size() > 1 && word[0] == '-') {
            // A lone "-" does not get here: with only one character it is read as the postings
            // file's name.
            return UsageError{"unknown option " + Quoted(word)};
        } else if (havePostingsFile) {
            return UsageError{"only one postings file can be converted at a time, " + Quoted(word) + " is a second"};
        } else if (std::string problem = ReadPath(word, options.PostingsFile); !problem.empty()) {
            return UsageError{problem};
        } else {
            havePostingsFile = true;
        }
    }
    // Help and Version need no input. The file is demanded only after the last word, since --help
    // may follow anywhere.
    if (!havePostingsFile && options.Run == ConvertOptions::Action::Convert)
        return UsageError{"no postings file given"};
    return options;
}

// A raw literal, printed with its quotes and line breaks as they stand. It is not built from the
// option tables, so names and defaults must be kept in step by hand.
std::string UsageText()
{
    return R"(Usage: tallox-convert POSTINGS.csv [options]

Converts a postings CSV file (with optional balance files) into an SIE type-4 file,
by the same steps as the import window. The SIE file is written beside the postings
file with the extension ".se", or to --output PATH.

Reading the postings file:
  --encoding windows-1252|utf-8|utf-16le|utf-16be
                        how the input files are read (default: recognised in each
                        file from its byte-order mark, else UTF-16 by its NUL bytes,
                        else UTF-8 when valid, else windows-1252)
  --separator C         field separator: one character, or TAB (default: guessed)
  --quote C             quote character; an empty value means no quoting (default ")
  --header yes|no       the first line holds headings (default: detected; no when
                        any column option is given)
Column roles (0-based column, -1 for none; when none is given, all are detected,
and a heading line's names such as Konto, Dato, BelÃ¸b, Debet, Kredit, Modkonto,
Bilag decide; title lines above the heading, a first line sep=C and total lines such as
"I alt" are no postings):
  --account-col N  --name-col N  --date-col N  --amount-col N  --text-col N
  --voucher-col N
  --debit-col N  --credit-col N
                        the amount is debit less credit (an empty cell counts 0);
                        with either given, --amount-col is not read
  --contra-col N        contra accounts: a line with an account and a contra account
                        gives two postings, its amount on the account and the opposite
                        on the contra account; a line with one of them, one posting
Dates and fiscal year:
  --date-format F       layout of the date column, e.g. dd-mm-yyyy (default: detected)
  --date-sep C          separator of the date column (default: detected, else -)
  --year-start DDMMYYYY first day of the fiscal year (default: 1 January of the
                        first data year, or of the current year)
  --year-end DDMMYYYY   last day of the fiscal year (default: 31 December of that year)
  --tax-year N          the #TAXAR year (default: that year)
Company and balances:
  --org-number TEXT     organisation (CVR) number for #ORGNR (default: empty)
  --company-name TEXT   company name for #FNAMN (default: empty)
  --balances FILE       closing balances and results (#UB, #RES)
  --opening-balances FILE
                        opening balances (#IB)
Output:
  --output PATH         where to write the SIE file
  --charset windows-1252|pc8
                        bytes of the SIE file (default: windows-1252)
  --today YYYYMMDD      the date for #GEN and for two-digit years (default: today)
  --check               after writing, report on standard error the vouchers that
                        do not balance, postings dated outside the fiscal year,
                        amounts that are not numbers, postings skipped for an
                        empty account and accounts whose opening balance and
                        postings do not add up to their closing balance or result
  --verbose             print the roles, separator, date layout and fiscal year used,
                        and the postings file's encoding and replaced characters
  --help                print this text
  --version             print the version

Exit codes: 0 written; 1 the export failed (nothing written); 2 bad usage, or an
input file that is missing or cannot be read, or a postings file that is empty or
no CSV file (a spreadsheet, a PDF document), or a needed column that is not known;
3 written, and --check found something, or the file holds amounts that are not
numbers, which makes it invalid for any SIE reader (said in one line).
)";
}
