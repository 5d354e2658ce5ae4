/*
 * Runs the whole export from a grid of postings to a SIE file on disk, and tests its path and
 * account steps alone. The fixture sets a fixed day, a four-posting example and a temporary
 * folder, and collects reported errors as text. Tests change one part of that record or grid,
 * export, and then look at the file, the kept SieLines, the Converted flag and the shared
 * FormatState. Failure tests also require that no output or temporary file is left and that
 * nothing is thrown to the caller. Account tests repeat their cases under several thread settings,
 * since the result must not depend on how rows are divided.
 */
#include "engine/parallel_ranges.h"
#include "engine/talloxrec.h"

#include "format_state_fixture.h"
#include "loaded_postings.h"
#include "sie_assertions.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// The heading literal is split after F8 because the b that follows is a hexadecimal digit and
// would otherwise be read as part of the escape.
const std::vector<std::string> fourPostingLines = {
    "Konto;Navn;Dato;Bel\xF8"
    "b;Tekst;Bilag",
    "1000;Kasse;05-01-2021;-500,00;Husleje januar;1",
    "7000;Husleje;05-01-2021;500,00;Husleje januar;1",
    "1000;Kasse;10-01-2021;1.250,50;Salg;2",
    "3000;Salg;10-01-2021;-1.250,50;Salg;2",
};

// Tests address these lines by index: 0 to 9 are the header, 10 to 12 the accounts, 13 to 17
// voucher 1 and 18 to 22 voucher 2. A line added or moved here shifts those indexes.
const std::vector<std::string> twentyThreeLines = {
    "#FLAGGA\t\t0",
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
    "}",
};

// Every line gets its CR LF, the last one too, as the saved file has it.
std::string WithCrLf(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// Roles, fiscal year and company of the four-posting example, written beside a
// postings path in a temporary folder.
void SetUpExample(TALLOXRec& rec, const TempFolder& folder)
{
    // Column roles count from zero in the order of the heading in fourPostingLines, so the account
    // is 0 and the voucher number is 5.
    rec.AccountCol = 0;
    rec.AccountNameCol = 1;
    rec.DateCol = 2;
    rec.AmountCol = 3;
    rec.TextCol = 4;
    rec.VoucherCol = 5;
    rec.HeaderRow = true;
    rec.DateFormat = "dd-mm-yyyy";
    rec.DateSep = "-";
    // Fiscal year dates are held as day, month and year without separators. The export puts
    // DateSep between the parts before it converts them, so 31122021 is read as 31-12-2021 and
    // written as 20211231.
    rec.YearStart = "01012021";
    rec.YearEnd = "31122021";
    rec.TaxYear = 2021;
    rec.OrgNumber = "12345678";
    rec.CompanyName = "Bager Hansen ApS";
    // With no OutputPath set, the export derives its target from this path: posteringer.csv gives
    // posteringer.se in the same temporary folder.
    rec.PostingFile = folder.Path("posteringer.csv");
}

// Every test gets a new fixture, so changes to the record, grid or folder do not reach the next
// test. Inside a test that loops over cases they do carry over, and such loops must reset what
// they depend on.
class SieExportTest : public FormatStateTest {
protected:
    void SetUp() override
    {
        FormatStateTest::SetUp();
        // The #GEN line holds the current day, so it must be fixed for a byte-for-byte comparison;
        // this day gives 20261213.
        SetToday(CalendarDate{2026, 12, 13});
        SetUpExample(example.Rec, folder);
        // Errors are only collected here. A test that expects success has to check that the list
        // is empty, or a failed export would go unnoticed until its output is compared.
        callbacks.ReportError = [this](const Exception& error) { errors.push_back(ExportErrorText(error)); };
    }

    void Export() { example.Rec.ExportSie(example.Grid, callbacks); }
    std::string OutputBytes() const { return ReadFileBytes(folder.Path("posteringer.se")); }
    bool OutputExists() const { return std::filesystem::exists(folder.Path("posteringer.se")); }

    TempFolder folder;
    LoadedPostings example{fourPostingLines};
    ExportCallbacks callbacks;
    std::vector<std::string> errors;
};

// Files named "<path>.<anything>.tmp" beside path, as temporary files are.
std::vector<std::string> TemporaryFilesBeside(const std::string& path)
{
    std::vector<std::string> found;
    const std::filesystem::path file(path);
    std::error_code missing;
    // With the error code passed in, a folder that does not exist gives an empty range instead of
    // an exception, so the result is then an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), missing)) {
        const std::string name = entry.path().filename().string();
        // The dot after the file name keeps out files that merely begin with the same letters. A
        // name such as posteringer.se.tmp also matches, because the two tests may share that dot.
        if (name.starts_with(file.filename().string() + ".") && name.ends_with(".tmp"))
            found.push_back(name);
    }
    return found;
}

std::string ReadFileBytes(const std::string& path)
{
    // Binary mode keeps Windows from turning CR LF into LF on reading. A file that cannot be
    // opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(SieExportTest, FourPostingsGiveTheTwentyThreeLinesByteForByte)
{
    Export();
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(example.Rec.Converted);
    EXPECT_EQ(example.Rec.SieFile, folder.Path("posteringer.se"));
    const std::string bytes = OutputBytes();
    // The comparison by line names the first difference; the one by bytes after it also covers the
    // line ends and the tail.
    EXPECT_SIE_LINES(SieFileLines(bytes), twentyThreeLines);
    EXPECT_EQ(bytes, WithCrLf(twentyThreeLines));
    EXPECT_TRUE(TemporaryFilesBeside(folder.Path("posteringer.se")).empty());
}

// The rows are grouped by voucher once per grid: a second export of a changed grid
// groups them again, and one of the same grid gives the same file. Written a voucher a
// chunk, each export after the first puts its vouchers into the room the lines of the one
// before left, a larger voucher into room of its own.
TEST_F(SieExportTest, ExportingAgainFollowsTheGridsChanges)
{
    // Kept so that the second round of the loop can start from the unchanged grid.
    const std::string number = example.Grid.Cells(5, 4);
    // The first setting leaves the division of the work at its defaults; the second asks for two
    // threads and ranges as small as one item, which gives even this small grid several chunks.
    for (const Parallelism parallelism : {Parallelism{}, Parallelism{2, 1}}) {
        SCOPED_TRACE(parallelism.MinItemsPerRange == 1 ? "a voucher a chunk" : "the chunks of the machine");
        const ScopedParallelism scope(parallelism);
        example.Grid.SetCell(5, 4, number);
        Export();
        // A second export of an unchanged grid must write the same file, with nothing left over or
        // doubled from the first.
        Export();
        EXPECT_EQ(OutputBytes(), WithCrLf(twentyThreeLines));
        example.Grid.SetCell(5, 4, "1");  // the first posting of voucher 2 joins voucher 1
        Export();
        EXPECT_TRUE(errors.empty()) << errors.front();
        std::vector<std::string> expected = twentyThreeLines;
        // Index 20 is the first #TRANS line of voucher 2 and 17 the closing brace of voucher 1.
        // Erasing the later index first leaves the earlier one valid, and inserting before the
        // brace makes the line the third posting of voucher 1. It keeps its own date, 20210110.
        const std::string moved = expected[20];
        expected.erase(expected.begin() + 20);
        expected.insert(expected.begin() + 17, moved);
        EXPECT_SIE_LINES(SieFileLines(OutputBytes()), expected);
    }
}

TEST_F(SieExportTest, FourPostingsFromTheLoadedFileGiveTheSameLines)
{
    TALLOXRec rec;
    TStringGrid grid;
    rec.LoadPostingFile(TALLOX_TEST_DATA "/four_postings_with_heading.csv");
    rec.FillGrid(grid);
    SetUpExample(rec, folder);
    // An explicit output path wins over the one derived from PostingFile, so the result gets a
    // name of its own in the temporary folder.
    rec.OutputPath = folder.Path("loaded.se");
    rec.ExportSie(grid, callbacks);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(ReadFileBytes(folder.Path("loaded.se")), WithCrLf(twentyThreeLines));
}

TEST_F(SieExportTest, LeavesDateLayoutYearFirstAndRestoresTheSeparator)
{
    // The record's own separator is a hyphen, so a different character here shows whether the
    // export puts the caller's value back.
    FormatState.DateSepChar = '.';
    Export();
    EXPECT_TRUE(example.Rec.Converted);
    // FormatState is shared by everything that reads dates. The layout stays as the export last
    // set it, and code that runs afterwards must not count on its earlier value.
    EXPECT_EQ(FormatState.DateLayout, "yyyymmdd");
    EXPECT_EQ(FormatState.DateSepChar, '.');
}

struct FiscalYearCase {
    std::string name;
    std::string yearStart;
    std::string yearEnd;
    std::string dateSep;
    std::string rarLine;
};

TEST_F(SieExportTest, FiscalYearLine)
{
    // An empty date is not an error: it is written as two quotes, and blanks are kept between
    // quotes. With a slash as separator 01072020 is read as 01/07/2020 and written as 20200701.
    const std::vector<FiscalYearCase> cases = {
        {"an empty start is an empty field in quotes", "", "31122021", "-", "#RAR\t\t0\t\"\"\t20211231"},
        {"both empty", "", "", "-", "#RAR\t\t0\t\"\"\t\"\""},
        {"a start of blanks is written as it is, in quotes", "  ", "31122021", "-", "#RAR\t\t0\t\"  \"\t20211231"},
        {"any separator character serves", "01072020", "30062021", "/", "#RAR\t\t0\t20200701\t20210630"},
    };
    for (const FiscalYearCase& c : cases) {
        SCOPED_TRACE(c.name);
        example.Rec.YearStart = c.yearStart;
        example.Rec.YearEnd = c.yearEnd;
        example.Rec.DateSep = c.dateSep;
        example.Rec.VoucherCol = -1;
        Export();
        ASSERT_TRUE(errors.empty()) << errors.front();
        // The assertion ends the test before an index past the end is used; the fiscal year is the
        // sixth line, index 5.
        ASSERT_GE(example.Rec.SieLines->Count(), 6);
        EXPECT_EQ((*example.Rec.SieLines)[5], c.rarLine);
    }
}

// Besides the error text a case names the date layout left behind, which tells how far the export
// got before it failed.
struct HeaderErrorCase {
    std::string name;
    std::string yearEnd;
    std::string dateSep;
    std::string errorText;
    std::string dateLayout;
};

TEST_F(SieExportTest, HeaderDateErrorsEndTheExportWithoutAFile)
{
    // The first two cases fail while a date is converted, after the layout was switched to
    // ddmmyyyy. The empty separator is caught before that switch, so dd-mm-yyyy is still in place.
    // With a blank separator the current day is the first date to fail, hence 13 12 2026 in the
    // text and not the end of the year.
    const std::vector<HeaderErrorCase> cases = {
        {"impossible end date", "31022021", "-",
         "EConvertError error raised, with message : '31-02-2021' is not a valid date", "ddmmyyyy"},
        {"a blank separator never matches, so even today fails", "31122021", " ",
         "EConvertError error raised, with message : '13 12 2026' is not a valid date", "ddmmyyyy"},
        {"an empty separator is an error, not a crash", "31122021", "",
         "Exception error raised, with message : Date separator is empty", "dd-mm-yyyy"},
    };
    for (const HeaderErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Exports leave the layout changed, so without this reset a case would start from the
        // state of the one before.
        FormatState = TFormatState{};
        FormatState.DateSepChar = '.';
        errors.clear();
        // A marker value: a failed export must leave the name of the last file written as it was.
        example.Rec.SieFile = "earlier.se";
        example.Rec.YearEnd = c.yearEnd;
        example.Rec.DateSep = c.dateSep;
        Export();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.errorText);
        EXPECT_FALSE(example.Rec.Converted);
        EXPECT_EQ(example.Rec.SieFile, "earlier.se");
        EXPECT_FALSE(OutputExists());
        // The separator is put back on the error path as well, unlike the layout.
        EXPECT_EQ(FormatState.DateSepChar, '.');
        EXPECT_EQ(FormatState.DateLayout, c.dateLayout);
    }
}

TEST_F(SieExportTest, AFailedExportKeepsTheLinesBuiltSoFar)
{
    // February has no 31st, so the conversion of the end date fails while the #RAR line is being
    // made. The five lines before it stay in SieLines, and no half-made sixth line is added.
    example.Rec.YearEnd = "31022021";
    Export();
    EXPECT_SIE_LINES(*example.Rec.SieLines,
                     {"#FLAGGA\t\t0", "#PROGRAM\tTALLOX 1.0", "#FORMAT\t\tPC8", "#GEN\t\t20261213", "#SIETYP\t\t4"});
}

TEST_F(SieExportTest, CompanyLinesQuoteTheirTextsSafely)
{
    // The TAB would split the number into two fields and becomes one blank; the quotes in the name
    // below get a backslash each.
    example.Rec.OrgNumber = "DK 12\t34";
    example.Rec.CompanyName = "Firma \"Nord\" ApS";
    // A tax year of -1 is written as the number it is; the line is not left out.
    example.Rec.TaxYear = -1;
    Export();
    const std::vector<std::string> lines = SieLinesOf(*example.Rec.SieLines);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[6], "#ORGNR\t\t\"DK 12 34\"");
    EXPECT_EQ(lines[7], "#FNAMN\t\t\"Firma \\\"Nord\\\" ApS\"");
    EXPECT_EQ(lines[8], "#TAXAR\t\t-1");
}

// The old file is deleted while the lines are built, whether they are kept or written
// out as they are built.
TEST_F(SieExportTest, OldFileIsDeletedEvenWhenTheExportFails)
{
    example.Rec.YearEnd = "31022021";
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "kept");
        // Written anew in each round, since the export of the round before has deleted it.
        folder.Write("posteringer.se", "old");
        example.Rec.StreamSieLines = streamed;
        Export();
        EXPECT_FALSE(OutputExists());
    }
}

TEST_F(SieExportTest, ReplacesAnOldFile)
{
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "kept");
        // Far longer than the new file, so any tail of the old content that survived would break
        // the byte comparison.
        folder.Write("posteringer.se", std::string(100000, 'x'));
        example.Rec.StreamSieLines = streamed;
        Export();
        EXPECT_EQ(OutputBytes(), WithCrLf(twentyThreeLines));
    }
}

TEST_F(SieExportTest, AFileThatCannotBeCreatedIsReportedAndLeavesNothing)
{
    // The folder is never created, so making the file must fail. The reported text names the
    // target itself and not the name of a temporary file.
    const std::string target = folder.Path("no such folder/poster.se");
    example.Rec.OutputPath = target;
    Export();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "EFCreateError error raised, with message : Cannot create file \"" + target +
                             "\". No such file or directory");
    EXPECT_FALSE(example.Rec.Converted);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(TemporaryFilesBeside(target).empty());
}

TEST_F(SieExportTest, ATargetThatCannotBeReplacedLeavesNoTemporaryFile)
{
    const std::string target = folder.Path("posteringer.se");
    // A folder that is not empty can be neither deleted as a file nor replaced by one, so the
    // export fails at its target.
    std::filesystem::create_directories(target + "/inside");
    Export();
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 tests whether the text begins with this part; the
    // system's own reason after it is left open.
    EXPECT_EQ(errors[0].rfind("EFCreateError error raised, with message : Cannot create file \"" + target + "\". ", 0),
              0u)
        << errors[0];
    EXPECT_FALSE(example.Rec.Converted);
    EXPECT_TRUE(std::filesystem::is_directory(target + "/inside"));
    EXPECT_TRUE(TemporaryFilesBeside(target).empty());
}

// Pipes in a folder, and links that need no privilege to make, are Linux's.
#ifndef _WIN32
TEST_F(SieExportTest, APipeInPlaceOfTheSieFileIsNeitherDeletedNorReplaced)
{
    const std::string target = folder.Path("posteringer.se");
    // Opening a pipe for writing waits until someone reads from it, and nobody does here, so an
    // export that opened the target in the ordinary way would hang instead of reporting an error.
    ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
    Export();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(example.Rec.Converted);
    EXPECT_TRUE(std::filesystem::is_fifo(target));
    EXPECT_TRUE(TemporaryFilesBeside(target).empty());
}

// The temporary file's name cannot be guessed, and it is created, never opened.
TEST_F(SieExportTest, ALinkPlantedBesideTheSieFileIsNotFollowed)
{
    const std::string target = folder.Path("posteringer.se");
    const std::string victim = folder.Write("victim.txt", "keep me");
    // If the export opened this name for writing, the bytes would go through the link and replace
    // the content of victim.txt.
    std::filesystem::create_symlink(victim, target + ".tmp");
    Export();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ReadFileBytes(victim), "keep me");
    EXPECT_TRUE(example.Rec.Converted);
    // The planted link must still be there. TemporaryFilesBeside would list it, as its name has
    // the form of a temporary file, so the link is checked directly.
    EXPECT_TRUE(std::filesystem::is_symlink(target + ".tmp"));
}
#endif

TEST_F(SieExportTest, Pc8CharsetWritesDanishLettersInCodePage437)
{
    // The first export keeps the record's default charset and writes the letters as the bytes they
    // are held in, F8 and E5.
    example.Rec.CompanyName = "S\xF8"
                              "nderg\xE5"
                              "rd";
    Export();
    EXPECT_NE(OutputBytes().find("#FNAMN\t\t\"S\xF8"
                                 "nderg\xE5"
                                 "rd\"\r\n"),
              std::string::npos);
    example.Rec.Charset = SieCharset::Pc8;
    Export();
    const std::string bytes = OutputBytes();
    EXPECT_NE(bytes.find("#FNAMN\t\t\"S\x94nderg\x86rd\"\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("#RAR\t\t0\t20210101\t20211231\r\n"), std::string::npos);
}

TEST_F(SieExportTest, MessageLoopTurnsAfterHeaderAfterAccountsAndBeforeVouchers)
{
    example.Rec.OpeningBalanceLines = std::make_unique<TStringList>();
    example.Rec.OpeningBalanceLines->Add("\"1000\";250,00");
    std::vector<std::int32_t> linesAtTurn;
    // The count is read in the middle of the export, so each number tells which sections were
    // complete at that turn. The last two are equal because the turn before the first voucher
    // comes before any of its lines is added.
    callbacks.ProcessMessages = [&] { linesAtTurn.push_back(example.Rec.SieLines->Count()); };
    Export();
    // 10 header lines, 3 accounts, 1 opening balance, then voucher 0.
    EXPECT_EQ(linesAtTurn, (std::vector<std::int32_t>{10, 13, 14, 14}));
}

TEST_F(SieExportTest, BalancesComeBetweenAccountsAndVouchers)
{
    example.Rec.OpeningBalanceLines = std::make_unique<TStringList>();
    example.Rec.OpeningBalanceLines->Add("\"1000\";250,00");
    // Third field account, fourth amount, tenth type: the quoted R makes this a #RES line with
    // -1250.50.
    example.Rec.BalanceLines = std::make_unique<TStringList>();
    example.Rec.BalanceLines->Add("\"\";\"\";\"3000\";-1.250,50;x;x;x;x;x;\"R\"");
    Export();
    const std::vector<std::string> lines = SieLinesOf(*example.Rec.SieLines);
    // The 23 lines of the example and one for each of the two balances. The assertion also guards
    // the indexes below.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[12], "#KONTO\t3000\t\"Salg\"");
    EXPECT_EQ(lines[13], "#IB\t0\t1000\t250.00");
    EXPECT_EQ(lines[14], "#RES\t0\t3000\t-1250.50");
    EXPECT_EQ(lines[15], "#VER\tA\t1\t20210105\t\"1\"");
}

// A case throws from inside the export, by way of the message callback, and names the text that
// must be reported for it.
struct ThrownCase {
    std::string name;
    std::function<void()> thrower;
    std::string errorText;
};

TEST_F(SieExportTest, AnyErrorIsReportedAndNeverEscapes)
{
    // An int is no std::exception, so the last case reaches only a handler that takes everything;
    // it has no message to pass on and gets a fixed text.
    const std::vector<ThrownCase> cases = {
        {"a standard error keeps its message", [] { throw std::runtime_error("disk full"); },
         "Exception error raised, with message : disk full"},
        {"running out of memory", [] { throw std::bad_alloc(); },
         "Exception error raised, with message : Out of memory"},
        {"something that is no exception", [] { throw 42; }, "Exception error raised, with message : Unknown error"},
    };
    for (const ThrownCase& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        // The first turn comes after the header lines, so the export is already under way when
        // this throws.
        callbacks.ProcessMessages = c.thrower;
        EXPECT_NO_THROW(Export());
        // Exactly one report, although the callback would throw again at each later turn: the
        // export ends at the first error.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.errorText);
        EXPECT_FALSE(example.Rec.Converted);
        EXPECT_FALSE(OutputExists());
    }
}

TEST_F(SieExportTest, WithoutCallbacksAFailureIsQuiet)
{
    example.Rec.YearEnd = "31022021";
    // Called without the callbacks argument, so there is no ReportError to call; Converted is then
    // the only sign of the failure.
    EXPECT_NO_THROW(example.Rec.ExportSie(example.Grid));
    EXPECT_FALSE(example.Rec.Converted);
}

struct OutputPathCase {
    std::string name;
    std::string postingFile;
    std::string outputPath;
    std::string sieFile;
};

TEST(SieOutputPath, ReplacesTheExtensionBesideThePostingsFile)
{
    // Both slashes end a folder name on every platform, and a dot counts as an extension only
    // after the last of them. Just the text after the last dot is replaced, so poster.2021.csv
    // gives poster.2021.se. An explicit OutputPath is taken letter for letter, including its SE in
    // capitals.
    const std::vector<OutputPathCase> cases = {
        {"Windows path", "C:\\Data\\posteringer.csv", "", "C:\\Data\\posteringer.se"},
        {"Windows path without extension", "C:\\Data\\poster", "", "C:\\Data\\poster.se"},
        {"Linux path", "/home/bo/posteringer.csv", "", "/home/bo/posteringer.se"},
        {"no folder", "posteringer.csv", "", "posteringer.se"},
        {"no folder, no extension", "poster", "", "poster.se"},
        {"a dot in the folder is no extension", "/home/bo.dk/poster", "", "/home/bo.dk/poster.se"},
        {"a dot in a Windows folder is no extension", "C:\\bo.dk\\poster", "", "C:\\bo.dk\\poster.se"},
        {"only the last extension goes", "/tmp/poster.2021.csv", "", "/tmp/poster.2021.se"},
        {"a name that is only an extension", "/tmp/.csv", "", "/tmp/.se"},
        {"an explicit output path wins", "/tmp/poster.csv", "/out/firma.SE", "/out/firma.SE"},
    };
    for (const OutputPathCase& c : cases) {
        SCOPED_TRACE(c.name);
        TALLOXRec rec;
        rec.PostingFile = c.postingFile;
        rec.OutputPath = c.outputPath;
        EXPECT_EQ(rec.SieOutputPath(), c.sieFile);
    }
}

struct AccountCase {
    std::string name;
    std::vector<std::string> lines;  // account;name
    // -1 means that no column holds names, and each account is then named by its number.
    std::int32_t nameCol;
    bool headerRow;
    std::vector<std::string> kontoLines;
};

TEST(WriteAccounts, OneLinePerAccountInOrderOfFirstAppearance)
{
    const std::vector<AccountCase> cases = {
        {"the first name of an account wins",
         {"1000;Kasse", "2000;Bank", "1000;Andet"},
         1,
         false,
         {"#KONTO\t1000\t\"Kasse\"", "#KONTO\t2000\t\"Bank\""}},
        {"no name column names accounts by number",
         {"1000;Kasse", "2000;Bank"},
         -1,
         false,
         {"#KONTO\t1000\t\"1000\"", "#KONTO\t2000\t\"2000\""}},
        {"an empty name also falls back to the number", {"1000;"}, 1, false, {"#KONTO\t1000\t\"1000\""}},
        {"the heading line is skipped with HeaderRow",
         {"Konto;Navn", "1000;Kasse"},
         1,
         true,
         {"#KONTO\t1000\t\"Kasse\""}},
        {"without HeaderRow the heading is an account",
         {"Konto;Navn", "1000;Kasse"},
         1,
         false,
         {"#KONTO\tKonto\t\"Navn\"", "#KONTO\t1000\t\"Kasse\""}},
        {"a trailing blank makes another account",
         {"1000;Kasse", "1000 ;Kasse 2"},
         1,
         false,
         {"#KONTO\t1000\t\"Kasse\"", "#KONTO\t1000 \t\"Kasse 2\""}},
        {"blank accounts are skipped", {" ;Ingen", ";Ingen", "1000;Kasse"}, 1, false, {"#KONTO\t1000\t\"Kasse\""}},
        {"a name of blanks is written as blanks", {"1000;  "}, 1, false, {"#KONTO\t1000\t\"  \""}},
        {"names are quoted safely",
         {"1000;Firma \"Nord\"\tApS"},
         1,
         false,
         {"#KONTO\t1000\t\"Firma \\\"Nord\\\" ApS\""}},
        {"accounts recur and total lines pass by, across the ranges rows are looked through in",
         {"1000;Kasse", "I alt;", "2000;Bank", "1000;Andet", " ;", "3000;Varer", "2000;Bank 2", "I alt;", "4000;Salg"},
         1,
         false,
         {"#KONTO\t1000\t\"Kasse\"", "#KONTO\t2000\t\"Bank\"", "#KONTO\t3000\t\"Varer\"", "#KONTO\t4000\t\"Salg\""}},
    };
    // One thread, and ranges down to a row each on three.
    for (const Parallelism parallelism : {Parallelism{1, 0}, Parallelism{3, 1}, Parallelism{3, 2}})
        for (const AccountCase& c : cases) {
            SCOPED_TRACE(c.name + ", " + std::to_string(parallelism.Threads) + " threads");
            // Applies to this round only. With three threads the same account can turn up in
            // different ranges, yet the name from its earliest row must win and the order of first
            // appearance must hold.
            const ScopedParallelism scope(parallelism);
            LoadedPostings postings(c.lines);
            postings.Rec.AccountCol = 0;
            postings.Rec.AccountNameCol = c.nameCol;
            postings.Rec.HeaderRow = c.headerRow;
            // WriteAccounts is called without ExportSie here, so the list it adds to has to exist
            // first.
            postings.Rec.SieLines = std::make_unique<TStringList>();
            postings.Rec.WriteAccounts(postings.Grid);
            EXPECT_SIE_LINES(*postings.Rec.SieLines, c.kontoLines);
        }
}

// More accounts than are held by their bytes, and accounts too long to be, each come
// once, in order of first appearance, however often they recur.
TEST(WriteAccounts, ManyAndLongAccountsComeOnceEach)
{
    std::vector<std::string> lines;
    std::vector<std::string> expected;
    // Adds one row and, if the account is new, its expected line. The linear search keeps the
    // expected list in order of first appearance without relying on any hashing.
    const auto account = [&](const std::string& number) {
        lines.push_back(number + ";Konto " + number);
        const std::string line = "#KONTO\t" + number + "\t\"Konto " + number + "\"";
        if (std::find(expected.begin(), expected.end(), line) == expected.end())
            expected.push_back(line);
    };
    // Gives 1500 short accounts and three long ones. The long numbers share their first nineteen
    // bytes and differ only in the last, so a comparison that stopped early would merge them. The
    // extra short ones are repeats: i = 10 gives 10005 again, first added at i = 5.
    for (int i = 0; i < 1500; ++i) {
        account(std::to_string(10000 + i));
        if (i % 7 == 0)
            account("4000400040004000400" + std::to_string(i % 3));  // nineteen bytes
        if (i % 5 == 0)
            account(std::to_string(10000 + i / 2));
    }
    // One thread first, then three with ranges of at least 700 rows, so that repeats of an account
    // can fall into different ranges.
    for (const Parallelism parallelism : {Parallelism{1, 0}, Parallelism{3, 700}}) {
        SCOPED_TRACE(std::to_string(parallelism.Threads) + " threads");
        const ScopedParallelism scope(parallelism);
        LoadedPostings postings(lines);
        postings.Rec.AccountCol = 0;
        postings.Rec.AccountNameCol = 1;
        postings.Rec.SieLines = std::make_unique<TStringList>();
        postings.Rec.WriteAccounts(postings.Grid);
        EXPECT_EQ(SieLinesOf(*postings.Rec.SieLines), expected);
    }
}

}  // namespace
