#include "engine/talloxrec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TALLOXRec ConverterWithLines(const std::string& text, char separator = ';', char quote = '"')
{
    TALLOXRec rec;
    rec.PostingLines = std::make_unique<TStringList>();
    rec.PostingLines->SetText(text);
    rec.Separator = separator;
    rec.QuoteChar = quote;
    return rec;
}

TEST(FillGrid, DeletesNearEmptyLinesForGood)
{
    TALLOXRec rec = ConverterWithLines(";;;\nab;c\nabcd\n a b ; \n");
    TStringGrid grid;
    rec.FillGrid(grid);
    ASSERT_EQ(rec.PostingLines->Count(), 1);
    EXPECT_EQ((*rec.PostingLines)[0], "abcd");
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(0, 1), "abcd");
}

TEST(FillGrid, LaysLinesOutBelowAnEmptyCaptionRow)
{
    TALLOXRec rec = ConverterWithLines("abc;def;\n\"x;y\";zzzz\n");
    TStringGrid grid;
    grid.SetColCount(9);
    grid.AppendRow({"stale"});
    rec.FillGrid(grid);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(rec.ColumnCount, 4);
    EXPECT_EQ(grid.Cells(0, 0), "");
    EXPECT_EQ(grid.Cells(0, 1), "abc");
    EXPECT_EQ(grid.Cells(1, 1), "def");
    EXPECT_EQ(grid.Cells(2, 1), "");
    EXPECT_EQ(grid.Cells(0, 2), "x;y");
    EXPECT_EQ(grid.Cells(1, 2), "zzzz");
    EXPECT_EQ(grid.Cells(3, 2), "");
}

TEST(FillGrid, NormalizesAWholeNumberFirstField)
{
    struct Case {
        const char* name;
        std::string line;
        char separator;
        std::string firstCell;
    };
    const std::vector<Case> cases = {
        {"leading zeros", "000123;Husleje", ';', "123"},
        {"leading blank and zero", " 0123;Husleje", ';', "123"},
        {"plus sign", "+500;Husleje", ';', "500"},
        {"minus with zeros", "-0042;Husleje", ';', "-42"},
        {"a result of two characters stays as written", "012;Husleje", ';', "012"},
        {"two digits after a plus sign stay", "+12;Husleje", ';', "+12"},
        {"two digits after a blank stay", " 12;Husleje", ';', " 12"},
        {"negative of two characters stays", "-05;Husleje", ';', "-05"},
        {"decimal amount is no whole number", "12,50;Husleje", ';', "12,50"},
        {"no semicolon in the joined line", "000123,Husleje", ',', "000123"},
        {"quoted whole number", "\"000123\";Husleje", ';', "123"},
        {"hexadecimal", "$00FF;Husleje", ';', "$00FF"},
        {"hexadecimal of three kept digits", "x0100;Husleje", ';', "100"},
        {"quoted later cell is rejoined unquoted", "000123;\"Husleje\"", ';', "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TALLOXRec rec = ConverterWithLines(c.line, c.separator);
        TStringGrid grid;
        rec.FillGrid(grid);
        EXPECT_EQ(grid.Cells(0, 1), c.firstCell);
        EXPECT_EQ(grid.Cells(1, 1), "Husleje");
    }
}

TEST(FillGrid, AQuotedSeparatorAfterTheFirstFieldSurvivesNormalizing)
{
    TALLOXRec rec = ConverterWithLines("000123;\"a;b\";c");
    TStringGrid grid;
    rec.FillGrid(grid);
    EXPECT_EQ(grid.Cells(0, 1), "123");
    EXPECT_EQ(grid.Cells(1, 1), "a;b");
    EXPECT_EQ(grid.Cells(2, 1), "c");
}

TEST(FillGrid, AnUnclosedQuotedFirstCellLosesItsLastCharacter)
{
    TALLOXRec rec;
    rec.LoadPostingFile(TALLOX_TEST_DATA "/unclosed_quote_first_cell.csv");
    rec.QuoteChar = '"';
    TStringGrid grid;
    rec.FillGrid(grid);
    EXPECT_EQ(grid.Cells(0, 1), "ab");
}

TEST(FillGrid, EmptyFileGivesOneCell)
{
    TALLOXRec rec = ConverterWithLines("");
    TStringGrid grid;
    rec.FillGrid(grid);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(rec.ColumnCount, 1);
}

TEST(FillGrid, ReadsTheFourPostingExample)
{
    TALLOXRec rec;
    rec.LoadPostingFile(TALLOX_TEST_DATA "/four_postings_with_heading.csv");
    rec.QuoteChar = '"';
    TStringGrid grid;
    rec.FillGrid(grid);
    EXPECT_EQ(rec.Separator, ';');
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.ColCount(), 7);
    EXPECT_EQ(grid.Cells(3, 1), "Bel\xF8"
                                "b");
    EXPECT_EQ(grid.Cells(3, 4), "1.250,50");
    EXPECT_EQ(grid.Cells(5, 5), "2");
}

TEST(FillGrid, RefillingUsesTheCurrentSeparator)
{
    TALLOXRec rec = ConverterWithLines("a,b;c,d\n");
    TStringGrid grid;
    rec.FillGrid(grid);
    EXPECT_EQ(grid.Cells(1, 1), "c,d");
    rec.Separator = ',';
    rec.FillGrid(grid);
    EXPECT_EQ(grid.Cells(1, 1), "b;c");
    EXPECT_EQ(grid.ColCount(), 4);
}

}  // namespace
