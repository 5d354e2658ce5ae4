// Tests of judging posting cells, against what the voucher export does with the same cells.
#include "engine/posting_cells.h"

#include "engine/amounts.h"
#include "engine/format_state.h"
#include "engine/ledger_amounts.h"
#include "engine/talloxrec.h"
#include "format_state_fixture.h"
#include "loaded_postings.h"

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// account;date;amount;voucher postings with a dd-mm-yyyy layout.
struct Postings {
    // Columns count from 0, but the first line given is row 1, so the tests ask for row 1 and up.
    LoadedPostings postings;

    // The separator is set apart from the layout, so a test can pair a layout with another
    // separator. Lines are split at semicolons, so a cell built here must not hold one.
    explicit Postings(const std::vector<std::string>& lines, std::string layout = "dd-mm-yyyy", std::string sep = "-")
        : postings(lines)
    {
        TALLOXRec& rec = postings.Rec;
        rec.AccountCol = 0;
        rec.DateCol = 1;
        rec.AmountCol = 2;
        rec.VoucherCol = 3;
        rec.DateFormat = std::move(layout);
        rec.DateSep = std::move(sep);
    }
    CellFault Judge(std::int32_t col, std::int32_t row) const
    {
        // The rules are gathered from Rec at each call, so a test may change Rec between two calls
        // and the next judgement follows it.
        return JudgePostingCell(postings.Grid, PostingCellRulesOf(postings.Rec), col, row);
    }
    // True when the voucher export stops with an error.
    bool ExportFails()
    {
        postings.Rec.SieLines = std::make_unique<TStringList>();
        try {
            postings.Rec.WriteVouchers(postings.Grid);
        } catch (const std::exception&) {
            return true;
        }
        return false;
    }
};

class PostingCellsTest : public FormatStateTest {
protected:
    void SetUp() override
    {
        FormatStateTest::SetUp();
        // A pinned day keeps the results from changing with the day the tests run. It is set after
        // the base class has set up, so that the base cannot overwrite it.
        SetToday(CalendarDate{2026, 12, 15});
    }
};

TEST_F(PostingCellsTest, DatesAreUnreadableExactlyWhereTheExportStops)
{
    struct Case {
        const char* name;
        std::string cell;
        std::string layout;
        std::string sep;
        // One flag drives both checks: true wants no fault and an export that runs through, false
        // wants DateUnreadable and an export that stops.
        bool readable;
    };
    // The empty layout shows its order by what fits: 10-31-2001 is 31 October, while 31-10-2001
    // would need a month 31 and fails. Blank cells pass even with no separator chosen, as there is
    // no date to read.
    const std::vector<Case> cases = {
        {"a day-first date in its layout", "05-10-2001", "dd-mm-yyyy", "-", true},
        {"a year-first date in a day-first layout", "2001-10-05", "dd-mm-yyyy", "-", false},
        {"a year-first date in its layout", "2001-10-05", "yyyy-mm-dd", "-", true},
        {"another separator than the chosen one", "05.10.2001", "dd-mm-yyyy", "-", false},
        {"dots with the dot chosen", "05.10.2001", "dd.mm.yyyy", ".", true},
        {"the chosen separator counts, the layout gives only the order", "05/10/2001", "dd.mm.yyyy", "/", true},
        {"a day that the month lacks", "31-02-2001", "dd-mm-yyyy", "-", false},
        {"a heading", "Dato", "dd-mm-yyyy", "-", false},
        {"a PR date is the first of its month", "PR-01-2021", "dd-mm-yyyy", "-", true},
        {"a PR date in lower case with a two-digit year", "pr.01.21", "dd.mm.yyyy", ".", true},
        {"a PR date in the wrong layout", "2021-01-PR", "dd-mm-yyyy", "-", false},
        {"an empty cell is written blank", "", "dd-mm-yyyy", "-", true},
        {"a cell of blanks is written blank", "   ", "dd-mm-yyyy", "-", true},
        {"an empty layout reads month first", "10-31-2001", "", "-", true},
        {"an empty layout does not read day first", "31-10-2001", "", "-", false},
        {"no separator reads no date", "05-10-2001", "dd-mm-yyyy", "", false},
        {"no separator leaves a blank date alone", " ", "dd-mm-yyyy", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Account, amount and voucher are valid, since ExportFails does not tell which cell
        // stopped the export; only the date may be to blame.
        Postings p({"1000;" + c.cell + ";1,00;1"}, c.layout, c.sep);
        EXPECT_EQ(p.Judge(1, 1), c.readable ? CellFault::None : CellFault::DateUnreadable);
        EXPECT_EQ(p.ExportFails(), !c.readable);
    }
}

TEST_F(PostingCellsTest, JudgingLeavesTheFormatStateAlone)
{
    // This state differs from the posting's own layout in both order and separator, so a judgement
    // that changed it and did not put it back would show. A readable and an unreadable date are
    // both tried, as a failed reading may leave by another path.
    FormatState.DateLayout = "mm/dd/yyyy";
    FormatState.DateSepChar = '/';
    Postings p({"1000;05-10-2001;1,00;1", "1000;xx;1,00;1"});
    EXPECT_EQ(p.Judge(1, 1), CellFault::None);
    EXPECT_EQ(p.Judge(1, 2), CellFault::DateUnreadable);
    EXPECT_EQ(FormatState.DateLayout, "mm/dd/yyyy");
    EXPECT_EQ(FormatState.DateSepChar, '/');
}

TEST_F(PostingCellsTest, AmountsAreNumbersOnceRewrittenForSie)
{
    struct Case {
        const char* name;
        std::string cell;
        std::string written;
        bool number;
    };
    // In 1.234,56 the point is dropped and the comma becomes a point: 1234.56. A comma with three
    // digits after it is left alone, so 1,234 is no number. Blanks at the ends stay in the text
    // and do not spoil it. The literal with the no-break blank is split because a hex escape takes
    // in every hex digit that follows, here 234.
    const std::vector<Case> cases = {
        {"Danish thousands and decimals", "1.234,56", "1234.56", true},
        {"a negative amount", "-500,00", "-500.00", true},
        {"blanks around it", " 7,5 ", " 7.5 ", true},
        {"letters", "abc", "abc", false},
        {"two signs", "--5", "--5", false},
        {"three decimals stay a comma", "1,234", "1,234", false},
        {"an empty amount", "", "", false},
        {"a point and nothing after it", "5.", "5", true},
        {"a trailing minus", "3.124,18-", "-3124.18", true},
        {"parentheses for negative", "(6.337,07)", "-6337.07", true},
        {"kroner after it", "1.234,56 kr.", "1234.56", true},
        {"kr before it, negative", "kr -1.234,56", "-1234.56", true},
        {"DKK before it", "DKK 12,50", "12.50", true},
        {"a leading plus", "+1.234,56", "1234.56", true},
        {"blanks as thousands separators", "1 234 567,89", "1234567.89", true},
        {"a no-break blank as thousands separator",
         "1\xA0"
         "234,56",
         "1234.56", true},
        {"a blank that is no thousands separator", "12 34,56", "12 34.56", false},
        {"a minus on both sides", "-5-", "-5-", false},
        {"parentheses and a minus", "(5-)", "(5-)", false},
        {"kroner alone", "kr", "kr", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AmountCell amount = ReadAmountCell(c.cell);
        EXPECT_EQ(amount.Written, c.written);
        EXPECT_EQ(amount.IsNumber, c.number);
        Postings p({"1000;05-10-2001;" + c.cell + ";1"});
        EXPECT_EQ(p.Judge(2, 1), c.number ? CellFault::None : CellFault::AmountNotNumber);
    }
}

struct DebitCreditCase {
    const char* name;
    std::string debit;
    std::string credit;
    std::string written;
    bool number;
};

// account;date;debit;credit;voucher postings.
TEST_F(PostingCellsTest, DebitLessCreditIsThePostingsAmount)
{
    // With both sides filled, the result has the decimals of the finer one: 10.50 less 0.25 is
    // 10.25. A credit alone only changes sign, so -500,00 becomes 500.00. Two empty cells give 0,
    // whereas an empty cell in a single amount column is a fault.
    const std::vector<DebitCreditCase> cases = {
        {"a debit alone", "1.234,56", "", "1234.56", true},
        {"a credit alone is negative", "", "500,00", "-500.00", true},
        {"a negative credit is positive", "", "-500,00", "500.00", true},
        {"both, with the most decimals of the two", "10,5", "0,25", "10.25", true},
        {"a zero credit beside a debit", "100,00", "0,00", "100.00", true},
        {"neither counts zero", "", "", "0", true},
        {"a credit in a ledger's form", "", "1.000,00-", "1000.00", true},
        {"a credit with blanks around it keeps them", "", " 7,5 ", " -7.5 ", true},
        {"a debit that is no number is written as it stands", "abc", "5", "abc", false},
        {"a credit that is no number", "", "x", "x", false},
    };
    for (const DebitCreditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Postings p({"1000;05-10-2001;" + c.debit + ";" + c.credit + ";1"});
        TALLOXRec& rec = p.postings.Rec;
        rec.AmountCol = NoColumn;
        rec.DebitCol = 2;
        rec.CreditCol = 3;
        const WrittenAmount amount = PostingAmount(p.postings.Grid.RowAt(1), AmountColumnsOf(rec));
        EXPECT_EQ(amount.Text, c.written);
        EXPECT_EQ(amount.Read.IsNumber, c.number);
        const bool debitFault = p.Judge(2, 1) == CellFault::AmountNotNumber;
        const bool creditFault = p.Judge(3, 1) == CellFault::AmountNotNumber;
        // Which of the two cells carries the fault is left open: at least one must when the amount
        // is no number, and neither may when it is one.
        EXPECT_EQ(debitFault || creditFault, !c.number);
    }
}

TEST_F(PostingCellsTest, BesideDebitAndCreditTheAmountColumnIsNotRead)
{
    Postings p({"1000;05-10-2001;abc;5;1"});
    // AmountCol still points at the abc in column 2. Setting a debit column is enough to turn it
    // off: the amount is the 5 from column 3, and abc is no fault.
    p.postings.Rec.DebitCol = 3;
    EXPECT_EQ(PostingAmount(p.postings.Grid.RowAt(1), AmountColumnsOf(p.postings.Rec)).Text, "5");
    EXPECT_EQ(p.Judge(2, 1), CellFault::None);
}

TEST(ReadSieAmount, ReadsAsAnSieReaderDoes)
{
    struct Case {
        std::string written;
        bool number;
        // The amount is the units divided by ten to the power of the places, so 123456 and 2 stand
        // for 1234.56. Empty for a text that is no number and for a number too long to hold.
        std::optional<std::pair<std::int64_t, int>> value;  // units and places
    };
    // This reading is stricter than that of a cell: a point needs digits on both sides, and a plus
    // is refused. Any eighteen digits fit in 64 bits but nineteen may not, so the last case is a
    // number without a value.
    const std::vector<Case> cases = {
        {"1234.56", true, {{123456, 2}}},
        {" -500.00 ", true, {{-50000, 2}}},
        {"7", true, {{7, 0}}},
        {"0.1", true, {{1, 1}}},
        {"5.", false, std::nullopt},
        {".5", false, std::nullopt},
        {"-", false, std::nullopt},
        {"", false, std::nullopt},
        {"1.2.3", false, std::nullopt},
        {"1 2", false, std::nullopt},
        {"+5", false, std::nullopt},
        {"123456789012345678", true, {{123456789012345678, 0}}},
        {"1234567890.123456789", true, std::nullopt},  // 19 digits: a number, too long to sum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const SieAmount amount = ReadSieAmount(c.written);
        EXPECT_EQ(amount.IsNumber, c.number);
        ASSERT_EQ(amount.Value.has_value(), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(amount.Value->Units, c.value->first);
            EXPECT_EQ(amount.Value->Places, c.value->second);
        }
    }
}

// Every amount is read as AmountToSie writes it and, where that is no number, as the
// ledger forms give it, whatever way the reading takes. Cells are drawn from the
// characters that decide which way and from near the Danish form, with three thousands
// separators.
TEST_F(PostingCellsTest, EveryAmountCellReadsAsAmountToSieAndTheLedgerFormsDo)
{
    // AmountToSie's text stands if it reads as a number; otherwise a ledger form replaces it, if
    // there is one. With neither, the first text stays, marked as no number.
    const auto expected = [](std::string_view cell) {
        WrittenAmount amount{AmountToSie(cell), {}};
        amount.Read = ReadSieAmount(amount.Text);
        if (amount.Read.IsNumber)
            return amount;
        if (std::optional<std::string> ledger = LedgerAmountToSie(cell))
            amount = {*ledger, ReadSieAmount(*ledger)};
        return amount;
    };
    std::vector<std::string> cells = {"1.234,56",
                                      "-1.234.567,8",
                                      "12,5",
                                      "0,00",
                                      "-0,00",
                                      "1.234",
                                      "12.34",
                                      "1.23,45",
                                      "1234.567,00",
                                      "1,234",
                                      "12,",
                                      ",5",
                                      "-",
                                      "1..234,00",
                                      "123456789012345678,5",
                                      "1.234.567.890.123.456.789,12",
                                      "1.234,56-"};
    // The fixed seed draws the same cells in each run, so a failing cell can be met again.
    std::mt19937 random(20261218);
    // Sixteen of the nineteen characters are digits, which keeps the marks sparse enough for some
    // cells to be numbers.
    const std::string_view characters = "0123456789012345.,-";
    for (int i = 0; i < 200000; ++i) {
        std::string cell(random() % 12, ' ');
        for (char& c : cell)
            c = characters[random() % characters.size()];
        cells.push_back(std::move(cell));
    }
    // Cells near the Danish form "-1.234,56": groups of one to four digits, none to three
    // decimals, now and then a sign, a blank or a mark out of place.
    const auto digits = [&](std::size_t count) {
        std::string text;
        for (std::size_t k = 0; k < count; ++k)
            text += static_cast<char>('0' + random() % 10);
        return text;
    };
    for (int i = 0; i < 100000; ++i) {
        std::string cell = random() % 3 == 0 ? "-" : "";
        cell += digits(1 + random() % 4);
        for (std::size_t groups = random() % 4; groups > 0; --groups) {
            cell += '.';
            // One group in eight draws its length from 2 to 4; the others have the proper three
            // digits.
            cell += digits(random() % 8 == 0 ? 2 + random() % 3 : 3);
        }
        // One of the count stands for the comma itself: 0 gives no comma, 1 a bare comma and 4 a
        // comma with three decimals.
        if (const std::size_t decimals = random() % 5; decimals > 0) {
            cell += ',';
            cell += digits(decimals - 1);
        }
        if (random() % 10 == 0)
            cell.insert(random() % (cell.size() + 1), 1, "- .,"[random() % 4]);
        cells.push_back(std::move(cell));
    }
    for (const char thousands : {'.', ',', ' '}) {
        FormatState.ThousandsChar = thousands;
        for (const std::string& cell : cells) {
            SCOPED_TRACE("\"" + cell + "\", thousands '" + thousands + "'");
            const WrittenAmount want = expected(cell);
            const WrittenAmount got = WrittenAmountOf(cell);
            // Assertions end the test at the first mismatch, which spares a report for each of
            // some 900,000 readings. They also guard the look into Value below.
            ASSERT_EQ(got.Text, want.Text);
            ASSERT_EQ(got.Read.IsNumber, want.Read.IsNumber);
            ASSERT_EQ(got.Read.Value.has_value(), want.Read.Value.has_value());
            if (want.Read.Value) {
                ASSERT_EQ(got.Read.Value->Units, want.Read.Value->Units);
                ASSERT_EQ(got.Read.Value->Places, want.Read.Value->Places);
            }
        }
    }
}

TEST_F(PostingCellsTest, OnlyCellsTheExportReadsAreJudged)
{
    // Rows 2 and 3 hold the same bad cells and differ only in the account, which row 3 leaves
    // empty. The literal is split before the b, which would otherwise be taken into the hex
    // escape.
    Postings p({"Konto;Dato;Bel\xF8"
                "b;Bilag",
                "1000;xx;abc;1", ";xx;abc;1"});
    EXPECT_EQ(p.Judge(1, 1), CellFault::DateUnreadable) << "without a heading line the heading is a posting";
    EXPECT_EQ(p.Judge(2, 1), CellFault::AmountNotNumber);
    p.postings.Rec.HeaderRow = true;
    EXPECT_EQ(p.Judge(1, 1), CellFault::None) << "the heading line";
    EXPECT_EQ(p.Judge(2, 1), CellFault::None) << "the heading line";
    EXPECT_EQ(p.Judge(1, 2), CellFault::DateUnreadable);
    EXPECT_EQ(p.Judge(1, 3), CellFault::None) << "a posting without an account is skipped";
    EXPECT_EQ(p.Judge(2, 3), CellFault::None) << "a posting without an account is skipped";
    EXPECT_EQ(p.Judge(3, 2), CellFault::None) << "the voucher column";
    // With no account column, row 3 can no longer be passed over for lacking an account, so its
    // date is judged.
    p.postings.Rec.AccountCol = NoColumn;
    EXPECT_EQ(p.Judge(1, 3), CellFault::DateUnreadable) << "no export runs until an account column is chosen";
    // Cells are judged by the role of their column, so xx and abc in row 2 pass once no column is
    // named for dates or amounts.
    p.postings.Rec.DateCol = NoColumn;
    p.postings.Rec.AmountCol = NoColumn;
    EXPECT_EQ(p.Judge(1, 2), CellFault::None);
    EXPECT_EQ(p.Judge(2, 2), CellFault::None);
}

}  // namespace
