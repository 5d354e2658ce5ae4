// The import window and tallox-convert, given the same postings file and the settings
// the window used, write the same SIE file byte for byte.
#include "bench/posting_file.h"
#include "cli/cli_test_support.h"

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
