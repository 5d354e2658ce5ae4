/*
 * Runs FillGrid over posting lines, set directly or loaded from a data file, and reads the cells
 * back from the grid. FillGrid first takes near-empty lines out of the converter's own list,
 * normalizes a whole number in the first field, then cuts each line at Separator with regard to
 * QuoteChar. Line r of the thinned list lands in row r + 1 under an empty caption row, and the
 * grid is one column wider than its widest line. Separator and QuoteChar therefore have to be set
 * before the call, and a refill works on the list as the last fill left it.
 */
#include "engine/talloxrec.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// Sets PostingLines without a file, so a test controls the text, separator and quote character
// exactly. A quote of 0 turns quoting off.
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
    // Separators and blanks do not count as content. ab;c holds three characters and goes, as does
    // " a b ; " with two; abcd holds four and stays.
    TALLOXRec rec = ConverterWithLines(";;;\nab;c\nabcd\n a b ; \n");
    TStringGrid grid;
    rec.FillGrid(grid);
    // The lines leave PostingLines itself, not just the grid, which keeps list lines and grid rows
    // in step.
    ASSERT_EQ(rec.PostingLines->Count(), 1);
    EXPECT_EQ((*rec.PostingLines)[0], "abcd");
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(0, 1), "abcd");
}

TEST(FillGrid, LaysLinesOutBelowAnEmptyCaptionRow)
{
    TALLOXRec rec = ConverterWithLines("abc;def;\n\"x;y\";zzzz\n");
    TStringGrid grid;
    // Leftover columns and rows from an earlier use must not survive the fill.
    grid.SetColCount(9);
    grid.AppendRow({"stale"});
    rec.FillGrid(grid);
    EXPECT_EQ(grid.RowCount(), 3);
    // The widest line, abc;def; with its empty last cell, has three cells, and one spare column
    // follows.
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
    // The sign +, the prefix and leading zeros fall away only if at least three characters remain:
    // -0042 becomes -42, but -05 would leave -5 and stays as written. Hexadecimal digits are kept,
    // not converted: x0100 reads as 256 yet becomes 100, and $00FF would leave just FF, so it
    // stays.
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
    // Normalizing rewrites the line before it is cut. Without the quotes around a;b in the
    // rewritten line, that cell would fall in two and c would move a column to the right.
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
    // SplitLine treats an unclosed quote the same way: "abc gives ab.
    EXPECT_EQ(grid.Cells(0, 1), "ab");
}

TEST(FillGrid, EmptyFileGivesOneCell)
{
    TALLOXRec rec = ConverterWithLines("");
    TStringGrid grid;
    rec.FillGrid(grid);
    // With no lines only the caption row is left, and a widest line of no cells plus the spare
    // column gives one column.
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
    // The heading is an ordinary line here: caption row, heading and four postings make six rows.
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.ColCount(), 7);
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the \xF8 escape. The cell holds the file's single byte for the letter, not UTF-8.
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
    // Cut at commas the line gives a, b;c and d: three cells and the spare column.
    EXPECT_EQ(grid.ColCount(), 4);
}

// Every line's cells in the grid's row below the caption row, and the grid's width.
void ExpectRows(const TStringGrid& grid, const std::vector<std::vector<std::string>>& rows)
{
    std::size_t widest = 0;
    for (const auto& cells : rows)
        widest = std::max(widest, cells.size());
    // A wrong row count ends the helper here, before the loops read rows the grid does not have.
    ASSERT_EQ(grid.RowCount(), static_cast<std::int32_t>(rows.size()) + 1);
    EXPECT_EQ(grid.ColCount(), static_cast<std::int32_t>(widest) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c <= widest; ++c) {
            SCOPED_TRACE("row " + std::to_string(r) + ", cell " + std::to_string(c));
            EXPECT_EQ(grid.CellView(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r) + 1),
                      c < rows[r].size() ? rows[r][c] : "");
        }
}

// Lines without a quote character are cut by one scan for their separators, the others
// by SplitCells: both read alike.
TEST(FillGrid, LinesWithAndWithoutQuotesReadAlike)
{
    // Long enough that the cell after it starts at an offset beyond what 16 bits can hold.
    const std::string longCell(70000, 'l');
    struct Case {
        const char* name;
        std::string line;
        char separator;
        char quote;
        std::vector<std::string> cells;
    };
    // Every line has at least four characters of content, so none is taken out as near empty
    // before it is cut.
    const std::vector<Case> cases = {
        {"no quote", "6800;Kontor;02-01-2021;-2.844,38", ';', '"', {"6800", "Kontor", "02-01-2021", "-2.844,38"}},
        {"a quoted cell", "6800;\"Kontor; leje\";1", ';', '"', {"6800", "Kontor; leje", "1"}},
        {"empty cells", "6800;;;x;;y", ';', '"', {"6800", "", "", "x", "", "y"}},
        {"a separator at the line's end", "6800;abcd;", ';', '"', {"6800", "abcd", ""}},
        {"separators only after the first cell", "abcd;;;;", ';', '"', {"abcd", "", "", "", ""}},
        {"no separator", "abcdefghijklmnopqrstu", ';', '"', {"abcdefghijklmnopqrstu"}},
        {"a row longer than 65,535 bytes", "6800;" + longCell + ";end", ';', '"', {"6800", longCell, "end"}},
        {"a quoted row longer than 65,535 bytes", "6800;\"" + longCell + "\";end", ';', '"', {"6800", longCell, "end"}},
        {"tab separator", "6800\tKontor;leje\t\t2", '\t', '"', {"6800", "Kontor;leje", "", "2"}},
        {"tab separator and a quote", "\"a\tb\"\tcdef", '\t', '"', {"a\tb", "cdef"}},
        {"no quoting: a quote character is text", "ab\"c;\"d\"", ';', 0, {"ab\"c", "\"d\""}},
        {"another quote character", "ab\"c;'d;e'", ';', '\'', {"ab\"c", "d;e"}},
        {"a date first is no whole number", "02-01-2021;Husleje", ';', '"', {"02-01-2021", "Husleje"}},
        {"a whole number with leading zeros is normalized", "0006800;Husleje;x", ';', '"', {"6800", "Husleje", "x"}},
        {"a whole number after a blank is normalized", " 6800;Husleje", ';', '"', {"6800", "Husleje"}},
        {"a first field of digits and letters", "6800a;Husleje", ';', '"', {"6800a", "Husleje"}},
        {"the field ends at the first \";\", not at the separator", "00012,ab;cd", ',', '"', {"00012", "ab;cd"}},
        {"a field up to the first \";\" is normalized", "000123;x,ab", ',', '"', {"123;x", "ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TALLOXRec rec = ConverterWithLines(c.line + "\n", c.separator, c.quote);
        TStringGrid grid;
        rec.FillGrid(grid);
        ExpectRows(grid, {c.cells});
    }
}

// The scan reads the line 16 bytes at a time and its last bytes once more from its end:
// lines of every length up to 50, each with separators at the start, at the end and
// around the 16-byte steps, read as SplitLine cuts them.
TEST(FillGrid, ASeparatorAnywhereInALineOfAnyLengthEndsACell)
{
    for (std::size_t length = 4; length <= 50; ++length)
        for (std::size_t every = 1; every <= 17; every += 4) {
            std::string line(length, 'x');
            // With length 20 and every 5, separators go to 4, 9, 14 and 19, and also to 15 and 16
            // on either side of the 16-byte step. The line becomes 1abc;xxxx;xxxx;;;xx; and has
            // seven cells, three of them empty.
            for (std::size_t at = 0; at < length; ++at)
                if (at % every == every - 1 || at + 1 == length || at == 15 || at == 16)
                    line[at] = ';';
            // Four characters of content keep the line from being dropped, and 1abc is no whole
            // number, so normalizing leaves it alone. Separators placed in the first four
            // positions are overwritten.
            line.replace(0, 4, "1abc");  // content, a first field that stays
            SCOPED_TRACE(line);
            // The second line differs only by a quote character at its end, which sends it through
            // SplitCells instead of the scan.
            TALLOXRec rec = ConverterWithLines(line + "\n" + line + "\"\n");
            TStringGrid grid;
            rec.FillGrid(grid);
            std::vector<std::vector<std::string>> rows = {rec.SplitLine(line), rec.SplitLine(line + "\"")};
            ExpectRows(grid, rows);
        }
}

// Lines joined from another list lie outside the text the grid refers to: they are copied.
TEST(FillGrid, LinesOfAJoinedListReadAsTheFirstOnes)
{
    TALLOXRec rec = ConverterWithLines("6800;abc;\n1;\"q\";r\n");
    TStringList more;
    more.SetText("7000;def;;g\n2;\"s\";t\n");
    rec.PostingLines->AppendList(std::move(more));
    TStringGrid grid;
    rec.FillGrid(grid);
    ExpectRows(grid, {{"6800", "abc", ""}, {"1", "q", "r"}, {"7000", "def", "", "g"}, {"2", "s", "t"}});
    // Only cell text is counted, without separators and quotes: 6800 and abc make 7, 7000, def and
    // g make 8, and each quoted line makes 3.
    EXPECT_EQ(grid.TextBytes(), 7u + 3u + 8u + 3u);
}

}  // namespace
