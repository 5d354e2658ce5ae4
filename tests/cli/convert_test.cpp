/*
 * Runs whole conversions from the command-line words to the bytes of the SIE file, and checks the
 * exit code, both output streams and the files left on disk. Exit code 0 is a plain success, 1 a
 * failed export, 2 refused input or options, and 3 a written file with findings or with amounts
 * that are no numbers. Conversions write to temporary folders, and shared word lists give the
 * columns where detection is not the point. The current day, the CPU count and the address-space
 * limit belong to the whole process, so a test that changes one puts it back.
 */
#include "cli/convert.h"

#include "cli_test_support.h"
#include "engine/clock.h"
#include "engine/parallel_ranges.h"
#include "platform/os/os.h"
#include "text/file_encoding.h"

#include <algorithm>
#include <filesystem>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The columns of two_vouchers_with_heading.csv and of files laid out like it. "--header yes" must
// stay the last two words, because GivenRolesWithoutHeaderOptionReadNoHeadingLine leaves them out
// by cutting two from the end.
const std::vector<std::string> kGivenRoles = {"--account-col", "0",  "--name-col", "1", "--date-col",    "2",
                                              "--amount-col",  "3",  "--text-col", "4", "--voucher-col", "5",
                                              "--header",      "yes"};

// Takes the first list by value, so joining words onto a shared constant such as kGivenRoles
// leaves the constant as it was.
std::vector<std::string> Words(std::vector<std::string> first, const std::vector<std::string>& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// With 0 as its start position rfind can only match at the beginning of the line, so a prefix met
// later in a line does not count; "\t#TRANS\t" needs its leading TAB.
std::size_t CountStartingWith(const std::vector<std::string>& lines, const std::string& prefix)
{
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

}  // namespace

// No role is given, so the columns of the postings file have to be detected. The counts and sample
// lines below belong to the files in the examples folder and must change together with them.
TEST(RunConversion, ExampleConvertsEndToEndWithDetectedRoles)
{
    TempFolder temp;
    const RunResult run =
        RunCli({kExamples + "posteringer.csv", "--balances", kExamples + "saldo.csv", "--opening-balances",
                kExamples + "ib.csv", "--org-number", "12345678", "--company-name", "Bager Hansen ApS", "--today",
                "20261213", "--output", temp / "posteringer.se"});
    // Stops here on failure, since the lines read below would come from a file that may not exist.
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
    const std::vector<std::string> lines = SieFileLines(temp / "posteringer.se");
    // Keeps the range of the first 12 lines, taken next, inside the vector.
    ASSERT_GE(lines.size(), 46u);
    // Detection tells the account names from the posting texts.
    EXPECT_SIE_LINES(
        std::vector<std::string>(lines.begin(), lines.begin() + 12),
        (std::vector<std::string>{"#FLAGGA\t\t0", "#PROGRAM\tTALLOX 1.0", "#FORMAT\t\tPC8", "#GEN\t\t20261213",
                                  "#SIETYP\t\t4", "#RAR\t\t0\t20210101\t20211231", "#ORGNR\t\t\"12345678\"",
                                  "#FNAMN\t\t\"Bager Hansen ApS\"", "#TAXAR\t\t2021", "#KPTYP\t\tEUBAS97",
                                  "#KONTO\t1000\t\"Kasse\"", "#KONTO\t7000\t\"Husleje\""}));
    EXPECT_EQ(CountStartingWith(lines, "#KONTO\t"), 13u);
    const auto firstIb = std::find(lines.begin(), lines.end(), "#IB\t0\t1000\t2500.00");
    ASSERT_NE(firstIb, lines.end());
    // Shows the order of the balance block: the opening balances come first, then closing
    // balances, with a result line for account 2100.
    EXPECT_SIE_LINES(std::vector<std::string>(firstIb, firstIb + 4),
                     (std::vector<std::string>{"#IB\t0\t1000\t2500.00", "#IB\t0\t5820\t185000.00",
                                               "#UB\t0\t1000\t6859.94", "#RES\t0\t2100\t6957.85"}));
    const auto firstVer = std::find(lines.begin(), lines.end(), "#VER\tA\t1\t20210105\t\"1\"");
    ASSERT_NE(firstVer, lines.end());
    // The two #IB lines and 13 closing balances and results, as many as there are accounts, stand
    // between the first #IB and the first voucher.
    EXPECT_EQ(firstVer - firstIb, 2 + 13);
    EXPECT_SIE_LINES(std::vector<std::string>(firstVer, firstVer + 5),
                     (std::vector<std::string>{"#VER\tA\t1\t20210105\t\"1\"", "{",
                                               "\t#TRANS\t1000\t{}\t-500.00\t20210105\t\"Husleje januar\"",
                                               "\t#TRANS\t7000\t{}\t500.00\t20210105\t\"Husleje januar\"", "}"}));
    EXPECT_EQ(CountStartingWith(lines, "#VER\t"), 22u);
    EXPECT_EQ(CountStartingWith(lines, "\t#TRANS\t"), 45u);
    // The letter ø is still its Windows-1252 byte 0xF8, as no --charset was given. The literal is
    // split because the b after it would be read as part of the hex escape.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "\t#TRANS\t2100\t{}\t4312.75\t20210203\t\"K\xF8"
                        "b af mel hos M\xF8llerens\""),
              lines.end());
    // The file ends with the brace that closes the last voucher.
    EXPECT_EQ(lines.back(), "}");
}

// Given debit and credit columns need no amount column.
TEST(RunConversion, DebitAndCreditColumnsGiveTheAmounts)
{
    TempFolder temp;
    // An empty amount side is an empty cell: the first line has 500,00 in the credit column 3, the
    // second has it in the debit column 2.
    const std::string postings = temp.Write("dc.csv", "1000;05-01-2024;;500,00;1\r\n7000;05-01-2024;500,00;;1\r\n");
    const RunResult run = RunCli({postings, "--account-col", "0", "--date-col", "1", "--debit-col", "2", "--credit-col",
                                  "3", "--voucher-col", "4", "--output", temp / "dc.se"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const std::vector<std::string> lines = SieFileLines(temp / "dc.se");
    // Credit becomes a negative amount and debit a positive one. No text column was given, so the
    // posting text is an empty pair of quotes.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\t#TRANS\t1000\t{}\t-500.00\t20240105\t\"\""), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\t#TRANS\t7000\t{}\t500.00\t20240105\t\"\""), lines.end());
}

TEST(RunConversion, GivenRolesGiveTheTwoVoucherFileByteForByte)
{
    TempFolder temp;
    const RunResult run =
        RunCli(Words({kCliData + "two_vouchers_with_heading.csv", "--org-number", "12345678", "--company-name",
                      "Bager Hansen ApS", "--today", "20261213", "--output", temp / "out.se"},
                     kGivenRoles));
    ASSERT_EQ(run.Code, 0) << run.Err;
    // The accounts stand in the order in which the postings first use them, 1000, 7000, 3000, not
    // sorted by number. Without balance files no #IB, #UB or #RES line is written.
    EXPECT_SIE_LINES(SieFileLines(temp / "out.se"),
                     (std::vector<std::string>{"#FLAGGA\t\t0",
                                               "#PROGRAM\tTALLOX 1.0",
                                               "#FORMAT\t\tPC8",
                                               "#GEN\t\t20261213",
                                               "#SIETYP\t\t4",
                                               "#RAR\t\t0\t20210101\t20211231",
                                               "#ORGNR\t\t\"12345678\"",
                                               "#FNAMN\t\t\"Bager Hansen ApS\"",
                                               "#TAXAR\t\t2021",
                                               "#KPTYP\t\tEUBAS97",
                                               "#KONTO\t1000\t\"Kasse\"",
                                               "#KONTO\t7000\t\"Husleje\"",
                                               "#KONTO\t3000\t\"Salg\"",
                                               "#VER\tA\t1\t20210105\t\"1\"",
                                               "{",
                                               "\t#TRANS\t1000\t{}\t-500.00\t20210105\t\"Husleje januar\"",
                                               "\t#TRANS\t7000\t{}\t500.00\t20210105\t\"Husleje januar\"",
                                               "}",
                                               "#VER\tA\t2\t20210110\t\"2\"",
                                               "{",
                                               "\t#TRANS\t1000\t{}\t1250.50\t20210110\t\"Salg\"",
                                               "\t#TRANS\t3000\t{}\t-1250.50\t20210110\t\"Salg\"",
                                               "}"}));
}

TEST(RunConversion, WritesBesideThePostingsFileWithoutOutput)
{
    TempFolder temp;
    // Works on a copy, because the SIE file lands in the folder of the postings file and would
    // otherwise be written among the test data.
    fs::copy_file(kCliData + "two_vouchers_with_heading.csv", temp / "poster.csv");
    const RunResult run = RunCli({temp / "poster.csv", "--today", "20261213"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // The output keeps the name of the postings file and only its extension changes, from .csv to
    // .se.
    EXPECT_TRUE(fs::exists(temp / "poster.se"));
}

TEST(RunConversion, AFileNameWithDanishLettersIsFoundAndWrittenBeside)
{
    TempFolder temp;
    // The bytes C3 B8 are ø in UTF-8.
    const std::string utf8Name = "bogf\xC3\xB8ring";
    // The file's own name, whatever the system's 8-bit code page is.
    const auto named = [&](const std::string& extension) {
        const std::string name = utf8Name + extension;
        // A path built from char8_t text is taken as UTF-8 on each system, whereas one built from
        // plain char would follow the code page on Windows.
        return temp.Root() / std::u8string(name.begin(), name.end());
    };
    fs::copy_file(kCliData + "two_vouchers_with_heading.csv", named(".csv"));
    const std::u8string argument = named(".csv").u8string();  // as the command line gives it
    // The same UTF-8 bytes are copied into a plain string, since RunCli takes its words as char.
    const RunResult run = RunCli({std::string(argument.begin(), argument.end()), "--today", "20261213"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_TRUE(fs::exists(named(".se")));
}

TEST(RunConversion, GivenOptionsOverrideTheDetectedOnes)
{
    TempFolder temp;
    const RunResult run =
        RunCli(Words({kCliData + "two_vouchers_with_heading.csv", "--today", "20261213", "--year-start", "01072020",
                      "--year-end", "30062021", "--tax-year", "2020", "--company-name", "\xC3\x98lbryggeriet",
                      "--charset", "pc8", "--output", temp / "out.se"},
                     kGivenRoles));
    ASSERT_EQ(run.Code, 0) << run.Err;
    const std::vector<std::string> lines = SieFileLines(temp / "out.se");
    // Guards the fixed indexes 5, 7 and 8 below.
    ASSERT_GE(lines.size(), 9u);
    // Options take dates as ddmmyyyy and the file has them as yyyymmdd: 01072020 becomes 20200701.
    EXPECT_EQ(lines[5], "#RAR\t\t0\t20200701\t20210630");
    // Ø has no place in code page 437: it becomes Ö (0x99).
    EXPECT_EQ(lines[7], "#FNAMN\t\t\"\x99lbryggeriet\"");
    EXPECT_EQ(lines[8], "#TAXAR\t\t2020");
}

TEST(RunConversion, WithoutADataYearTheFiscalYearIsTodaysYear)
{
    TempFolder temp;
    // With --today fixed the expected year does not depend on the day the test is run.
    const RunResult run =
        RunCli({kCliData + "dates_in_2100.csv", "--today", "20261213", "--verbose", "--output", temp / "out.se"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // The day 13 December 2026 gives the whole calendar year 2026, and the same year as tax year.
    EXPECT_NE(run.Out.find("fiscal year: 01012026 to 31122026, tax year 2026\n"), std::string::npos) << run.Out;
}

TEST(RunConversion, VerboseReportsWhatDetectionChose)
{
    TempFolder temp;
    const RunResult run = RunCli(
        {kCliData + "two_vouchers_with_heading.csv", "--verbose", "--today", "20261213", "--output", temp / "out.se"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // Compares the complete output, so a line added to ReportSettings, or moved there, has to be
    // added or moved here too. Columns are counted from 0, and the roles the file does not use are
    // listed as "none".
    EXPECT_EQ(run.Out, "separator: ;\n"
                       "quote: \"\n"
                       "heading line: yes\n"
                       "account column: 0\n"
                       "account name column: 1\n"
                       "contra account column: none\n"
                       "date column: 2\n"
                       "amount column: 3\n"
                       "debit column: none\n"
                       "credit column: none\n"
                       "text column: 4\n"
                       "voucher column: 5\n"
                       "date format: dd-mm-yyyy\n"
                       "date separator: -\n"
                       "fiscal year: 01012021 to 31122021, tax year 2021\n"
                       "output: " +
                           (temp / "out.se") +
                           "\n"
                           "encoding: Windows-1252\n"
                           "replaced characters: 0\n");
}

TEST(RunConversion, GivenRolesWithoutHeaderOptionReadNoHeadingLine)
{
    TempFolder temp;
    std::vector<std::string> words = {
        kCliData + "two_vouchers_with_heading.csv", "--verbose", "--today", "20261213", "--output", temp / "out.se"};
    // Leaves off the last two words of kGivenRoles, "--header" and "yes".
    words.insert(words.end(), kGivenRoles.begin(), kGivenRoles.end() - 2);
    const RunResult run = RunCli(words);
    // Giving roles without --header means no heading line, even in a file that detection would see
    // as having one. The exit code is not checked, because the heading is then read as a posting.
    EXPECT_NE(run.Out.find("heading line: no\n"), std::string::npos) << run.Out;
    // The date layout comes from the middle row, since row 1 holds the heading.
    EXPECT_NE(run.Out.find("date format: dd-mm-yyyy\n"), std::string::npos) << run.Out;
}

TEST(RunConversion, AnUnreadableDateFailsWithTheExportErrorAndWritesNothing)
{
    TempFolder temp;
    // An older file stands at the output path first, so the last check shows that a failed export
    // leaves not even that one behind, and nobody can take it for the new result.
    WriteBytes(temp / "out.se", "an older file");
    const RunResult run = RunCli({kCliData + "date_31_february.csv", "--output", temp / "out.se"});
    EXPECT_EQ(run.Code, 1);
    // The day is shown as the file writes it, 31-02-2021.
    EXPECT_EQ(run.Err, "EConvertError error raised, with message : '31-02-2021' is not a valid date\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_FALSE(fs::exists(temp / "out.se"));
}

TEST(RunConversion, AnImpossibleYearEndFailsWithTheExportError)
{
    TempFolder temp;
    // The value has its eight digits, so the option parser accepts it; it is the export that finds
    // no 31 February and ends with code 1.
    const RunResult run =
        RunCli({kCliData + "two_vouchers_with_heading.csv", "--year-end", "31022021", "--output", temp / "out.se"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, "EConvertError error raised, with message : '31-02-2021' is not a valid date\n");
    EXPECT_FALSE(fs::exists(temp / "out.se"));
}

TEST(RunConversion, AnOutputFolderThatCannotBeWrittenFailsWithTheCreateError)
{
    TempFolder temp;
    // The parent folder does not exist, so the file cannot be created.
    const std::string output = temp / "missing-folder/out.se";
    const RunResult run = RunCli({kCliData + "two_vouchers_with_heading.csv", "--output", output});
    EXPECT_EQ(run.Code, 1);
    // Only the beginning of the message is compared, up to and including the full stop after the
    // path; the rest is left open.
    EXPECT_EQ(run.Err.rfind("EFCreateError error raised, with message : Cannot create file \"" + output + "\". ", 0),
              0u)
        << run.Err;
    // The conversion does not create the missing folder on its own.
    EXPECT_FALSE(fs::exists(temp / "missing-folder"));
}

// One refused command line with the part of the message that tells its reason. In the first test
// using it the output option is added by the loop; in the other the words hold it already.
struct InputProblem {
    const char* name;
    std::vector<std::string> words;
    const char* messagePart;
};

TEST(RunConversion, MissingOrUnreadableInputIsExitCodeTwoNamingTheFile)
{
    TempFolder temp;
    // A readable postings file, so the balance cases can fail only on the balance file they name.
    const std::string postings = kCliData + "two_vouchers_with_heading.csv";
    // Each role of a file is tried: postings, balances and opening balances. Joining an empty name
    // to the temporary folder gives the path of the folder itself, which exists but cannot be read
    // as a file.
    const std::vector<InputProblem> cases = {
        {"missing postings file", {temp / "nope.csv"}, "nope.csv"},
        {"missing balance file", {postings, "--balances", temp / "saldo.csv"}, "saldo.csv"},
        {"missing opening-balance file", {postings, "--opening-balances", temp / "ib.csv"}, "ib.csv"},
        {"postings path is a folder", {temp / ""}, "Cannot open file"},
    };
    for (const InputProblem& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = RunCli(Words(c.words, {"--output", temp / "out.se"}));
        EXPECT_EQ(run.Code, 2);
        // Refusals of input start with the program's name, unlike the errors of the export, which
        // start with the name of the error class.
        EXPECT_EQ(run.Err.rfind("tallox-convert: ", 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find(c.messagePart), std::string::npos) << run.Err;
        // Exactly one line break, so the message is one complete line with nothing after it.
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        EXPECT_FALSE(fs::exists(temp / "out.se"));
    }
}

// Told from the first bytes: the message says what the file is and what to give instead.
TEST(RunConversion, AFileThatHoldsNoPostingsIsRefusedSayingWhatItIs)
{
    TempFolder temp;
    const std::string data = std::string(TALLOX_TEST_DATA) + "/not_postings/";
    // Pairs a file with the end of its message. The names end in .csv whatever the content is, so
    // the answer has to come from the bytes; a file with only a byte order mark and blank lines
    // gets the same answer as one with no bytes.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"spreadsheet_saved_as_xlsx.csv",
         "is a spreadsheet or ZIP archive, not a CSV file: save it as CSV from the spreadsheet"},
        {"excel_97_workbook_named_csv.csv",
         "is an old Excel or other Office file, not a CSV file: save it as CSV from the spreadsheet"},
        {"pdf_report_named_csv.csv",
         "is a PDF document, not a CSV file: export the postings as CSV from the bookkeeping program"},
        {"png_image_named_csv.csv", "is binary data (an image or a program, say), not a CSV file: give the CSV "
                                    "file that holds the postings"},
        {"no_bytes.csv", "is empty or holds only blank lines: export the postings again from the bookkeeping program"},
        {"only_a_mark_and_blank_lines.csv",
         "is empty or holds only blank lines: export the postings again from the bookkeeping program"},
    };
    for (const auto& [file, what] : cases) {
        SCOPED_TRACE(file);
        const RunResult run = RunCli(Words({data + file}, {"--output", temp / "out.se"}));
        EXPECT_EQ(run.Code, 2);
        // The whole text is compared, with the path in quotes between the fixed start and the
        // explanation.
        EXPECT_EQ(run.Err, "tallox-convert: the postings file \"" + data + file + "\" " + what + "\n");
        EXPECT_FALSE(fs::exists(temp / "out.se"));
    }
}

// Nothing is deleted or written when the output or the roles make no sense.
TEST(RunConversion, OutputsAndColumnsThatMakeNoSenseAreRefusedBeforeAnythingIsWritten)
{
    TempFolder temp;
    // A copy in the temporary folder, because some cases name the postings file as the output, and
    // a run that did not refuse this would overwrite the test data.
    const std::string postings = temp.Write("posteringer.csv", [] {
        std::ifstream in(kCliData + "two_vouchers_with_heading.csv", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    const std::string balances = temp.Write("saldo.csv", "\"\";\"\";\"1000\";250,00;250,00;;;;;\"B\"\r\n");
    fs::create_directory(temp / "folder.se");
    const std::vector<std::string> roles = {"--account-col", "0", "--date-col", "2",  "--amount-col", "3",
                                            "--voucher-col", "5", "--header",   "yes"};
    // The widest line has 6 fields, numbered 0 to 5, so 6 is the first column that does not exist.
    // 2147483647 is the largest 32-bit int, a value to which not even 1 can be added before
    // comparing it with a field count.
    std::vector<InputProblem> cases = {
        {"a folder as output", Words({postings, "--output", temp / "folder.se"}, roles), "is not a regular file"},
        {"the postings file as output", Words({postings, "--output", postings}, roles), "is the input file"},
        {"the balance file as output", Words({postings, "--balances", balances, "--output", balances}, roles),
         "is the input file"},
        {"a role column past the widest line",
         {postings, "--account-col", "0", "--date-col", "2", "--amount-col", "3", "--voucher-col", "6", "--output",
          temp / "out.se"},
         "--voucher-col 6 names no column: the widest line has 6 fields"},
        {"the largest column number",
         {postings, "--account-col", "2147483647", "--date-col", "2", "--amount-col", "3", "--voucher-col", "5",
          "--output", temp / "out.se"},
         "--account-col 2147483647 names no column"},
    };
#ifndef _WIN32
    // Pipes in a folder, and links that need no privilege to make, are Linux's.
    ASSERT_EQ(mkfifo((temp / "pipe.se").c_str(), 0600), 0);
    // The link has another path than the postings file but leads to the same one, so comparing the
    // path texts would not be enough to refuse it.
    fs::create_symlink(postings, temp / "link to the postings.se");
    // Opening a pipe for writing waits until somebody reads from it, so a run that went on to
    // write here would hang.
    cases.push_back(
        {"a pipe as output", Words({postings, "--output", temp / "pipe.se"}, roles), "is not a regular file"});
    cases.push_back({"the postings file under another name",
                     Words({postings, "--output", temp / "link to the postings.se"}, roles), "is the input file"});
#endif
    // Despite its name it is used on both sides of the runs: once to keep the bytes and once to
    // compare them at the end.
    const auto before = [&](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string postingsBytes = before(postings);
    const std::string balanceBytes = before(balances);
    for (const InputProblem& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = RunCli(c.words);
        EXPECT_EQ(run.Code, 2);
        EXPECT_NE(run.Err.find(c.messagePart), std::string::npos) << run.Err;
        // The cases with a bad column name out.se as their output, and it must not appear.
        EXPECT_FALSE(fs::exists(temp / "out.se"));
    }
    // The folder and the pipe named as outputs must still be there and still be what they were.
    EXPECT_TRUE(fs::is_directory(temp / "folder.se"));
#ifndef _WIN32
    EXPECT_TRUE(fs::is_fifo(temp / "pipe.se"));
#endif
    // Compared once after all the cases, so a difference here does not tell which case caused it.
    EXPECT_EQ(before(postings), postingsBytes);
    EXPECT_EQ(before(balances), balanceBytes);
}

// The bytes CE A9 are Ω in UTF-8, a letter Windows-1252 has no place for. The parser is called
// directly, since RunCli reports a usage error as a test failure.
TEST(RunConversion, APathOutsideTheCodePageIsAUsageError)
{
    // One entry for each option that takes a path, and one for the postings file. The first entry
    // spells out its type, because the type of the braced list is deduced from it.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"/tmp/ud \xCE\xA9.csv"},
                                                  {"p.csv", "--output", "/tmp/ud \xCE\xA9.se"},
                                                  {"p.csv", "--balances", "/tmp/\xCE\xA9"},
                                                  {"p.csv", "--opening-balances", "/tmp/\xCE\xA9"}}) {
        std::vector<const char*> argv{"tallox-convert"};
        for (const std::string& word : words)
            argv.push_back(word.c_str());
        const auto parsed = ParseConvertOptions(static_cast<int>(argv.size()), argv.data());
        // Must stop the test on failure, as std::get on the next line throws when the parse
        // succeeded.
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << words.back();
        EXPECT_NE(std::get<UsageError>(parsed).Message.find("holds a character Windows-1252 lacks"), std::string::npos);
    }
}

TEST(RunConversion, AMissingNeededRoleIsRefusedLikeTheWindowDoes)
{
    TempFolder temp;
    // Detection finds the voucher column of this file when no role is given, but here three roles
    // are given and the fourth is asked for, not filled in by detection.
    const RunResult run = RunCli({kCliData + "two_vouchers_with_heading.csv", "--account-col", "0", "--amount-col", "3",
                                  "--date-col", "2", "--output", temp / "out.se"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Err, "tallox-convert: no column holds the voucher numbers; give --voucher-col\n");
    EXPECT_FALSE(fs::exists(temp / "out.se"));
}

TEST(RunConversion, TodayHoldsOnlyForTheRun)
{
    TempFolder temp;
    // Sets a day unlike any the other tests use, so it can be recognized after the run.
    SetToday(CalendarDate{2030, 6, 1});
    RunCli({kCliData + "two_vouchers_with_heading.csv", "--output", temp / "out.se"});
    EXPECT_EQ(Today(), (CalendarDate{2030, 6, 1}));
    // Clears the day again; left in place, it would reach the tests that run later in the same
    // process.
    SetToday(std::nullopt);
}

#ifndef _WIN32
// Lowers the process's address-space limit to what it maps now plus room, for one run.
class AddressSpaceLimit {
public:
    // The first number in statm is the size of the whole address space in pages, so the limit
    // follows the size of the test program. With 50,000 pages of 4,096 bytes and room for 512 MiB
    // it becomes 204,800,000 + 536,870,912 = 741,670,912 bytes.
    explicit AddressSpaceLimit(std::size_t room)
    {
        getrlimit(RLIMIT_AS, &before_);
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        // Starts from a copy so that the hard limit stays as it was. Only the soft limit is
        // lowered, and a process may raise that again without privilege up to the hard one.
        rlimit lowered = before_;
        lowered.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + room;
        setrlimit(RLIMIT_AS, &lowered);
    }
    // Also runs when an exception ends the block, so the tests that follow get their memory back.
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &before_); }
    // Not copyable: a copy would restore the old limit when it goes, while the original is still
    // meant to hold.
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit before_{};
};
#endif

// A sanitizer maps terabytes of shadow memory up front, so no address-space limit fits it.
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kAddressSpaceIsLimitable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// Some compilers announce a sanitizer by a macro, others only through __has_feature. The query
// stands in an #if of its own, because a preprocessor without __has_feature cannot parse the call
// even behind a defined() test in the same condition.
constexpr bool kAddressSpaceIsLimitable = false;
#else
constexpr bool kAddressSpaceIsLimitable = true;
#endif
#else
constexpr bool kAddressSpaceIsLimitable = true;
#endif

// The last member has a default, so a case names it only when it needs the lowered memory limit.
struct HostileInput {
    const char* name;
    std::vector<std::string> words;  // the command line; --output is added
    int code;
    std::string errPart;     // found on standard error; empty: whatever it says
    bool lowMemory = false;  // run with little address space to spare
};

// Hostile inputs end in a clean exit code, with a file only when the code is 0 or 3, and
// with messages a person can read: a cell of any length is cut short, memory running out
// names the file, and a file that holds no postings says what it was read as.
TEST(RunConversion, HostileInputsEndCleanlyWithMessagesAPersonCanRead)
{
    TempFolder temp;
    std::string garbage;
    // 7919 is odd, so the sequence 13, 252, 235 and so on passes through all 256 byte values
    // before it repeats, and 4,096 bytes hold each value 16 times. It is the same on every run.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919 + 13) % 256);
    WriteBytes(temp / "garbage.bin", garbage);
    std::string longLine;
    // No line end is ever added, so the file is one line of a little over ten megabytes with six
    // fields in each repeated piece.
    for (int i = 0; longLine.size() < 10 * 1024 * 1024; ++i)
        longLine += "1000;Kasse;05-01-2021;-1.250,50;Tekst;" + std::to_string(i) + ";";
    WriteBytes(temp / "long_line.csv", longLine);
    const std::string megabyte(1 << 20, 'x');
    // A cut cell as the messages show it: its first 60 characters and an ellipsis, which takes
    // three bytes in UTF-8.
    const std::string shown = std::string(60, 'x') + "\xE2\x80\xA6";
    // This file and the other small ones have the columns account, date, amount and voucher,
    // matching the roles given below.
    WriteBytes(temp / "long_date.csv", "1000;" + megabyte + ";100,00;1\n");
    WriteBytes(temp / "long_amount.csv", "1000;05-03-2021;" + megabyte + ";1\n");
    // AmountToSie leaves three decimals as they are: "1,234" is no SIE amount.
    WriteBytes(temp / "three_decimals.csv", "1000;05-03-2021;1,234;1\n2000;05-03-2021;-1,234;1\n");
    // Two postings that cancel out and lie inside the fiscal year, so in the cases using them
    // every finding comes from the balance file.
    WriteBytes(temp / "balanced.csv", "1000;05-03-2021;100,00;1\n2000;05-03-2021;-100,00;1\n");
    WriteBytes(temp / "saldo.csv", "\"\";\"\";\"1000\";abc;abc;;;;;\"B\"\r\n");
    WriteBytes(temp / "ib.csv", "1000;100,00\r\n2000;1,234\r\n");
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end: 2 bytes of mark and 8 for "ab" and the line end in UTF-16LE. The literal
    // is split so that the a does not join the hex escape.
    WriteBytes(temp / "utf16le_no_postings.csv", std::string("\xFF\xFE"
                                                             "a\0b\0\r\0\n\0",
                                                             10));
    WriteBytes(temp / "utf8_with_bom_letter.csv",
               "\xEF\xBB\xBFK\xC3\xA6re kunde\r\nTak for sidst\r\nMange hilsner fra os\r\n");
    // Dropping the first two bytes takes away the UTF-16 mark and leaves the text as it was.
    WriteBytes(
        temp / "utf16le_without_mark.csv",
        ReadBytes(std::string(TALLOX_TEST_DATA) + "/encodings/danish_letters_and_euro_utf16le_with_bom.csv").substr(2));
    const std::string big = temp / "big.csv";
    // Text at its start, so it is read in full; the rest sparse: no disk is used.
    WriteBytes(big, std::string(2 * kRecognitionPrefix, ';'));
    // Grows the file with zeros to 2,147,483,648 bytes, which the message rounds to 2.1 GB. The
    // wide type is needed because 2 shifted by 30 does not fit a 32-bit int.
    fs::resize_file(big, std::uintmax_t{2} << 30);
    // The date format and the fiscal year are given too, so that the odd cells cannot lead
    // detection astray and each case meets only the problem it is about.
    const std::vector<std::string> roles = {"--account-col", "0",          "--date-col",    "1",
                                            "--amount-col",  "2",          "--voucher-col", "3",
                                            "--date-format", "dd-mm-yyyy", "--year-start",  "01012021",
                                            "--year-end",    "31122021",   "--today",       "20261213"};
    // The loop derives from the code whether a file must exist: codes 0 and 3 come with an SIE
    // file, 1 and 2 without one. An amount that is no number is therefore still written, while a
    // date that cannot be read stops the export.
    const std::vector<HostileInput> cases = {
        {"bytes of every value", {temp / "garbage.bin"}, 2, "\" is binary data (an image or a program, say)"},
        {"a UTF-16 file with its mark", {kCliData + "utf16le_with_bom.csv"}, 0, ""},
        {"one line of ten megabytes", {temp / "long_line.csv"}, 0, ""},
        {"a date cell of a megabyte", Words({temp / "long_date.csv"}, roles), 1,
         "EConvertError error raised, with message : '" + shown + "' is not a valid date\n"},
        {"an amount cell of a megabyte, checked", Words({temp / "long_amount.csv", "--check"}, roles), 3,
         "row 1: amount \"" + shown + "\" is not a number\n"},
        {"an amount that is no number after AmountToSie, checked",
         Words({temp / "three_decimals.csv", "--check"}, roles), 3, "row 1: amount \"1,234\" is not a number\n"},
        {"a balance amount that is no number, checked",
         Words({temp / "balanced.csv", "--balances", temp / "saldo.csv", "--check"}, roles), 3,
         "balance line 1: amount \"abc\" is not a number\n"},
        {"an opening-balance amount that is no number, checked",
         Words({temp / "balanced.csv", "--opening-balances", temp / "ib.csv", "--check"}, roles), 3,
         "opening-balance line 2: amount \"1,234\" is not a number\n"},
        {"a UTF-16 file without postings",
         {temp / "utf16le_no_postings.csv"},
         2,
         "holds no postings (read as UTF-16LE)\n"},
        {"a UTF-8 letter with its mark",
         {temp / "utf8_with_bom_letter.csv"},
         2,
         "no column holds the account numbers; give --account-col (read as UTF-8 with BOM)\n"},
        {"a UTF-16 file without its mark", {temp / "utf16le_without_mark.csv"}, 0, ""},
        {"a UTF-16 file without postings, roles given", Words({temp / "utf16le_no_postings.csv"}, roles), 2,
         "holds no postings (read as UTF-16LE)\n"},
        {"a file larger than the memory left",
         {big},
         2,
         "tallox-convert: not enough memory to load \"" + big + "\" (2.1 GB)\n",
         true},
    };
    for (const HostileInput& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is skipped at run time, and the others still run. Where the class
        // AddressSpaceLimit does not exist the constant is false, so the empty branch below is not
        // reached there.
        if (c.lowMemory && !kAddressSpaceIsLimitable)
            continue;
        // Removes the file of the case before, which would otherwise make the check for existence
        // meaningless.
        fs::remove(temp / "out.se");
        RunResult run;
        if (c.lowMemory) {
#ifndef _WIN32
            // The limit holds for this block only, so the checks after it run with normal memory.
            // 512 MiB is room for an ordinary run but only a quarter of the 2 GiB file.
            const AddressSpaceLimit limit(std::size_t{512} << 20);
            run = RunCli(Words(c.words, {"--output", temp / "out.se"}));
#endif
        } else {
            run = RunCli(Words(c.words, {"--output", temp / "out.se"}));
        }
        EXPECT_EQ(run.Code, c.code) << run.Err;
        EXPECT_EQ(fs::exists(temp / "out.se"), run.Code == 0 || run.Code == 3) << run.Err;
        // Searching for an empty text succeeds at position 0, so a case with an empty errPart
        // accepts any message.
        EXPECT_NE(run.Err.find(c.errPart), std::string::npos) << run.Err;
        std::istringstream lines(run.Err);
        // Holds each line to 200 bytes, so a cell of a megabyte cannot flood the terminal even in
        // a message that the cases do not compare.
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 200u) << line.substr(0, 200);
    }
}

// Holds the same postings in several encodings, plus some files with broken or unusual characters.
const std::string kEncodings = std::string(TALLOX_TEST_DATA) + "/encodings/";

// The SIE file written from postings, with the same options each time: names and texts all in it.
std::string SieBytes(const std::string& postings, const std::vector<std::string>& more = {})
{
    // The file is read before this folder goes out of scope at the end of the function, so callers
    // get bytes and not a path.
    TempFolder temp;
    // The company name is Æblegården in UTF-8, as the command line gives it, so the option text is
    // tested together with the file's. The extra options come last.
    const RunResult run = RunCli(Words(Words({postings, "--today", "20261213", "--company-name",
                                              "\xC3\x86"
                                              "bleg\xC3\xA5rden",
                                              "--output", temp / "out.se"},
                                             kGivenRoles),
                                       more));
    // A fatal assertion cannot be used in a function that returns a value. After a failed run the
    // result may be empty, and the caller's own checks then fail as well.
    EXPECT_EQ(run.Code, 0) << run.Err;
    return ReadBytes(temp / "out.se");
}

TEST(RunConversion, EveryEncodingGivesTheSieFileOfItsWindows1252Twin)
{
    const std::string twin = SieBytes(kEncodings + "danish_letters_and_euro_windows1252.csv");
    // Makes sure that the file all the others are compared with really holds the letters and the
    // euro sign, byte 0x80 in Windows-1252. Otherwise equal but wrong files would pass.
    ASSERT_NE(twin.find("#KONTO\t7000\t\"Husleje \xD8sterg\xE5rd\""), std::string::npos);
    ASSERT_NE(twin.find("\t\"Salg \x80 i \xC5lborg\""), std::string::npos);
    for (const char* file :
         {"danish_letters_and_euro_utf8.csv", "danish_letters_and_euro_utf8_with_bom.csv",
          "danish_letters_and_euro_utf16le_with_bom.csv", "danish_letters_and_euro_utf16be_with_bom.csv",
          "danish_letters_and_euro_utf16le_without_bom.csv", "danish_letters_and_euro_utf16be_without_bom.csv"}) {
        SCOPED_TRACE(file);
        // Compares inside EXPECT_TRUE, so a failure does not print two whole files.
        EXPECT_TRUE(SieBytes(kEncodings + file) == twin);
    }
}

TEST(RunConversion, GivenWindows1252ReadsAUtf8FileByteForByteAsBefore)
{
    const std::string mojibake =
        SieBytes(kEncodings + "danish_letters_and_euro_utf8.csv", {"--encoding", "windows-1252"});
    // The letter å is C3 A5 in UTF-8, and read as Windows-1252 each of the two bytes counts as a
    // character of its own and goes into the SIE file unchanged.
    EXPECT_NE(mojibake.find("\"Leje p\xC3\xA5 \xC3\x85"
                            "benr\xC3\xA5\""),
              std::string::npos);
    // Confirms that the given encoding was obeyed: detection would have produced the same bytes as
    // the Windows-1252 file.
    EXPECT_FALSE(mojibake == SieBytes(kEncodings + "danish_letters_and_euro_windows1252.csv"));
}

TEST(RunConversion, GivenUtf16ReadsAFileWithoutAMark)
{
    TempFolder temp;
    const std::string withMark = ReadBytes(kEncodings + "danish_letters_and_euro_utf16be_with_bom.csv");
    // The mark takes up the first two bytes; without it nothing in the file states the byte order,
    // and --encoding has to supply it.
    WriteBytes(temp / "no_mark.csv", withMark.substr(2));
    EXPECT_TRUE(SieBytes(temp / "no_mark.csv", {"--encoding", "utf-16be"}) ==
                SieBytes(kEncodings + "danish_letters_and_euro_windows1252.csv"));
}

// The expected text covers two neighbouring lines of the report, so it also fixes that the count
// follows the encoding directly.
struct ReportedEncoding {
    const char* file;
    std::vector<std::string> more;
    const char* lines;
};

TEST(RunConversion, VerboseReportsThePostingsFilesEncodingAndReplacedCharacters)
{
    // In the last case a Windows-1252 file is forced to be read as UTF-8, where its letters are
    // broken sequences, and the report counts 16 replaced characters. The file with letters
    // outside the code page loses two, although its encoding was recognized correctly.
    const std::vector<ReportedEncoding> cases = {
        {"danish_letters_and_euro_windows1252.csv", {}, "encoding: Windows-1252\nreplaced characters: 0\n"},
        {"danish_letters_and_euro_utf8.csv", {}, "encoding: UTF-8\nreplaced characters: 0\n"},
        {"danish_letters_and_euro_utf8_with_bom.csv", {}, "encoding: UTF-8 with BOM\nreplaced characters: 0\n"},
        {"danish_letters_and_euro_utf16le_with_bom.csv", {}, "encoding: UTF-16LE\nreplaced characters: 0\n"},
        {"danish_letters_and_euro_utf16be_with_bom.csv", {}, "encoding: UTF-16BE\nreplaced characters: 0\n"},
        {"utf8_letters_outside_the_code_page.csv", {}, "encoding: UTF-8\nreplaced characters: 2\n"},
        {"danish_letters_and_euro_windows1252.csv",
         {"--encoding", "utf-8"},
         "encoding: UTF-8\nreplaced characters: 16\n"},
    };
    for (const ReportedEncoding& c : cases) {
        SCOPED_TRACE(c.file);
        // A new folder for each case, so no SIE file is left over from the one before.
        TempFolder temp;
        const RunResult run = RunCli(
            Words({kEncodings + c.file, "--verbose", "--today", "20261213", "--output", temp / "out.se"}, c.more));
        EXPECT_EQ(run.Code, 0) << run.Err;
        EXPECT_NE(run.Out.find(c.lines), std::string::npos) << run.Out;
    }
}

TEST(RunConversion, BrokenFilesConvertWithQuestionMarks)
{
    // A broken sequence or a lone surrogate turns into a question mark and the text around it
    // survives. In the file cut to an odd length the text looked for comes through whole.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"utf8_mark_then_broken_sequences.csv", "\"Husleje ? jan?uar ? \x80 500\""},
        {"utf16le_lone_surrogate.csv", "\"Ka?se \xC6r\xF8\""},
        {"utf16le_cut_to_an_odd_length.csv", "\"Salg \x80 i \xC5lborg\""},
    };
    for (const auto& [file, text] : cases) {
        SCOPED_TRACE(file);
        // SieBytes also expects exit code 0, so broken characters alone must not make the
        // conversion fail.
        EXPECT_NE(SieBytes(kEncodings + file).find(text), std::string::npos);
    }
}

TEST(RunConversion, HelpAndVersionPrintOnStandardOutput)
{
    // The options are filled in by hand, without the parser, since only what RunConversion does
    // with the action is tested.
    ConvertOptions help;
    help.Run = ConvertOptions::Action::Help;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunConversion(help, out, err), 0);
    EXPECT_EQ(out.str(), UsageText());
    ConvertOptions version;
    version.Run = ConvertOptions::Action::Version;
    // Empties the stream, so the next check sees the version line and not the help text before it.
    out.str("");
    EXPECT_EQ(RunConversion(version, out, err), 0);
    EXPECT_EQ(out.str().rfind("tallox-convert ", 0), 0u);
    // Covers both calls, because the error stream is not emptied between them.
    EXPECT_EQ(err.str(), "");
}

// The columns of the account;date;amount;voucher fixtures and their fiscal year.
const std::vector<std::string> kPostingRoles = {
    "--account-col", "0",          "--date-col",   "1",        "--amount-col", "2",        "--voucher-col", "3",
    "--date-format", "dd-mm-yyyy", "--year-start", "01012021", "--year-end",   "31122021", "--today",       "20261213"};

TEST(RunConversion, CheckReportsWhatWasWrittenAndExitsThreeOnFindings)
{
    struct Case {
        const char* name;
        std::string csv;
        int code;
        std::string err;
        int plainCode;  // without --check: 3 for an amount that is no number
    };
    // The second file has one finding of each kind. Voucher 17 sums to 100.00 - 99.99 = 0.01, row
    // 3 lies in 2020, row 4 has no account and row 5 no number. The report goes by kind and not by
    // row, so row 5 comes before row 4. Voucher 2 is not reported as unbalanced, as its row 4 is
    // skipped and its row 3 is 0.
    const std::vector<Case> cases = {
        {"balanced postings in the year are clean", "1000;05-03-2021;100,00;1\n2000;05-03-2021;-100,00;1\n", 0, "", 0},
        {"findings are printed and exit 3",
         "1000;05-03-2021;100,00;17\n2000;05-03-2021;-99,99;17\n1000;05-03-2020;0;2\n;05-03-2021;1;2\n"
         "1000;05-03-2021;abc;3\n",
         3,
         "voucher 17 (2021-03-05): off by 0.01\nrow 3: date \"05-03-2020\" is outside the fiscal year\n"
         "row 5: amount \"abc\" is not a number\nrow 4: posting skipped, its account cell is empty\n",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        WriteBytes(temp / "postings.csv", c.csv);
        const std::vector<std::string> words = Words({temp / "postings.csv"}, kPostingRoles);
        // The same words are run twice, with and without --check, into two files that can be
        // compared.
        const RunResult plain = RunCli(Words(words, {"--output", temp / "plain.se"}));
        const RunResult checked = RunCli(Words(words, {"--output", temp / "checked.se", "--check"}));
        EXPECT_EQ(plain.Code, c.plainCode) << plain.Err;
        EXPECT_EQ(checked.Code, c.code);
        EXPECT_EQ(checked.Err, c.err);
        // Checking may add messages and change the exit code, but not a byte of the SIE file.
        EXPECT_EQ(ReadBytes(temp / "checked.se"), ReadBytes(temp / "plain.se"));
    }
}

// The meaning of code and err depends on the test: in the first one they belong to the run with
// --check, in AnInvalidSieFileIsNeverAPlainSuccess to the run without it.
struct BalanceCheckCase {
    const char* name;
    std::vector<std::string> files;  // the postings file and balance options, in tests/data/cli
    int code;
    std::string err;
};

TEST(RunConversion, CheckReportsEachAccountWhoseBalancesThePostingsDoNotGive)
{
    const std::string saldo = kCliData + "saldo_of_1000_and_3000.csv";
    // The difference is what was found minus what the balance file says. For account 3000 that is
    // 100.00 - (-150.50) = 250.50, the same amount that voucher 2 lacks; for account 1000 it is
    // 1100.50 - 1150.50 = -50.00, the error in the opening balance.
    const std::vector<BalanceCheckCase> cases = {
        {"balances that add up are silent",
         {kCliData + "postings_of_1000_and_3000.csv", "--balances", saldo, "--opening-balances",
          kCliData + "ib_of_1000.csv"},
         0,
         ""},
        {"a missing posting",
         {kCliData + "postings_missing_the_last.csv", "--balances", saldo, "--opening-balances",
          kCliData + "ib_of_1000.csv"},
         3,
         "voucher 2 (2021-03-10): off by 250.50\n"
         "account 3000 (balance line 2): result -150.50, postings 100.00, off by 250.50\n"},
        {"an opening balance off",
         {kCliData + "postings_of_1000_and_3000.csv", "--balances", saldo, "--opening-balances",
          kCliData + "ib_of_1000_off_by_50.csv"},
         3,
         "account 1000 (balance line 1): closing balance 1150.50, opening balance + postings 1100.50, off by -50.00\n"},
    };
    for (const BalanceCheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const RunResult plain = RunCli(Words(Words(c.files, kPostingRoles), {"--output", temp / "plain.se"}));
        const RunResult checked =
            RunCli(Words(Words(c.files, kPostingRoles), {"--output", temp / "checked.se", "--check"}));
        // Balances that disagree still make a readable SIE file, so without --check the run is a
        // silent success.
        EXPECT_EQ(plain.Code, 0) << plain.Err;
        EXPECT_EQ(plain.Err, "") << "balances are compared with --check only";
        EXPECT_EQ(checked.Code, c.code);
        EXPECT_EQ(checked.Err, c.err);
        EXPECT_EQ(ReadBytes(temp / "checked.se"), ReadBytes(temp / "plain.se"));
    }
}

// Amounts no SIE reader takes exit 3 with one line, without --check too; the file is written as ever.
TEST(RunConversion, AnInvalidSieFileIsNeverAPlainSuccess)
{
    // The note counts the amounts and quotes the first. A single one is worded in the singular and
    // names its balance line. The TAB is shown as its picture U+2409, and the literal is split
    // because the digits 50 would continue the hex escape.
    const std::vector<BalanceCheckCase> cases = {
        {"amounts that are no numbers",
         {kCliData + "amounts_that_are_no_numbers.csv"},
         3,
         "tallox-convert: the SIE file is invalid for any reader: 4 amounts are not numbers (the first: row 2, "
         "\"abc\"); --check lists them\n"},
        {"a balance amount holding a TAB",
         {kCliData + "postings_of_1000_and_3000.csv", "--balances", kCliData + "saldo_amount_holding_a_tab.csv"},
         3,
         "tallox-convert: the SIE file is invalid for any reader: 1 amount is not a number (balance line 1, "
         "\"1150\xE2\x90\x89"
         "50\"); --check lists them\n"},
    };
    for (const BalanceCheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const RunResult plain = RunCli(Words(Words(c.files, kPostingRoles), {"--output", temp / "plain.se"}));
        const RunResult checked =
            RunCli(Words(Words(c.files, kPostingRoles), {"--output", temp / "checked.se", "--check"}));
        EXPECT_EQ(plain.Code, c.code);
        EXPECT_EQ(plain.Err, c.err);
        // With --check the code is 3 as well, but each amount is listed on a line of its own, and
        // the one-line note that points to --check is left out.
        EXPECT_EQ(checked.Code, 3);
        EXPECT_NE(checked.Err.find(" is not a number\n"), std::string::npos) << checked.Err;
        EXPECT_EQ(checked.Err.find("--check lists them"), std::string::npos) << "the report lists them";
        EXPECT_TRUE(fs::exists(temp / "plain.se"));
        EXPECT_EQ(ReadBytes(temp / "checked.se"), ReadBytes(temp / "plain.se"));
    }
}

TEST(RunConversion, CheckDoesNotRunWhenTheExportFails)
{
    TempFolder temp;
    // The day "xx" cannot be read in the given date format, so the export stops before there is a
    // file to check.
    WriteBytes(temp / "postings.csv", "1000;xx-03-2021;100,00;1\n");
    const RunResult run =
        RunCli({temp / "postings.csv", "--account-col", "0", "--date-col", "1", "--amount-col", "2", "--voucher-col",
                "3", "--date-format", "dd-mm-yyyy", "--output", temp / "out.se", "--check"});
    // The failure of the export decides the code: 1, and not the 3 that findings would give.
    EXPECT_EQ(run.Code, 1);
}

namespace {

// A system that lets the process run on a given number of CPUs.
class AllowedCpus : public os::System {
public:
    // Must be alive as long as an os::ScopedSystem refers to it, as in the loop of the test below.
    explicit AllowedCpus(std::size_t count) : count_(count) {}
    // The only answer that is replaced; the rest is inherited from os::System.
    std::size_t AllowedCpuCount() const override { return count_; }

private:
    std::size_t count_;
};

// Enough lines and vouchers for filling the grid and writing the vouchers to share
// their work over several threads.
std::string ManyPostings()
{
    std::string csv;
    for (int i = 0; i < 80000; ++i)
        csv += "1000;Kasse;01-02-2021;" + std::to_string(i % 2 == 0 ? 100 : -100) + ",00;tekst;" +
               std::to_string(i / 2 + 1) + "\n";
    return csv;
}

}  // namespace

TEST(RunConversion, StartsNoMoreThreadsThanTheProcessMayUseCpus)
{
    TempFolder temp;
    WriteBytes(temp / "many.csv", ManyPostings());
    // The reference is written with the CPU count of the real system. The cases compare with it,
    // so the number of threads must not change the file.
    const std::string expected = [&] {
        EXPECT_EQ(RunCli(Words({temp / "many.csv", "--output", temp / "one_pass.se"}, kGivenRoles)).Code, 0);
        return ReadBytes(temp / "one_pass.se");
    }();
    struct Case {
        const char* name;
        std::size_t allowed;
        std::size_t threads;
    };
    // With 64 CPUs the work sets the limit: a full batch of 32,768 vouchers in ranges of 4,096
    // fills 8 threads, and the 7,232 vouchers left over fill fewer.
    const std::vector<Case> cases = {
        {"one CPU allowed keeps the work on the calling thread", 1, 1},
        {"two CPUs allowed share the work over two threads", 2, 2},
        // 40,000 vouchers, written in batches of 32,768 shared out in ranges of 4,096 at least.
        {"more CPUs than the work fills start only the threads it fills", 64, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllowedCpus system(c.allowed);
        // Declared after system, so it is destroyed first and the real system is back before the
        // stand-by object goes.
        const os::ScopedSystem scope(system);
        // Called to clear the number left by earlier runs, so the value taken after the run
        // belongs to this case alone.
        TakeMostThreadsRun();
        const RunResult run = RunCli(Words({temp / "many.csv", "--output", temp / "out.se"}, kGivenRoles));
        ASSERT_EQ(run.Code, 0) << run.Err;
        EXPECT_EQ(TakeMostThreadsRun(), c.threads);
        EXPECT_TRUE(ReadBytes(temp / "out.se") == expected);
    }
}
