// Tests of the preview's table model: the marks of date and amount cells the export fails on.
#include "import_window/postings_model.h"

#include "engine/clock.h"
#include "engine/format_state.h"

#include <gtest/gtest.h>

#include <QColor>

#include <string>
#include <string_view>
#include <vector>

namespace {

// One posting "1000;<date>;<amount>;1" in grid row 1, as model row 0.
TStringGrid OnePosting(std::string_view date, std::string_view amount)
{
    TStringGrid grid;  // row 0 is the empty caption row
    grid.AppendRow({"1000", date, amount, "1"});
    // Five columns are one more than the posting fills, so the last model column is 4.
    grid.SetColCount(5);
    return grid;
}

// The roles match the cells of OnePosting: account in column 0, date in 1, amount in 2. The
// voucher in column 3 gets no role, which lets a test ask for a cell that is not judged.
PostingCellRules Rules(std::string layout, std::string sep)
{
    PostingCellRules rules;
    rules.AccountCol = 0;
    rules.DateCol = 1;
    rules.Amounts.Amount = 2;
    rules.DateFormat = std::move(layout);
    rules.DateSep = std::move(sep);
    return rules;
}

// Format state and today's date are global, so they are set before each test, and the destructor
// takes the fixed date back for tests that follow.
class PostingsModelTest : public testing::Test {
protected:
    PostingsModelTest()
    {
        FormatState = TFormatState{};
        SetToday(CalendarDate{2026, 12, 15});
    }
    ~PostingsModelTest() override { SetToday(std::nullopt); }
};

constexpr int kDate = 1;
constexpr int kAmount = 2;

TEST_F(PostingsModelTest, CellsTheExportFailsOnAreMarkedWithTheReason)
{
    struct Case {
        const char* name;
        std::string date;
        std::string amount;
        std::string layout;
        std::string sep;
        int col;
        QString tip;  // empty: not marked
    };
    const QString dayFirst = "Datoen kan ikke læses som dd-mm-åååå";
    const QString yearFirst = "Datoen kan ikke læses som åååå.mm.dd";
    const QString noNumber = "Beløbet er ikke et tal";
    // The layout gives the order of the parts and the tip's wording, but the separator is passed
    // on its own: 2001/10/05 reads with yyyy.mm.dd when the separator is a slash. A PR date reads
    // in the day-first layout and is marked in the year-first one. In the last case the amount is
    // bad, but column 3 is asked about, so nothing is marked.
    const std::vector<Case> cases = {
        {"a day-first date in a day-first layout", "05-10-2001", "1,00", "dd-mm-yyyy", "-", kDate, ""},
        {"a year-first date in a day-first layout", "2001-10-05", "1,00", "dd-mm-yyyy", "-", kDate, dayFirst},
        {"a year-first date in a year-first layout", "2001.10.05", "1,00", "yyyy.mm.dd", ".", kDate, ""},
        {"a day-first date in a year-first layout", "05.10.2001", "1,00", "yyyy.mm.dd", ".", kDate, yearFirst},
        {"a PR date", "PR-01-2021", "1,00", "dd-mm-yyyy", "-", kDate, ""},
        {"a PR date the year-first layout cannot read", "PR-01-2021", "1,00", "yyyy.mm.dd", ".", kDate, yearFirst},
        {"a blank date", "  ", "1,00", "dd-mm-yyyy", "-", kDate, ""},
        {"the layout's separator as chosen", "2001/10/05", "1,00", "yyyy.mm.dd", "/", kDate, ""},
        {"a Danish amount", "05-10-2001", "1.234,56", "dd-mm-yyyy", "-", kAmount, ""},
        {"letters for an amount", "05-10-2001", "abc", "dd-mm-yyyy", "-", kAmount, noNumber},
        {"two minus signs", "05-10-2001", "--5", "dd-mm-yyyy", "-", kAmount, noNumber},
        {"a column without the date or amount role", "05-10-2001", "abc", "dd-mm-yyyy", "-", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The grid is declared before the model that works on it, so it is destroyed after the
        // model.
        const TStringGrid grid = OnePosting(c.date, c.amount);
        PostingsModel model(grid);
        model.SetMarkingRules(Rules(c.layout, c.sep));
        const QModelIndex cell = model.index(0, c.col);
        // A cell without a tip compares equal to the empty text, since an invalid QVariant
        // converts to an empty QString.
        EXPECT_EQ(model.data(cell, Qt::ToolTipRole).toString(), c.tip);
        const QVariant background = model.data(cell, Qt::BackgroundRole);
        if (c.tip.isEmpty()) {
            EXPECT_FALSE(background.isValid());
        } else {
            const QColor colour = background.value<QColor>();
            // The exact shade is left open: full red with equal green and blue between 161 and
            // 254, so 255, 200, 200 would pass and plain white would not.
            EXPECT_EQ(colour.red(), 255) << "light red";
            EXPECT_EQ(colour.green(), colour.blue()) << "light red";
            EXPECT_GT(colour.green(), 160) << "light red";
            EXPECT_LT(colour.green(), 255) << "light red";
        }
    }
}

TEST_F(PostingsModelTest, ALayoutChangeMarksTheCellsAgain)
{
    const TStringGrid grid = OnePosting("05-10-2001", "1,00");
    PostingsModel model(grid);
    int changes = 0;
    // The handler checks each signal as it arrives. One posting makes one model row of five
    // columns, so the changed range runs from column 0 to 4.
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                         ++changes;
                         EXPECT_EQ(topLeft, model.index(0, 0));
                         EXPECT_EQ(bottomRight, model.index(0, 4));
                         EXPECT_TRUE(roles.contains(Qt::BackgroundRole));
                         EXPECT_TRUE(roles.contains(Qt::ToolTipRole));
                     });
    const QModelIndex date = model.index(0, kDate);
    model.SetMarkingRules(Rules("dd-mm-yyyy", "-"));
    EXPECT_EQ(model.data(date, Qt::ToolTipRole).toString(), "");
    model.SetMarkingRules(Rules("yyyy-mm-dd", "-"));
    EXPECT_EQ(model.data(date, Qt::ToolTipRole).toString(), "Datoen kan ikke læses som åååå-mm-dd");
    // The first two calls each changed the rules and gave one signal. This one repeats the second,
    // so the count must stay at 2.
    model.SetMarkingRules(Rules("yyyy-mm-dd", "-"));
    EXPECT_EQ(changes, 2) << "unchanged rules repaint nothing";
    model.SetMarkingRules(Rules("dd-mm-yyyy", "-"));
    EXPECT_EQ(model.data(date, Qt::ToolTipRole).toString(), "");
}

TEST_F(PostingsModelTest, ARefilledGridIsJudgedAfresh)
{
    TStringGrid grid = OnePosting("05-10-2001", "1,00");
    PostingsModel model(grid);
    model.SetMarkingRules(Rules("dd-mm-yyyy", "-"));
    // The amount is asked for before the refill as well, so a verdict remembered from the old text
    // would show up in the last check.
    EXPECT_EQ(model.data(model.index(0, kAmount), Qt::ToolTipRole).toString(), "");
    model.BeginRefill();
    // Assign changes the contents of the grid the model already works on, and it stands between
    // BeginRefill and EndRefill so that the model knows its rows are being replaced.
    grid.Assign(OnePosting("05-10-2001", "abc"));
    model.EndRefill();
    EXPECT_EQ(model.data(model.index(0, kAmount), Qt::ToolTipRole).toString(), "Beløbet er ikke et tal");
}

}  // namespace
