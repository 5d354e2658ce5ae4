/*
 * Checks how TALLOXRec takes in postings, balances and opening balances from files. A load settles
 * the encoding, turns the text into Windows-1252 lines, and records the path, the encoding and the
 * number of replaced characters; a posting load also guesses the separator and leaves out a
 * report's title lines. The encoding tests read stored files, while others write their own in a
 * TempFolder or fill PostingLines directly. A missing file is passed over without an error, but a
 * path that exists and cannot be read throws.
 */
#include "engine/talloxrec.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lists are null until a loader has run, so they must not be read before that. The account and
// voucher roles start on column 0, the first column, and not as missing; it takes ClearRoles to
// make them missing.
TEST(CsvLoading, NewConverterHasNoListsAndSpecStartValues)
{
    const TALLOXRec rec;
    EXPECT_EQ(rec.PostingLines, nullptr);
    EXPECT_EQ(rec.SieLines, nullptr);
    EXPECT_EQ(rec.BalanceLines, nullptr);
    EXPECT_EQ(rec.OpeningBalanceLines, nullptr);
    EXPECT_EQ(rec.Separator, 0);
    EXPECT_EQ(rec.AccountCol, 0);
    EXPECT_EQ(rec.VoucherCol, 0);
    EXPECT_FALSE(rec.PostingsLoaded);
}

TEST(CsvLoading, LoadPostingFileReadsLinesAndGuessesTheSeparator)
{
    TALLOXRec rec;
    // Set beforehand to show that a load clears the layout left from an earlier file.
    rec.DateFormat = "dd-mm-yyyy";
    const std::string path = TALLOX_TEST_DATA "/tab_separated.csv";
    rec.LoadPostingFile(path);
    ASSERT_NE(rec.PostingLines, nullptr);
    EXPECT_EQ(rec.PostingLines->Count(), 4);
    EXPECT_EQ((*rec.PostingLines)[1], "1\t2\t3\t4");
    EXPECT_TRUE(rec.PostingsLoaded);
    EXPECT_EQ(rec.Separator, '\t');
    EXPECT_EQ(rec.PostingFile, path);
    EXPECT_EQ(rec.DateFormat, "");
}

// The failed load raises nothing and keeps the lines, path and separator together as a set from
// the first file, so a caller gets no exception to tell that the second was not read.
TEST(CsvLoading, AMissingSecondFileLeavesTheFirstInPlace)
{
    TALLOXRec rec;
    const std::string path = TALLOX_TEST_DATA "/tab_separated.csv";
    rec.LoadPostingFile(path);
    rec.LoadPostingFile(TALLOX_TEST_DATA "/no_such_file.csv");
    EXPECT_EQ(rec.PostingLines->Count(), 4);
    EXPECT_EQ(rec.PostingFile, path);
    EXPECT_EQ(rec.Separator, '\t');
}

// The lists exist after a failed load, so Count() can be called on them, and the Loaded flags tell
// this kind of empty list from a file that was read.
TEST(CsvLoading, AMissingFileCreatesAnEmptyListAndSetsNothing)
{
    TALLOXRec rec;
    rec.LoadPostingFile(TALLOX_TEST_DATA "/no_such_file.csv");
    rec.LoadBalanceFile(TALLOX_TEST_DATA "/no_such_file.csv");
    rec.LoadOpeningBalanceFile(TALLOX_TEST_DATA "/no_such_file.csv");
    ASSERT_NE(rec.PostingLines, nullptr);
    ASSERT_NE(rec.BalanceLines, nullptr);
    ASSERT_NE(rec.OpeningBalanceLines, nullptr);
    EXPECT_EQ(rec.PostingLines->Count(), 0);
    EXPECT_FALSE(rec.PostingsLoaded);
    EXPECT_FALSE(rec.BalancesLoaded);
    EXPECT_FALSE(rec.OpeningBalancesLoaded);
    EXPECT_EQ(rec.Separator, 0);
}

TEST(CsvLoading, BalanceLoadersRecordTheirFile)
{
    TempFolder folder;
    // A line end closes a line and starts no new one: the two CRLF lines count as 2 and the single
    // LF line as 1.
    const std::string saldo = folder.Write("saldo.csv", "a\r\nb\r\n");
    const std::string ib = folder.Write("ib.csv", "c\n");
    TALLOXRec rec;
    rec.LoadBalanceFile(saldo);
    rec.LoadOpeningBalanceFile(ib);
    EXPECT_EQ(rec.BalanceLines->Count(), 2);
    EXPECT_TRUE(rec.BalancesLoaded);
    EXPECT_EQ(rec.BalanceFile, saldo);
    EXPECT_EQ(rec.OpeningBalanceLines->Count(), 1);
    EXPECT_TRUE(rec.OpeningBalancesLoaded);
    EXPECT_EQ(rec.OpeningBalanceFile, ib);
}

TEST(CsvLoading, AFileThatExistsButCannotBeReadFails)
{
    TempFolder folder;
    TALLOXRec rec;
    // The folder's own path exists but holds no text to read, and unlike a missing path it throws.
    EXPECT_THROW(rec.LoadPostingFile(folder.Root().string()), EFOpenError);
}

// In the four-line texts the second and third lines are compared, and h and x are only filler. A
// separator is chosen when both lines hold it equally often and at least three times: 3 and 3
// commas give a comma, 2 and 2 are too few, and 3 against 4 differ, so the semicolon is the
// fallback. Where semicolons and commas both occur three times, the semicolon wins by being tried
// first. Quotes are not interpreted: "a,b",c,d counts as three commas.
TEST(CsvLoading, DetectSeparatorComparesTheSecondAndMiddleLines)
{
    struct Case {
        const char* name;
        std::string text;
        char expected;
    };
    const Case cases[] = {
        {"two lines always give a semicolon", "h\na,b,c,d\n", ';'},
        {"three commas in both", "h\na,b,c,d\n1,2,3,4\nx", ','},
        {"two commas are too few", "h\na,b,c\n1,2,3\nx", ';'},
        {"semicolon is tried first", "h\na;b;c;d,e,f,g\n1;2;3;4,5,6,7\nx", ';'},
        {"colons", "h\na:b:c:d\n1:2:3:4\nx", ':'},
        {"tabs", "h\na\tb\tc\td\n1\t2\t3\t4\nx", '\t'},
        {"counts must be equal", "h\na,b,c,d\n1,2,3,4,5\nx", ';'},
        {"quoted separators count too", "h\n\"a,b\",c,d\n1,2,3,4\nx", ','},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TALLOXRec rec;
        // The list is put in place by hand, since a new converter has none and this test loads no
        // file.
        rec.PostingLines = std::make_unique<TStringList>();
        rec.PostingLines->SetText(c.text);
        EXPECT_EQ(rec.DetectSeparator(), c.expected);
    }
}

const std::string kEncodings = TALLOX_TEST_DATA "/encodings/";

// The replaced field counts characters over the whole file, so it can be above the number of
// question marks in secondLine. That field only points at its text, and the string behind it must
// outlive the cases.
struct EncodingCase {
    const char* file;
    TextEncoding encoding;
    std::size_t replaced;
    const char* secondLine;
};

TEST(CsvLoading, EachLoaderRecordsTheEncodingItFoundAndTheReplacedCharacters)
{
    // The expected line is in Windows-1252 whatever encoding the file has: \xC6 and \xF8 are
    // Danish letters and \x80 is the euro sign. One expected text thus serves UTF-8 and both
    // UTF-16 byte orders, with or without a byte order mark, and a mark must leave no trace in the
    // first line.
    const std::string kasse = "1000;Kasse \xC6r\xF8;05-01-2021;-500,00;Husleje januar \x80 500;1";
    const std::vector<EncodingCase> cases = {
        {"danish_letters_and_euro_windows1252.csv", TextEncoding::Windows1252, 0, kasse.c_str()},
        {"danish_letters_and_euro_utf8.csv", TextEncoding::Utf8, 0, kasse.c_str()},
        {"danish_letters_and_euro_utf8_with_bom.csv", TextEncoding::Utf8WithBom, 0, kasse.c_str()},
        {"danish_letters_and_euro_utf16le_with_bom.csv", TextEncoding::Utf16LE, 0, kasse.c_str()},
        {"danish_letters_and_euro_utf16be_with_bom.csv", TextEncoding::Utf16BE, 0, kasse.c_str()},
        {"danish_letters_and_euro_utf16le_without_bom.csv", TextEncoding::Utf16LE, 0, kasse.c_str()},
        {"danish_letters_and_euro_utf16be_without_bom.csv", TextEncoding::Utf16BE, 0, kasse.c_str()},
        {"utf8_letters_outside_the_code_page.csv", TextEncoding::Utf8, 2, kasse.c_str()},
        {"utf8_mark_then_broken_sequences.csv", TextEncoding::Utf8WithBom, 3,
         "1000;Kasse \xC6r\xF8;05-01-2021;-500,00;Husleje ? jan?uar ? \x80 500;1"},
        {"utf16le_lone_surrogate.csv", TextEncoding::Utf16LE, 2,
         "1000;Ka?se \xC6r\xF8;05-01-2021;-500,00;Husleje januar \x80 500;1"},
        {"utf16le_cut_to_an_odd_length.csv", TextEncoding::Utf16LE, 1, kasse.c_str()},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.file);
        TALLOXRec rec;
        rec.LoadPostingFile(kEncodings + c.file);
        rec.LoadBalanceFile(kEncodings + c.file);
        rec.LoadOpeningBalanceFile(kEncodings + c.file);
        EXPECT_EQ(rec.PostingEncoding, c.encoding);
        EXPECT_EQ(rec.PostingReplacedChars, c.replaced);
        EXPECT_EQ(rec.BalanceEncoding, c.encoding);
        EXPECT_EQ(rec.BalanceReplacedChars, c.replaced);
        EXPECT_EQ(rec.OpeningBalanceEncoding, c.encoding);
        EXPECT_EQ(rec.OpeningBalanceReplacedChars, c.replaced);
        ASSERT_EQ(rec.PostingLines->Count(), 5);
        EXPECT_EQ((*rec.PostingLines)[0], "Konto;Navn;Dato;Bel\xF8"
                                          "b;Tekst;Bilag");
        EXPECT_EQ((*rec.PostingLines)[1], c.secondLine);
        // Comparing whole texts shows that the three loaders decode alike, so the exact lines need
        // checking for the postings only.
        EXPECT_EQ(rec.BalanceLines->Text(), rec.PostingLines->Text());
        EXPECT_EQ(rec.OpeningBalanceLines->Text(), rec.PostingLines->Text());
        EXPECT_EQ(rec.Separator, ';');
    }
}

// The odd byte left at the end is half a UTF-16 unit. It is not dropped but becomes one question
// mark after the last cell, 2, which accounts for the one replaced character counted for this file
// above.
TEST(CsvLoading, ACutUtf16FileEndsInAQuestionMark)
{
    TALLOXRec rec;
    rec.LoadPostingFile(kEncodings + "utf16le_cut_to_an_odd_length.csv");
    ASSERT_EQ(rec.PostingLines->Count(), 5);
    EXPECT_EQ((*rec.PostingLines)[4], "3000;Salg \xC6"
                                      "ble;10-01-2021;-1.250,50;Salg \x80 i \xC5lborg;2?");
}

// Plain ASCII is also valid UTF-8, so recognition has to take in the last line before it can rule
// UTF-8 out. The raw list, loaded without the converter, gives the bytes to compare with.
TEST(CsvLoading, AWindows1252FileValidAsUtf8OnlyInItsAsciiIsReadByteForByte)
{
    const std::string path = kEncodings + "windows1252_ascii_until_the_last_line.csv";
    TALLOXRec rec;
    rec.LoadPostingFile(path);
    EXPECT_EQ(rec.PostingEncoding, TextEncoding::Windows1252);
    EXPECT_EQ(rec.PostingReplacedChars, 0u);
    TStringList raw;
    raw.LoadFromFile(path);
    EXPECT_EQ(rec.PostingLines->Text(), raw.Text());
}

TEST(CsvLoading, AGivenEncodingOverridesRecognitionForEveryLoader)
{
    TALLOXRec rec;
    // Must be set before loading, and holds for later loads too. As the bytes are then taken as
    // Windows-1252, the UTF-8 mark stays in the first cell as three characters and the two bytes
    // of one letter stay two.
    rec.InputEncoding = TextEncoding::Windows1252;
    const std::string path = kEncodings + "danish_letters_and_euro_utf8_with_bom.csv";
    rec.LoadPostingFile(path);
    rec.LoadBalanceFile(path);
    EXPECT_EQ(rec.PostingEncoding, TextEncoding::Windows1252);
    EXPECT_EQ(rec.BalanceEncoding, TextEncoding::Windows1252);
    EXPECT_EQ((*rec.PostingLines)[0], "\xEF\xBB\xBFKonto;Navn;Dato;Bel\xC3\xB8"
                                      "b;Tekst;Bilag");
    EXPECT_EQ((*rec.BalanceLines)[0], (*rec.PostingLines)[0]);
}

}  // namespace

// A report's lines above its heading are no postings: they are not loaded, the sep line
// gives the separator, and line numbers still count from the file's first line.
TEST(CsvLoading, AReportsTitleLinesAreLeftOutAndLinesStillCountFromTheFirst)
{
    TempFolder folder;
    // Six lines in the file: the sep line, the title and the blank line make the 3 dropped, and
    // the heading with two postings make the 3 kept.
    const std::string path = folder.Write("rapport.csv", "sep=,\r\nRapport,Posteringer\r\n\r\n"
                                                         "Dato,Konto,Bel\xF8"
                                                         "b\r\n"
                                                         "05-01-2024,1000,5\r\n06-01-2024,2000,-5\r\n");
    TALLOXRec rec;
    rec.LoadPostingFile(path);
    EXPECT_EQ(rec.Separator, ',');
    EXPECT_EQ(rec.ReportLinesDropped, 3);
    ASSERT_EQ(rec.PostingLines->Count(), 3);
    EXPECT_EQ((*rec.PostingLines)[0], "Dato,Konto,Bel\xF8"
                                      "b");
    TStringGrid grid;
    rec.FillGrid(grid);
    // Grid row 1 holds the first kept line, so the file line is the row plus the lines dropped: 1
    // + 3 = 4 and 3 + 3 = 6.
    EXPECT_EQ(rec.FileLineOfRow(1), 4);
    EXPECT_EQ(rec.FileLineOfRow(3), 6);

    // The same converter is used again on purpose: a count of 3 left from the report would shift
    // the line numbers of this file.
    rec.LoadPostingFile(folder.Write("plain.csv", "1000;Kasse;5\r\n2000;Bank;-5\r\n"));
    EXPECT_EQ(rec.ReportLinesDropped, 0) << "a file without a report's head loads as it is";
    EXPECT_EQ(rec.PostingLines->Count(), 2);
}
