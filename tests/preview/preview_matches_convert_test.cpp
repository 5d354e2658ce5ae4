// The import window and tallox-convert, given the same postings file and the settings
// the window used, write the same SIE file byte for byte.
#include "bench/posting_file.h"
#include "cli/cli_test_support.h"
#include "support/read_only_folder.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

namespace {

struct PostingsCase {
    const char* name;
    std::string postings;
    bool balanceFilesBeside;
};

// What tallox-preview printed: its exit code and each "name: value" line.
struct PreviewRun {
    int exitCode = -1;
    std::map<std::string, std::string> settings;
};

std::string ShellQuoted(const std::string& word)
{
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::map<std::string, std::string> SettingLines(const std::string& out)
{
    std::map<std::string, std::string> settings;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (const std::size_t colon = line.find(": "); colon != std::string::npos)
            settings[line.substr(0, colon)] = line.substr(colon + 2);
    return settings;
}

// The real program as its own process, so the window runs exactly as a person starts
// it; the boxes it answers go to this test's standard error.
PreviewRun RunPreviewProgram(const std::string& postings, const char* options = "--accept --find-roles")
{
    const std::string command =
        "QT_QPA_PLATFORM=offscreen " + ShellQuoted(TALLOX_PREVIEW_PATH) + " " + ShellQuoted(postings) + " " + options;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string out;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, read);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, SettingLines(out)};
}

std::string Setting(const PreviewRun& run, const std::string& name)
{
    const auto found = run.settings.find(name);
    if (found == run.settings.end()) {
        ADD_FAILURE() << "tallox-preview printed no \"" << name << "\"";
        return {};
    }
    return found->second;
}

// A character as the settings report names it, as the option's value.
std::string OptionChar(const std::string& reported)
{
    if (reported == "TAB")
        return "\t";
    if (reported == "blank")
        return " ";
    if (reported == "none")
        return "";
    return reported;
}

// "01012021 to 31122021, tax year 2021" as the three fiscal-year options.
std::vector<std::string> FiscalYearWords(const std::string& reported)
{
    std::smatch parts;
    if (!std::regex_match(reported, parts, std::regex(R"((\d{8}) to (\d{8}), tax year (\d+))"))) {
        ADD_FAILURE() << "unreadable fiscal year \"" << reported << "\"";
        return {};
    }
    return {"--year-start", parts[1].str(), "--year-end", parts[2].str(), "--tax-year", parts[3].str()};
}

// The tallox-convert command line that repeats what the window did, written to output.
std::vector<std::string> ConvertWords(const PreviewRun& run, const std::string& postings, const std::string& output)
{
    std::vector<std::string> words = {postings,
                                      "--separator",
                                      OptionChar(Setting(run, "separator")),
                                      "--quote",
                                      OptionChar(Setting(run, "quote")),
                                      "--header",
                                      Setting(run, "heading line"),
                                      "--date-format",
                                      Setting(run, "date format"),
                                      "--output",
                                      output};
    const std::pair<const char*, const char*> columns[] = {
        {"--account-col", "account column"}, {"--name-col", "account name column"}, {"--date-col", "date column"},
        {"--amount-col", "amount column"},   {"--text-col", "text column"},         {"--voucher-col", "voucher column"},
    };
    for (const auto& [option, name] : columns) {
        const std::string column = Setting(run, name);
        words.insert(words.end(), {option, column == "none" ? "-1" : column});
    }
    // The command line has no way to say "no date separator"; leaving it out shows up as a difference.
    if (const std::string dateSep = OptionChar(Setting(run, "date separator")); !dateSep.empty())
        words.insert(words.end(), {"--date-sep", dateSep});
    const std::vector<std::string> year = FiscalYearWords(Setting(run, "fiscal year"));
    words.insert(words.end(), year.begin(), year.end());
    const std::filesystem::path folder = std::filesystem::path(postings).parent_path();
    for (const auto& [option, name] : {std::pair{"--balances", "ZTSaldo.csv"}, {"--opening-balances", "ZTib.csv"}})
        if (std::filesystem::exists(folder / name))
            words.insert(words.end(), {option, (folder / name).string()});
    return words;
}

std::string ReplaceChar(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Every field of a ';'-separated file in quotes, joined by commas: the amounts'
// decimal commas then sit inside quoted fields.
std::string QuotedCommaSeparated(const std::string& csv)
{
    std::string quoted;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        line.pop_back();  // the CR of CR LF
        quoted += '"';
        quoted += std::regex_replace(line, std::regex(";"), "\",\"");
        quoted += "\"\r\n";
    }
    return quoted;
}

const std::string kDanish = GeneratePostingsCsv(60);

std::vector<PostingsCase> Cases()
{
    const std::regex date(R"((\d\d)-(\d\d)-20(\d\d))");
    return {
        {"semicolons with a heading line", kDanish, false},
        {"no heading line", kDanish.substr(kDanish.find("\r\n") + 2), false},
        {"commas, every field quoted, amounts holding commas", QuotedCommaSeparated(kDanish), false},
        {"TAB-separated", ReplaceChar(kDanish, ';', '\t'), false},
        {"dates as yyyy-mm-dd", std::regex_replace(kDanish, date, "20$3-$2-$1"), false},
        {"dates as dd.mm.yy", std::regex_replace(kDanish, date, "$1.$2.$3"), false},
        {"balance files beside the postings", kDanish, true},
    };
}

// One case in its own folder, so balance files beside one file are not beside the others.
void ExpectSameSieFile(const PostingsCase& c)
{
    TempFolder folder;
    const std::string postings = folder.Write("posteringer.csv", c.postings);
    if (c.balanceFilesBeside) {
        folder.Write("ZTSaldo.csv", ReadBytes(kExamples + "saldo.csv"));
        folder.Write("ZTib.csv", ReadBytes(kExamples + "ib.csv"));
    }

    const PreviewRun preview = RunPreviewProgram(postings);
    ASSERT_EQ(preview.exitCode, 0);
    const std::string windowSie = folder / "posteringer.se";
    EXPECT_EQ(Setting(preview, "SIE file"), windowSie);
    ASSERT_TRUE(std::filesystem::exists(windowSie));

    const std::string convertSie = folder / "convert.se";
    const RunResult convert = RunCli(ConvertWords(preview, postings, convertSie));
    ASSERT_EQ(convert.Code, 0) << convert.Err;
    EXPECT_SIE_LINES(SieFileLines(windowSie), SieFileLines(convertSie));
    // Equal lines leave only bytes after the last CR LF to differ.
    EXPECT_TRUE(ReadBytes(windowSie) == ReadBytes(convertSie));
}

}  // namespace

TEST(PreviewMatchesConvert, TheWindowAndTheCommandLineWriteTheSameSieFile)
{
    for (const PostingsCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ExpectSameSieFile(c);
    }
}

// A new user opens the bundled example and presses OK straight away: the window reads it
// as the command line does with the example's columns named, as the README gives them.
TEST(PreviewMatchesConvert, TheBundledExampleAcceptedAsItOpensIsTheExampleWithItsColumnsNamed)
{
    TempFolder folder;
    for (const char* name : {"posteringer.csv", "saldo.csv", "ib.csv"})
        folder.Write(name, ReadBytes(kExamples + name));
    const std::string postings = folder / "posteringer.csv";
    const PreviewRun preview = RunPreviewProgram(postings, "--accept");
    ASSERT_EQ(preview.exitCode, 0);
    EXPECT_EQ(Setting(preview, "heading line"), "yes");

    const std::string convertSie = folder / "convert.se";
    const RunResult convert = RunCli({postings,
                                      "--header",
                                      "yes",
                                      "--account-col",
                                      "0",
                                      "--name-col",
                                      "1",
                                      "--date-col",
                                      "2",
                                      "--amount-col",
                                      "3",
                                      "--text-col",
                                      "4",
                                      "--voucher-col",
                                      "5",
                                      "--balances",
                                      folder / "saldo.csv",
                                      "--opening-balances",
                                      folder / "ib.csv",
                                      "--output",
                                      convertSie});
    ASSERT_EQ(convert.Code, 0) << convert.Err;
    const std::string windowSie = folder / "posteringer.se";
    EXPECT_SIE_LINES(SieFileLines(windowSie), SieFileLines(convertSie));
    EXPECT_TRUE(ReadBytes(windowSie) == ReadBytes(convertSie));
}

namespace {

// The eight postings every export of another ledger below holds, as the SIE file has them.
const std::vector<std::string> kOtherLedgerVouchers = {
    "#VER\tA\t1001\t20240105\t\"1001\"",
    "{",
    "\t#TRANS\t1000\t{}\t-3124.18\t20240105\t\"Husleje januar\"",
    "\t#TRANS\t7000\t{}\t3124.18\t20240105\t\"Husleje januar\"",
    "}",
    "#VER\tA\t1002\t20240110\t\"1002\"",
    "{",
    "\t#TRANS\t1000\t{}\t6337.07\t20240110\t\"Salg kontant\"",
    "\t#TRANS\t3000\t{}\t-6337.07\t20240110\t\"Salg kontant\"",
    "}",
    "#VER\tA\t1003\t20240115\t\"1003\"",
    "{",
    "\t#TRANS\t5820\t{}\t-1234.56\t20240115\t\"Varek\xF8"
    "b\"",
    "\t#TRANS\t2100\t{}\t1234.56\t20240115\t\"Varek\xF8"
    "b\"",
    "}",
    "#VER\tA\t1004\t20240229\t\"1004\"",
    "{",
    "\t#TRANS\t5820\t{}\t-50.00\t20240229\t\"Renter\"",
    "\t#TRANS\t8000\t{}\t50.00\t20240229\t\"Renter\"",
    "}",
};

struct OtherLedgerCase {
    const char* file;
    bool accountNames;  // the file names its accounts
};

const OtherLedgerCase kOtherLedgers[] = {
    {"heading_with_vouchers_left_of_accounts.csv", true},
    {"english_headings_utf8_with_bom.csv", true},
    {"debit_and_credit_columns.csv", false},
    {"amounts_with_a_trailing_minus.csv", false},
    {"negative_amounts_in_parentheses.csv", false},
    {"amounts_in_kroner.csv", false},
    {"blanks_as_thousands_separators.csv", false},
    {"short_dates_day_first.csv", false},
    {"one_digit_days_and_months.csv", false},
    {"tab_separated_dates_with_dots.csv", true},
    {"every_cell_quoted_commas.csv", true},
    {"running_balance_beside_the_amounts.csv", false},
    {"columns_in_another_order.csv", false},
    {"no_heading_account_names_on_every_posting.csv", true},
    {"english_debit_credit_and_balance.csv", false},
    {"report_with_sep_line_titles_and_a_total_line.csv", true},
    {"kontokort_title_line_before_the_heading.csv", false},
    {"journal_lines_with_contra_accounts.csv", false},
    {"account_in_konto_or_modkonto_with_debit_and_credit.csv", false},
};

// The window's SIE file of a run of tallox-preview with options on a copy of file.
std::string WindowSie(const TempFolder& folder, const std::string& file, const char* options, const char* copy)
{
    const std::string postings =
        folder.Write(copy, ReadBytes(std::string(TALLOX_TEST_DATA) + "/other_ledgers/" + file));
    const PreviewRun preview = RunPreviewProgram(postings, options);
    EXPECT_EQ(preview.exitCode, 0) << options;
    return ReadBytes(std::filesystem::path(postings).replace_extension(".se"));
}

std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& first)
{
    const auto at = std::find(lines.begin(), lines.end(), first);
    return {at, lines.end()};
}

}  // namespace

// Exports shaped as other bookkeeping systems write them (headings in Danish or English,
// debit and credit, amounts and dates in their forms, reports with title and total lines,
// journals with contra accounts) hold the same postings; each reads right as the window
// opens, after "Find Felt typer" and through tallox-convert's detection, into the same
// bytes, and --check finds nothing in them.
TEST(PreviewMatchesConvert, OtherLedgersExportsReadRightThreeWays)
{
    for (const OtherLedgerCase& c : kOtherLedgers) {
        SCOPED_TRACE(c.file);
        TempFolder folder;
        const std::string asOpened = WindowSie(folder, c.file, "--accept", "opened.csv");
        const std::string found = WindowSie(folder, c.file, "--accept --find-roles", "found.csv");
        const std::string postings =
            folder.Write("convert.csv", ReadBytes(std::string(TALLOX_TEST_DATA) + "/other_ledgers/" + c.file));
        const RunResult convert = RunCli({postings, "--check", "--output", folder / "convert.se"});
        ASSERT_EQ(convert.Code, 0) << convert.Err;
        const std::vector<std::string> lines = SieFileLines(folder / "convert.se");
        EXPECT_SIE_LINES(LinesFrom(lines, kOtherLedgerVouchers.front()), kOtherLedgerVouchers);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "#RAR\t\t0\t20240101\t20241231"), lines.end());
        const std::string firstAccount = c.accountNames ? "#KONTO\t1000\t\"Kasse\"" : "#KONTO\t1000\t\"1000\"";
        EXPECT_NE(std::find(lines.begin(), lines.end(), firstAccount), lines.end());
        EXPECT_TRUE(asOpened == ReadBytes(folder / "convert.se")) << "as the window opens";
        EXPECT_TRUE(found == ReadBytes(folder / "convert.se")) << "after Find Felt typer";
    }
}

// A file the rules cannot read right is never an import: the window's box, and exit 3
// from both programs for the file no SIE reader takes.
TEST(PreviewMatchesConvert, AmountsThatAreNoNumbersExitThreeBothWays)
{
    TempFolder folder;
    const std::string postings =
        folder.Write("postings.csv", ReadBytes(TALLOX_TEST_DATA "/abc_and_kroner_amounts_with_heading.csv"));
    EXPECT_EQ(RunPreviewProgram(postings, "--accept").exitCode, 3);
    EXPECT_EQ(RunCli({postings, "--output", folder / "convert.se"}).Code, 3);
}

// A folder that takes no new file: no import, and the earlier SIE file is left as it was.
TEST(PreviewMatchesConvert, AFolderThatTakesNoNewFileEndsWithoutAnImport)
{
    TempFolder folder;
    const std::string postings =
        folder.Write("postings.csv", ReadBytes(TALLOX_TEST_DATA "/other_ledgers/amounts_with_a_trailing_minus.csv"));
    folder.Write("postings.se", "earlier");
    const ReadOnlyFolder readOnly(folder.Root());
    if (!readOnly.TakesNoNewFile())
        GTEST_SKIP() << "this system writes in a folder without write permission";
    EXPECT_EQ(RunPreviewProgram(postings, "--accept").exitCode, 1);
    EXPECT_EQ(ReadBytes(folder / "postings.se"), "earlier");
}
