/*
 * Checks how the words of a command line become either ConvertOptions or a UsageError. Parse hands
 * the words to ParseConvertOptions behind a program name, and ParseOk unwraps the options for
 * tests that expect success. Two tables carry the bulk of the cases: accepted words with a check
 * of the fields they set, and rejected words with a piece of the message they must give. Paths and
 * company texts come in as UTF-8 and are expected with one byte per letter.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

// The pointers in argv point into the caller's strings, so words must stay alive until the parser
// returns. The program name fills the first place, as in main, and the count passed along includes
// it.
std::variant<ConvertOptions, UsageError> Parse(const std::vector<std::string>& words)
{
    std::vector<const char*> argv{"tallox-convert"};
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    return ParseConvertOptions(static_cast<int>(argv.size()), argv.data());
}

// Records a rejected command line as a test failure with the parser's message, then returns
// default options so that the caller's checks still run. The fatal ASSERT macros would not compile
// here, since they return without a value.
ConvertOptions ParseOk(const std::vector<std::string>& words)
{
    auto parsed = Parse(words);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        ADD_FAILURE() << usage->Message;
        return {};
    }
    return std::get<ConvertOptions>(parsed);
}

}  // namespace

TEST(ConvertOptions, DefaultsLeaveEveryChoiceToDetection)
{
    const ConvertOptions o = ParseOk({"p.csv"});
    EXPECT_EQ(o.Run, ConvertOptions::Action::Convert);
    EXPECT_EQ(o.PostingsFile, "p.csv");
    EXPECT_EQ(o.OutputPath, "");
    EXPECT_FALSE(o.Separator);
    EXPECT_EQ(o.QuoteChar, '"');
    EXPECT_FALSE(o.HeaderRow);
    EXPECT_FALSE(o.Roles.AnyGiven());
    // An option left out has no value at all: DateFormat tests as false here but compares equal to
    // its text once set.
    EXPECT_FALSE(o.DateFormat);
    EXPECT_FALSE(o.DateSep);
    EXPECT_FALSE(o.YearStart || o.YearEnd || o.TaxYear);
    EXPECT_EQ(o.Charset, SieCharset::Windows1252);
    EXPECT_FALSE(o.Today);
    EXPECT_FALSE(o.InputEncoding);
    EXPECT_FALSE(o.Verbose);
    EXPECT_FALSE(o.Check);
    EXPECT_FALSE(o.Progress);
}

// The words leave out the postings file, which the loop in TakesEachOptionsValue puts in front.
// The auto& of the lambdas becomes a const reference to fit the signature of check, so a check
// cannot change the options.
struct AcceptedCase {
    const char* name;
    std::vector<std::string> words;
    std::function<void(const ConvertOptions&)> check;
};

TEST(ConvertOptions, TakesEachOptionsValue)
{
    const std::vector<AcceptedCase> cases = {
        {"separator as one character", {"--separator", ","}, [](auto& o) { EXPECT_EQ(o.Separator, ','); }},
        {"separator as the word TAB", {"--separator", "TAB"}, [](auto& o) { EXPECT_EQ(o.Separator, '\t'); }},
        {"separator in UTF-8 becomes one byte",
         {"--separator", "\xC2\xA7"},
         [](auto& o) { EXPECT_EQ(o.Separator, '\xA7'); }},
        {"an empty quote means no quoting", {"--quote", ""}, [](auto& o) { EXPECT_EQ(o.QuoteChar, '\0'); }},
        {"quote as one character", {"--quote", "'"}, [](auto& o) { EXPECT_EQ(o.QuoteChar, '\''); }},
        {"header yes", {"--header", "yes"}, [](auto& o) { EXPECT_EQ(o.HeaderRow, true); }},
        {"header no", {"--header", "no"}, [](auto& o) { EXPECT_EQ(o.HeaderRow, false); }},
        {"only the given role is set",
         {"--date-col", "2"},
         [](auto& o) {
             EXPECT_EQ(o.Roles[ColumnRole::Date], 2);
             for (const ColumnRole role : {ColumnRole::Account, ColumnRole::AccountName, ColumnRole::Amount,
                                           ColumnRole::Text, ColumnRole::Voucher})
                 EXPECT_FALSE(o.Roles[role]);
         }},
        {"minus one is a given role",
         {"--name-col", "-1"},
         [](auto& o) {
             // An unset role tests as false, so -1 must count as a given value and not as a mark
             // for unset. It is also the lowest value taken: -2 is among the rejected cases.
             EXPECT_EQ(o.Roles[ColumnRole::AccountName], -1);
             EXPECT_TRUE(o.Roles.AnyGiven());
         }},
        {"every role option",
         {"--account-col", "0", "--name-col", "1", "--date-col", "2", "--amount-col", "3", "--text-col", "4",
          "--voucher-col", "5"},
         [](auto& o) {
             EXPECT_EQ(o.Roles[ColumnRole::Account], 0);
             EXPECT_EQ(o.Roles[ColumnRole::AccountName], 1);
             EXPECT_EQ(o.Roles[ColumnRole::Date], 2);
             EXPECT_EQ(o.Roles[ColumnRole::Amount], 3);
             EXPECT_EQ(o.Roles[ColumnRole::Text], 4);
             EXPECT_EQ(o.Roles[ColumnRole::Voucher], 5);
         }},
        {"debit and credit columns",
         {"--debit-col", "4", "--credit-col", "5"},
         [](auto& o) {
             EXPECT_EQ(o.Roles[ColumnRole::Debit], 4);
             EXPECT_EQ(o.Roles[ColumnRole::Credit], 5);
             // The two columns must not fill in the amount role, which stays unset when only they
             // are given.
             EXPECT_FALSE(o.Roles[ColumnRole::Amount]);
         }},
        {"date format as the window shows it, with å for y",
         {"--date-format", "dd.mm.\xC3\xA5\xC3\xA5\xC3\xA5\xC3\xA5"},
         [](auto& o) { EXPECT_EQ(o.DateFormat, "dd.mm.yyyy"); }},
        {"date separator", {"--date-sep", "/"}, [](auto& o) { EXPECT_EQ(o.DateSep, "/"); }},
        {"fiscal year",
         {"--year-start", "01072020", "--year-end", "30062021", "--tax-year", "2021"},
         [](auto& o) {
             EXPECT_EQ(o.YearStart, "01072020");
             EXPECT_EQ(o.YearEnd, "30062021");
             EXPECT_EQ(o.TaxYear, 2021);
         }},
        {"company texts turn from UTF-8 into Windows-1252",
         {"--company-name", "Bager \xC3\x98stergaard ApS", "--org-number", "12345678"},
         [](auto& o) {
             EXPECT_EQ(o.CompanyName, "Bager \xD8stergaard ApS");
             EXPECT_EQ(o.OrgNumber, "12345678");
         }},
        {"paths become engine text",
         {"--output", "/tmp/\xC3\xB8.se", "--balances", "s.csv", "--opening-balances", "i.csv"},
         [](auto& o) {
             EXPECT_EQ(o.OutputPath, "/tmp/\xF8.se");
             EXPECT_EQ(o.BalanceFile, "s.csv");
             EXPECT_EQ(o.OpeningBalanceFile, "i.csv");
         }},
        {"charset pc8", {"--charset", "pc8"}, [](auto& o) { EXPECT_EQ(o.Charset, SieCharset::Pc8); }},
        {"encoding utf-16be",
         {"--encoding", "utf-16be"},
         [](auto& o) { EXPECT_EQ(o.InputEncoding, TextEncoding::Utf16BE); }},
        {"encoding windows-1252",
         {"--encoding", "windows-1252"},
         [](auto& o) { EXPECT_EQ(o.InputEncoding, TextEncoding::Windows1252); }},
        {"today",
         {"--today", "20261213"},
         [](auto& o) {
             // The value is read year first, so 20261213 gives 2026, 12 and 13. The parentheses
             // keep the commas inside the braces from splitting the macro's arguments.
             EXPECT_EQ(o.Today, (CalendarDate{2026, 12, 13}));
         }},
        {"verbose", {"--verbose"}, [](auto& o) { EXPECT_TRUE(o.Verbose); }},
        {"check", {"--check"}, [](auto& o) { EXPECT_TRUE(o.Check); }},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is const, so the file name goes into a copy of its words.
        std::vector<std::string> words = c.words;
        words.insert(words.begin(), "p.csv");
        c.check(ParseOk(words));
    }
}

TEST(ConvertOptions, PostingsFileMayFollowTheOptions)
{
    // The quote mark after --quote is that option's value and must not be taken for the postings
    // file, or p.csv would count as a second one and be rejected.
    EXPECT_EQ(ParseOk({"--quote", "'", "p.csv"}).PostingsFile, "p.csv");
}

TEST(ConvertOptions, HelpAndVersionNeedNoFile)
{
    EXPECT_EQ(ParseOk({"--help"}).Run, ConvertOptions::Action::Help);
    EXPECT_EQ(ParseOk({"--version"}).Run, ConvertOptions::Action::Version);
}

// The messagePart need only occur somewhere in the message, so the rest of the wording can change
// without breaking a case.
struct RejectedCase {
    const char* name;
    std::vector<std::string> words;
    const char* messagePart;
};

TEST(ConvertOptions, RejectsBadUsageWithAMessageNamingIt)
{
    // The value 31-12-21 has eight characters but not eight digits, so a check of the length alone
    // would let it through. 20260230 has the right form but names 30 February, and 13122026 read
    // year first gives month 20. 99999999999 lies above 2147483647, the largest signed 32-bit
    // number.
    const std::vector<RejectedCase> cases = {
        {"no postings file", {"--verbose"}, "no postings file"},
        {"two postings files", {"a.csv", "b.csv"}, "\"b.csv\""},
        {"unknown option", {"a.csv", "--colour"}, "--colour"},
        {"option without its value", {"a.csv", "--separator"}, "--separator needs a value"},
        {"separator of two characters", {"a.csv", "--separator", ";;"}, "--separator"},
        {"empty separator", {"a.csv", "--separator", ""}, "--separator"},
        {"quote of two characters", {"a.csv", "--quote", "\"\""}, "--quote"},
        {"header neither yes nor no", {"a.csv", "--header", "true"}, "--header"},
        {"column below -1", {"a.csv", "--amount-col", "-2"}, "--amount-col"},
        {"column not a number", {"a.csv", "--voucher-col", "F"}, "--voucher-col"},
        {"column with trailing text", {"a.csv", "--text-col", "3x"}, "--text-col"},
        {"column beyond 32 bits", {"a.csv", "--account-col", "99999999999"}, "--account-col"},
        {"empty date separator", {"a.csv", "--date-sep", ""}, "--date-sep"},
        {"year start of 7 digits", {"a.csv", "--year-start", "0101202"}, "--year-start"},
        {"year end with a separator", {"a.csv", "--year-end", "31-12-21"}, "--year-end"},
        {"tax year not a number", {"a.csv", "--tax-year", "2021a"}, "--tax-year"},
        {"today not a calendar date", {"a.csv", "--today", "20260230"}, "--today"},
        {"today in the wrong order", {"a.csv", "--today", "13122026"}, "--today"},
        {"unknown charset", {"a.csv", "--charset", "utf-8"}, "--charset"},
        {"unknown encoding", {"a.csv", "--encoding", "latin-1"}, "--encoding"},
    };
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = Parse(c.words);
        // The ASSERT ends the whole test at the first case that parses, since std::get below would
        // throw if the variant held options.
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
        EXPECT_NE(std::get<UsageError>(parsed).Message.find(c.messagePart), std::string::npos)
            << std::get<UsageError>(parsed).Message;
    }
}

TEST(ConvertOptions, UsageTextNamesEveryOption)
{
    // A plain substring search is enough even for --balances, because --opening-balances has a
    // single hyphen before that word and cannot stand in for it.
    const std::string usage = UsageText();
    for (const char* option :
         {"--separator",  "--quote",    "--header",      "--account-col",  "--name-col", "--date-col",
          "--amount-col", "--text-col", "--voucher-col", "--date-format",  "--date-sep", "--year-start",
          "--year-end",   "--tax-year", "--org-number",  "--company-name", "--balances", "--opening-balances",
          "--charset",    "--encoding", "--today",       "--output",       "--help",     "--version",
          "--verbose",    "--check"}) {
        SCOPED_TRACE(option);
        EXPECT_NE(usage.find(option), std::string::npos);
    }
}
