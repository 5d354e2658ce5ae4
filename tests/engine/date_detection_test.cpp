/*
 * Checks how a date layout is worked out from one cell, and how the first usable year is found in
 * the date column. DetectDateFormat records the layout in the converter and hands back a form to
 * show; FirstDataYear goes down the grid until a cell reads as a date. Both work through the
 * shared FormatState and can leave its DateLayout changed, which affects how later cells are read.
 * The tests therefore set that state where it matters and check what is left in it.
 */
#include "engine/format_state.h"
#include "engine/format_state_fixture.h"
#include "engine/loaded_postings.h"
#include "engine/talloxrec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DetectDateFormatTest = FormatStateTest;
using FirstDataYearTest = FormatStateTest;

struct RecognisedCase {
    std::string name;
    std::string text;
    std::string separator;
    std::string dateFormat;
    std::string shownFormat;
};

// The converter keeps the layout with yyyy, while the caller and FormatState get the year as four
// \xE5, the Danish letter for it. A first part of two digits is taken as a day as long as it can
// be one: 24-01-05 is day first, but 32-01-05 is year first because no month has 32 days.
TEST_F(DetectDateFormatTest, RecognisedLayoutIsRecordedAndShownWithAa)
{
    const std::vector<RecognisedCase> cases = {
        {"day first with dots", "05.10.2001", ".", "dd.mm.yyyy", "dd.mm.\xE5\xE5\xE5\xE5"},
        {"year first with slashes", "2021/01/05", "/", "yyyy/mm/dd", "\xE5\xE5\xE5\xE5/mm/dd"},
        {"a two-digit first part is read day first", "05-01-24", "-", "dd-mm-yyyy", "dd-mm-\xE5\xE5\xE5\xE5"},
        {"a one-digit day and month", "5-1-2024", "-", "dd-mm-yyyy", "dd-mm-\xE5\xE5\xE5\xE5"},
        {"a two-digit first part is a day even where it could be a year", "24-01-05", "-", "dd-mm-yyyy",
         "dd-mm-\xE5\xE5\xE5\xE5"},
        {"a 32 before the month can only be a year", "32-01-05", "-", "yyyy-mm-dd", "\xE5\xE5\xE5\xE5-mm-dd"},
        {"a four-digit first part is read year first", "2024-01-05", "-", "yyyy-mm-dd", "\xE5\xE5\xE5\xE5-mm-dd"},
        {"blanks at the ends and quotes are removed", " \"05.10.2001\" ", ".", "dd.mm.yyyy", "dd.mm.\xE5\xE5\xE5\xE5"},
        {"one blank between the parts", "05 10 2001", " ", "dd mm yyyy", "dd mm \xE5\xE5\xE5\xE5"},
    };
    for (const RecognisedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TALLOXRec rec;
        // Both start with other values, so the test shows they are overwritten and not merely left
        // as they were.
        std::string sep = "x";
        std::string shown = "old";
        rec.DetectDateFormat(c.text, sep, shown);
        EXPECT_EQ(sep, c.separator);
        EXPECT_EQ(rec.DateSep, c.separator);
        EXPECT_EQ(rec.DateFormat, c.dateFormat);
        EXPECT_EQ(shown, c.shownFormat);
        EXPECT_EQ(FormatState.DateLayout, c.shownFormat);
    }
}

struct UnrecognisedCase {
    std::string name;
    char dateSepChar;
    std::string text;
    std::string layoutAfter;
};

// Which layout is left depends on how far the attempt got. Text without three parts, such as
// "Dato" or "2021", leaves dd-mm-yyyy. Text with three parts that give no date, such as
// 31.02.2001, leaves dd-mm-yy.
TEST_F(DetectDateFormatTest, UnrecognisedTextChangesNothingButTheLayoutTried)
{
    const std::vector<UnrecognisedCase> cases = {
        {"a heading", '-', "Dato", "dd-mm-yyyy"},
        {"a lone year", '-', "2021", "dd-mm-yyyy"},
        {"empty text", '-', "", "dd-mm-yyyy"},
        {"three parts but no date", '-', "31.02.2001", "dd-mm-yy"},
        {"two blanks leave an empty part", '-', "05  10 2001", "dd-mm-yy"},
        {"a dot date separator never reads", '.', "05.10.2001", "dd-mm-yy"},
    };
    const std::string earlierFormat = "earlier";
    const std::string earlierSep = "/";
    for (const UnrecognisedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is made new for each case because the case before leaves its layout behind.
        // The separator is set after this, or the reset would undo it.
        FormatState = TFormatState{};
        FormatState.DateSepChar = c.dateSepChar;
        TALLOXRec rec;
        rec.DateFormat = earlierFormat;
        rec.DateSep = earlierSep;
        std::string sep = "x";
        std::string shown = "old";
        rec.DetectDateFormat(c.text, sep, shown);
        EXPECT_EQ(sep, "x");
        // The two outputs differ on failure: the shown layout is emptied, while the separator
        // keeps the caller's value.
        EXPECT_EQ(shown, "");
        EXPECT_EQ(rec.DateFormat, earlierFormat);
        EXPECT_EQ(rec.DateSep, earlierSep);
        EXPECT_EQ(FormatState.DateLayout, c.layoutAfter);
    }
}

// Puts each cell between an account and a text, so that it lands in column 1 of a
// semicolon-separated line.
std::vector<std::string> LinesWithDates(const std::vector<std::string>& cells)
{
    std::vector<std::string> lines;
    for (const std::string& cell : cells)
        lines.push_back("1000;" + cell + ";Husleje");
    return lines;
}

// Postings whose column 1, the date column, holds the given cells.
struct DateColumn : LoadedPostings {
    explicit DateColumn(const std::vector<std::string>& cells) : LoadedPostings(LinesWithDates(cells))
    {
        // Set by hand after the base has loaded the lines, so these tests do not depend on the
        // detection of roles.
        Rec.DateCol = 1;
    }
};

TEST_F(FirstDataYearTest, HeadingCellIsPassedOver)
{
    DateColumn postings({"Dato", "05-10-2021"});
    EXPECT_EQ(postings.Rec.FirstDataYear(postings.Grid), 2021);
}

TEST_F(FirstDataYearTest, DotsSlashesAndBlanksReadAsDashes)
{
    // The last cell also has blanks at its ends; they must go before the inner blanks are read as
    // dashes, or the text would start with a separator.
    const std::vector<std::string> cells = {"05.10.2021", "05/10/2021", " 05 10 2021 "};
    for (const std::string& cell : cells) {
        SCOPED_TRACE(cell);
        DateColumn postings({cell});
        EXPECT_EQ(postings.Rec.FirstDataYear(postings.Grid), 2021);
    }
}

TEST_F(FirstDataYearTest, YearFrom2100OnGivesTheCurrentYear)
{
    // Today is fixed so that the fallback year, 2026, does not depend on the day the test runs.
    SetToday(CalendarDate{2026, 12, 13});
    DateColumn postings({"05-10-2100"});
    EXPECT_EQ(postings.Rec.FirstDataYear(postings.Grid), 2026);
}

// Zero means that no year was found. The first two have a readable date and fail only for the
// missing column or the unset flag; the third has cells that are no dates.
TEST_F(FirstDataYearTest, NoYearWithoutDateColumnPostingsOrDates)
{
    DateColumn noColumn({"05-10-2021"});
    noColumn.Rec.DateCol = -1;
    EXPECT_EQ(noColumn.Rec.FirstDataYear(noColumn.Grid), 0);

    DateColumn notLoaded({"05-10-2021"});
    notLoaded.Rec.PostingsLoaded = false;
    EXPECT_EQ(notLoaded.Rec.FirstDataYear(notLoaded.Grid), 0);

    DateColumn noDates({"Dato", "Husleje"});
    EXPECT_EQ(noDates.Rec.FirstDataYear(noDates.Grid), 0);
}

// The layout in force is tried before others: day first, 10-05-20 is 10 May 2020. The same cell
// gives 2010 in the next test, where a heading comes before it.
TEST_F(FirstDataYearTest, FirstRowReadsWithTheLayoutInForce)
{
    FormatState.DateLayout = "dd-mm-yyyy";
    DateColumn postings({"10-05-20"});
    EXPECT_EQ(postings.Rec.FirstDataYear(postings.Grid), 2020);
    EXPECT_EQ(FormatState.DateLayout, "dd-mm-yyyy");
}

// After an unreadable first row, "yyyy mm dd" stays set, so "10-05-20" reads year first.
TEST_F(FirstDataYearTest, LastLayoutTriedStaysSetForTheNextRow)
{
    FormatState.DateLayout = "dd-mm-yyyy";
    DateColumn postings({"Dato", "10-05-20"});
    EXPECT_EQ(postings.Rec.FirstDataYear(postings.Grid), 2010);
    EXPECT_EQ(FormatState.DateLayout, "yyyy mm dd");
}

// The year proposed and the dates written agree: with a layout found, the column is read
// as the export reads it, whatever layout an earlier step left in force.
TEST_F(FirstDataYearTest, ReadsWithTheColumnsLayoutOnceOneIsFound)
{
    // Left in force, this year-first layout would read 05-01-24 as 2005. The converter's own
    // DateFormat makes it 5 January 2024.
    FormatState.DateLayout = "yyyymmdd";
    DateColumn postings({"Dato", "05-01-24"});
    postings.Rec.DateFormat = "dd-mm-yyyy";
    postings.Rec.DateSep = "-";
    EXPECT_EQ(postings.Rec.FirstDataYear(postings.Grid), 2024);
}

TEST_F(FirstDataYearTest, RowsFrom1000OnAreNotRead)
{
    // The 999 headings fill grid rows 1 to 999, so the date stands in row 1000 and is not reached.
    // Written to row 999 below, the last row read, it is found. SetCell takes the column before
    // the row.
    std::vector<std::string> cells(999, "Dato");
    cells.push_back("05-10-2021");
    DateColumn postings(cells);
    EXPECT_EQ(postings.Rec.FirstDataYear(postings.Grid), 0);

    postings.Grid.SetCell(1, 999, "05-10-2021");
    EXPECT_EQ(postings.Rec.FirstDataYear(postings.Grid), 2021);
}

}  // namespace
