// Grid rows named by their line in the postings file, across the lines FillGrid takes out.
#include "engine/file_lines.h"
#include "engine/talloxrec.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The file line of every grid row, from row 1.
std::vector<std::int32_t> FileLinesOfRows(const TALLOXRec& rec, const TStringGrid& grid)
{
    std::vector<std::int32_t> lines;
    for (std::int32_t row = 1; row < grid.RowCount(); ++row)
        lines.push_back(rec.FileLineOfRow(row));
    return lines;
}

TEST(FileLines, RowsAreNamedByTheirLineInTheFile)
{
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::int32_t> lines;
    };
    const Case cases[] = {
        {"nothing taken out", "1000;a;1\r\n2000;b;2\r\n", {1, 2}},
        {"blank lines before, between and after", "\r\n\r\n1000;a;1\r\n;;;\r\n2000;b;2\r\n \r\n", {3, 5}},
        {"a heading line counts", "Konto;Navn\r\n\r\n1000;a;1\r\n", {1, 3}},
        {"every other line blank", "1000;a\n\n2000;b\n\n3000;c\n\n4000;d\n", {1, 3, 5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TALLOXRec rec;
        rec.LoadPostingFile(folder.Write("postings.csv", c.file));
        TStringGrid grid;
        rec.FillGrid(grid);
        EXPECT_EQ(FileLinesOfRows(rec, grid), c.lines);
    }
}

// A refill with another separator may take out more lines of the list already thinned.
TEST(FileLines, LinesTakenOutByARefillKeepTheirPlaces)
{
    TempFolder folder;
    TALLOXRec rec;
    rec.LoadPostingFile(folder.Write("postings.csv", "\r\n1000;a\r\n,,,,,\r\n2000;b\r\n12;34\r\n3000;c\r\n"));
    TStringGrid grid;
    rec.Separator = ';';
    rec.FillGrid(grid);
    EXPECT_EQ(FileLinesOfRows(rec, grid), (std::vector<std::int32_t>{2, 3, 4, 5, 6}));
    rec.Separator = ',';
    rec.FillGrid(grid);
    EXPECT_EQ(FileLinesOfRows(rec, grid), (std::vector<std::int32_t>{2, 4, 5, 6}));
    rec.LoadPostingFile(folder.Write("other.csv", "1000;a\r\n2000;b\r\n"));
    rec.FillGrid(grid);
    EXPECT_EQ(FileLinesOfRows(rec, grid), (std::vector<std::int32_t>{1, 2})) << "a new file starts afresh";
}

TEST(FileLines, LaterDropsAreCountedInTheFilesLines)
{
    FileLines lines;
    lines.Dropped({0, 2});  // file lines 1 and 3 out; the list holds 2, 4, 5, 6, ...
    lines.Dropped({1, 3});  // list lines 1 and 3 held file lines 4 and 6
    EXPECT_EQ(lines.FileLine(0), 2);
    EXPECT_EQ(lines.FileLine(1), 5);
    EXPECT_EQ(lines.FileLine(2), 7);
    EXPECT_EQ(lines.FileLine(3), 8);
    lines.Reset();
    EXPECT_EQ(lines.FileLine(3), 4);
}

}  // namespace
