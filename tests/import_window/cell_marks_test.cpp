// The check of the date column before the export: it stops where the export would.
#include "import_window/cell_marks.h"

#include "engine/clock.h"
#include "engine/format_state.h"
#include "engine/parallel_ranges.h"
#include "engine/talloxrec.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Holds the date check made before an export against the export itself. Load fills the grid and
// sets the roles, FirstUnreadableDateRow names the grid row with the first bad date, and
// ExportError runs ExportSie on the same data to get its message. The two must agree: no row goes
// with a written file, and a row goes with a date error. Format state and today's date are global,
// so the constructor sets both for each test.
class FirstUnreadableDate : public testing::Test {
protected:
    FirstUnreadableDate()
    {
        FormatState = TFormatState{};
        SetToday(CalendarDate{2026, 12, 15});
    }
    ~FirstUnreadableDate() override { SetToday(std::nullopt); }

    // Postings of "account;date;amount;voucher" read as the window reads them.
    void Load(const std::string& lines, bool heading)
    {
        rec_.PostingLines = std::make_unique<TStringList>();
        rec_.PostingLines->SetText(lines);
        rec_.Separator = ';';
        rec_.FillGrid(grid_);
        // The roles are cleared before they are assigned, as clearing afterwards would undo the
        // assignments.
        rec_.ClearRoles();
        rec_.AccountCol = 0;
        rec_.DateCol = 1;
        rec_.AmountCol = 2;
        rec_.VoucherCol = 3;
        rec_.HeaderRow = heading;
        rec_.DateFormat = "dd-mm-yyyy";
        rec_.DateSep.assign(1, '-');  // a one-character literal trips a false GCC 12 warning
        rec_.YearStart = "01012021";
        rec_.YearEnd = "31122021";
        rec_.OutputPath = folder_.Path("postings.se");
    }
    // The date error the export stops at, or "" when it writes the file.
    std::string ExportError()
    {
        std::string error;
        ExportCallbacks callbacks;
        callbacks.ReportError = [&error](const Exception& e) { error = e.Message(); };
        rec_.ExportSie(grid_, callbacks);
        return rec_.Converted ? "" : error;
    }

    TempFolder folder_;
    TALLOXRec rec_;
    TStringGrid grid_;
};

TEST_F(FirstUnreadableDate, StopsWhereTheExportStops)
{
    struct Case {
        const char* name;
        std::string lines;
        bool heading;
        std::optional<std::int32_t> row;
        std::string exportError;
    };
    // Rows are grid rows with the caption as row 0, so the first line of the text is row 1. With
    // bad dates in rows 2 and 3, row 2 is named. The heading's literal is split after \xF8 because
    // the b that follows is a hex digit and would be read into the escape.
    const Case cases[] = {
        {"every date reads", "1000;05-01-2021;5;1\n7000;06-01-2021;-5;1\n", false, std::nullopt, ""},
        {"a heading line taken for one",
         "Konto;Dato;Bel\xF8"
         "b;Bilag\n1000;05-01-2021;5;1\n",
         true, std::nullopt, ""},
        {"a heading line read as a posting",
         "Konto;Dato;Bel\xF8"
         "b;Bilag\n1000;05-01-2021;5;1\n",
         false, 1, "'Dato' is not a valid date"},
        {"blank and PR dates read", "1000; ;5;1\n7000;PR-01-2021;-5;1\n", false, std::nullopt, ""},
        {"a posting without an account is passed over", "1000;05-01-2021;5;1\n ;2021-01-05;0;1\n7000;05-01-2021;-5;1\n",
         false, std::nullopt, ""},
        {"the first of two bad dates", "1000;05-01-2021;5;1\n7000;2021-01-05;-5;1\n7000;31-02-2021;-5;2\n", false, 2,
         "'2021-01-05' is not a valid date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.lines, c.heading);
        EXPECT_EQ(FirstUnreadableDateRow(grid_, PostingCellRulesOf(rec_)), c.row);
        EXPECT_EQ(ExportError(), c.exportError);
    }
}

TEST_F(FirstUnreadableDate, NoDateColumnHasNoDateToRead)
{
    Load("1000;x;5;1\n", false);
    // Load makes column 1 the date column, so the role is taken away after it; otherwise x would
    // count as an unreadable date.
    rec_.DateCol = NoColumn;
    EXPECT_EQ(FirstUnreadableDateRow(grid_, PostingCellRulesOf(rec_)), std::nullopt);
}

// Read in ranges on threads: the first bad date of the file, whichever range holds it,
// the heading line (grid row 1, below the grid's own) never read.
TEST_F(FirstUnreadableDate, ThreadsFindTheFirstBadDateOfTheWholeFile)
{
    const ScopedParallelism threeThreads({3, 1});
    std::string lines = "Konto;Dato;Bel\xF8"
                        "b;Bilag\n";
    // Posting i lands in grid row i + 1, below the heading, so nine postings fill rows 2 to 10.
    // Split evenly in three, these are rows 2 to 4, 5 to 7 and 8 to 10, as the case names assume.
    for (int i = 1; i <= 9; ++i)
        lines += "1000;0" + std::to_string(i) + "-01-2021;5;" + std::to_string(i) + "\n";
    struct Case {
        const char* name;
        std::vector<std::int32_t> badRows;
        std::optional<std::int32_t> first;
    };
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"in the last range only", {9}, 9},
        {"in the second and third", {5, 10}, 5},
        {"the first posting", {2, 10}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again for each case removes the bad dates written for the case before.
        Load(lines, true);
        for (std::int32_t row : c.badRows)
            grid_.SetCell(1, row, "2021-01-05");
        EXPECT_EQ(FirstUnreadableDateRow(grid_, PostingCellRulesOf(rec_)), c.first);
    }
}

}  // namespace
