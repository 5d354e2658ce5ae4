#include "engine/talloxrec.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_THROW(rec.LoadPostingFile(folder.Root().string()), EFOpenError);
}

TEST(CsvLoading, DetectSeparatorComparesTheSecondAndMiddleLines)
{
    struct Case { const char* name; std::string text; char expected; };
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
        rec.PostingLines = std::make_unique<TStringList>();
        rec.PostingLines->SetText(c.text);
        EXPECT_EQ(rec.DetectSeparator(), c.expected);
    }
}

}  // namespace
