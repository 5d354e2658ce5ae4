// Tests of CheckConversion on small grids of account;date;amount;voucher postings.
#include "engine/conversion_checks.h"

#include "engine/talloxrec.h"
#include "findings_text.h"
#include "format_state_fixture.h"
#include "loaded_postings.h"
#include "support/temp_folder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class CheckConversionTest : public FormatStateTest {};

// Grid and record for one check, with the columns in the order account, date, amount, voucher and
// the fiscal year 2021. The postings are open to the tests, which change cells or settings and
// then call Run, also repeatedly.
struct Checked {
    LoadedPostings postings;

    explicit Checked(const std::vector<std::string>& lines) : postings(lines)
    {
        TALLOXRec& rec = postings.Rec;
        rec.AccountCol = 0;
        rec.DateCol = 1;
        rec.AmountCol = 2;
        rec.VoucherCol = 3;
        rec.DateFormat = "dd-mm-yyyy";
        rec.DateSep = "-";
        // The fiscal year's bounds are written as day, month and year without separators, unlike
        // the dates in the grid, which follow DateFormat.
        rec.YearStart = "01012021";
        rec.YearEnd = "31122021";
    }
    ConversionFindings Run() const { return CheckConversion(postings.Rec, postings.Grid); }
};

// Joins number, date and difference with single blanks. An empty part keeps its blank, so voucher
// 1 without a date reads "1  5", and a voucher without a number starts with a blank.
std::vector<std::string> Differences(const ConversionFindings& findings)
{
    std::vector<std::string> texts;
    for (const UnbalancedVoucher& v : findings.Unbalanced)
        texts.push_back(v.Number + " " + v.Date + " " + v.Difference);
    return texts;
}

// The row numbers are grid rows, which count from 1: the first line given to Checked is row 1.
std::vector<std::int32_t> Rows(const std::vector<PostingFinding>& findings)
{
    std::vector<std::int32_t> rows;
    for (const PostingFinding& f : findings)
        rows.push_back(f.Row);
    return rows;
}

}  // namespace

TEST_F(CheckConversionTest, VoucherSumsAreExactDecimals)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> unbalanced;  // number, date and difference of each
    };
    // The difference is the plain sum of the voucher's postings, written with a decimal point and
    // as many decimals as its most precise amount: 0,5 and -0,25 give 0.25. Dates turn from
    // 05-03-2021 into 2021-03-05. A number used in two years is reported once for each, as 10 and
    // -10 do not cancel out there.
    const std::vector<Case> cases = {
        {"a balanced voucher is no finding", {"1000;05-03-2021;100,00;1", "2000;05-03-2021;-100,00;1"}, {}},
        {"one hundredth off is found",
         {"1000;05-03-2021;100,00;17", "2000;05-03-2021;-99,99;17"},
         {"17 2021-03-05 0.01"}},
        {"thousands separators and decimal commas balance",
         {"1000;05-03-2021;1.234,56;1", "2000;05-03-2021;-1234,56;1"},
         {}},
        {"half a unit against a whole is off by -0.5",
         {"1000;05-03-2021;-0,5;1", "2000;05-03-2021;0;1"},
         {"1 2021-03-05 -0.5"}},
        {"the most decimals seen count", {"1000;05-03-2021;0,5;1", "2000;05-03-2021;-0,25;1"}, {"1 2021-03-05 0.25"}},
        {"tenths of a cent that no float holds sum exactly",
         {"1000;05-03-2021;0,1;1", "1000;05-03-2021;0,2;1", "2000;05-03-2021;-0,3;1"},
         {}},
        {"a voucher over two years balances in each #VER",
         {"1000;05-03-2021;10;1", "2000;05-01-2022;-10;1"},
         {"1 2021-03-05 10", "1 2022-01-05 -10"}},
        {"a voucher holding a non-number is not summed", {"1000;05-03-2021;abc;1", "2000;05-03-2021;-5;1"}, {}},
        {"a posting without an account is not summed", {"1000;05-03-2021;5;1", ";05-03-2021;-5;1"}, {"1 2021-03-05 5"}},
        {"postings without a voucher number form one voucher",
         {"1000;05-03-2021;5;", "2000;05-03-2021;-4;"},
         {" 2021-03-05 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Differences(Checked(c.lines).Run()), c.unbalanced);
    }
}

TEST_F(CheckConversionTest, PostingsAreCheckedAsTheExportReadsThem)
{
    const Checked checked({"1000;31-12-2020;5;1", "1000;01-01-2021;x5;1", ";01-01-2021;7;1", "  ;01-01-2021;7;2",
                           "1000;01-01-2022;-5;2", "1000;;1,5,5;3", "1000;pr-01-2022;0;3", "1000;31-12-2021;;3"});
    const ConversionFindings findings = checked.Run();
    // Both ends of the year belong to it: row 2 on 01-01-2021 and row 8 on 31-12-2021 are not
    // listed. Row 6 has a blank date, which is not compared, while row 7 is listed although its
    // day is no number.
    EXPECT_EQ(Rows(findings.OutsideYear), (std::vector<std::int32_t>{1, 5, 7}));
    EXPECT_EQ(findings.OutsideYear[2].Cell, "pr-01-2022");
    // An empty amount, as in row 8, is no number either, and neither is 1,5,5 with its two commas.
    EXPECT_EQ(Rows(findings.AmountNotNumber), (std::vector<std::int32_t>{2, 6, 8}));
    EXPECT_EQ(findings.AmountNotNumber[0].Cell, "x5");
    EXPECT_EQ(findings.AmountNotNumber[2].Cell, "");
    // An account cell of blanks only, as in row 4, counts as empty.
    EXPECT_EQ(Rows(findings.EmptyAccount), (std::vector<std::int32_t>{3, 4}));
    EXPECT_TRUE(findings.Any());
}

// A report's total line has no account on purpose; a posting without one is a finding.
// Both postings of a line with a contra account are checked.
TEST_F(CheckConversionTest, TotalLinesAreNoSkippedPostingsAndContraPostingsCount)
{
    Checked checked({"1000;05-01-2021;-5;1", "I alt;;-5;", ";05-01-2021;5;1", "1000;05-01-2021;x;2"});
    EXPECT_EQ(Rows(checked.Run().EmptyAccount), (std::vector<std::int32_t>{3}));
    // The loaded lines fill columns 0 to 3, so the grid must be widened before column 4 can hold
    // the contra account.
    checked.postings.Grid.SetColCount(6);
    checked.postings.Grid.SetCell(4, 4, "7000");
    checked.postings.Rec.ContraCol = 4;
    // Row 4 now stands for two postings, one on 1000 and one on 7000, and both carry the amount x;
    // hence the same row is listed twice.
    EXPECT_EQ(Rows(checked.Run().AmountNotNumber), (std::vector<std::int32_t>{4, 4}));
}

TEST_F(CheckConversionTest, AFiscalYearThatDoesNotReadComparesNoDates)
{
    // The date lies far outside 2021 and would be reported if the year could be read. The amount 0
    // keeps the single-posting voucher balanced, so that Any() has nothing else to find.
    Checked checked({"1000;05-03-1999;0;1"});
    checked.postings.Rec.YearEnd = "";
    EXPECT_FALSE(checked.Run().Any());
}

TEST_F(CheckConversionTest, BlankDatesNeedNoDateSeparatorAsInTheExport)
{
    Checked checked({"1000;;5;1"});
    checked.postings.Rec.DateSep.clear();
    // The blank date does not keep the posting out of the sums: its 5 is still the voucher's
    // difference.
    EXPECT_EQ(Differences(checked.Run()), (std::vector<std::string>{"1  5"}));
}

TEST_F(CheckConversionTest, WrittenBalanceAmountsMustBeNumbers)
{
    Checked checked({"1000;05-03-2021;0;1"});
    TALLOXRec& rec = checked.postings.Rec;
    // The balance lists are owned by the record and may be null, which means that no such file was
    // loaded; a test has to create them before adding lines.
    rec.OpeningBalanceLines = std::make_unique<TStringList>();
    rec.OpeningBalanceLines->Add("1000;2.500,00");
    rec.OpeningBalanceLines->Add("1000;n/a");
    // A line without an account is not reported, although its amount is no number.
    rec.OpeningBalanceLines->Add(";n/a");
    rec.BalanceLines = std::make_unique<TStringList>();
    rec.BalanceLines->Add(";;1000;abc;;;;;;\"X\"");
    rec.BalanceLines->Add(";;1000;abc;;;;;;\"B\"");
    rec.BalanceLines->Add(";;2000;-17,5;;;;;;\"R\"");
    const ConversionFindings findings = checked.Run();
    ASSERT_EQ(findings.BalanceNotNumber.size(), 2u);
    EXPECT_TRUE(findings.BalanceNotNumber[0].Opening);
    EXPECT_EQ(findings.BalanceNotNumber[0].Line, 2);
    EXPECT_EQ(findings.BalanceNotNumber[0].Amount, "n/a");
    EXPECT_FALSE(findings.BalanceNotNumber[1].Opening);
    EXPECT_EQ(findings.BalanceNotNumber[1].Line, 2);
}

// Opening balances "account;amount", closing ones as account, amount and type.
std::unique_ptr<TStringList> Lines(const std::vector<std::string>& lines)
{
    auto list = std::make_unique<TStringList>();
    for (const std::string& line : lines)
        list->Add(line);
    return list;
}

// Builds a closing line with a quoted account and type and the amount as given, so that cases can
// mix decimal points and commas. The x fields only fill the places between amount and type.
std::string Closing(const std::string& account, const std::string& amount, const std::string& type)
{
    return "\"\";\"\";\"" + account + "\";" + amount + ";x;x;x;x;x;\"" + type + "\"";
}

std::vector<std::string> BalancesOff(const ConversionFindings& findings)
{
    std::vector<std::string> texts;
    for (const BalanceMismatch& m : findings.BalancesOff)
        texts.push_back(BalanceMismatchText(m));
    return texts;
}

TEST_F(CheckConversionTest, EachAccountOfTheBalanceFilesMustAddUpWithThePostingsOfTheYear)
{
    struct Case {
        const char* name;
        std::vector<std::string> postings;  // account;date;amount;voucher
        // No value means that the file was not loaded, which differs from a loaded file that lacks
        // the account.
        std::optional<std::vector<std::string>> opening;
        std::optional<std::vector<std::string>> closing;
        std::vector<std::string> off;
    };
    const std::vector<std::string> year = {"1000;05-03-2021;-100,00;1", "3000;05-03-2021;100,00;1",
                                           "1000;10-03-2021;250,50;2", "3000;10-03-2021;-250,50;2"};
    const std::vector<std::string> closing = {Closing("1000", "1150.50", "B"), Closing("3000", "-150,50", "R")};
    // Account 3000 is of type R, whose closing balance comes from the year's postings alone. The
    // 999 must therefore be ignored: 100,00 - 250,50 = -150,50 matches the closing line.
    const std::vector<std::string> opening = {"\"1000\";1.000,00", "\"3000\";999"};
    // The row counts from 0 here, unlike grid rows: without(3) drops the last posting, -250,50 on
    // account 3000.
    const auto without = [&](std::size_t row) {
        std::vector<std::string> lines = year;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(row));
        return lines;
    };
    const auto with = [&](const std::string& line) {
        std::vector<std::string> lines = year;
        lines.push_back(line);
        return lines;
    };
    // An expected text gives the closing balance in the file, the computed one, and the computed
    // minus the filed one. With 950 as opening balance, account 1000 comes to 950 - 100 + 250.50 =
    // 1100.50 against 1150.50, a difference of -50.00. An account split over two lines is first
    // added up: 1000 + 150,5.
    const std::vector<Case> cases = {
        {"opening balance and postings give the closing balance, postings the result", year, opening, closing, {}},
        {"a missing posting", without(3), opening, closing, {"#RES 3000 line 2: -150.50 100.00 250.50"}},
        {"an opening balance off",
         year,
         std::vector<std::string>{"1000;950"},
         closing,
         {"#UB 1000 line 1: 1150.50 1100.50 -50.00"}},
        {"no opening-balance file counts as zero",
         year,
         std::nullopt,
         closing,
         {"#UB 1000 line 1: 1150.50 150.50 -1000.00"}},
        {"a posting of another year does not count", with("3000;31-12-2020;7;3"), opening, closing, {}},
        {"a posting with a blank date counts",
         with("3000;;7;3"),
         opening,
         closing,
         {"#RES 3000 line 2: -150.50 -143.50 7.00"}},
        {"an account on two lines is the sum of both",
         year,
         opening,
         std::vector<std::string>{Closing("1000", "1000", "B"), Closing("3000", "-150.50", "R"),
                                  Closing(" 1000 ", "150,5", "B")},
         {}},
        {"an account without postings keeps its opening balance",
         year,
         opening,
         std::vector<std::string>{Closing("5000", "1", "B"), Closing("6000", "0", "R")},
         {"#UB 5000 line 1: 1 0 -1"}},
        {"an amount that is no number leaves its account alone",
         with("1000;05-03-2021;abc;3"),
         opening,
         std::vector<std::string>{Closing("1000", "0", "B"), Closing("3000", "x", "R")},
         {}},
        {"sums are exact",
         {"1000;05-03-2021;0,1;1", "1000;05-03-2021;0,2;1"},
         std::nullopt,
         std::vector<std::string>{Closing("1000", "0,3", "B")},
         {}},
        {"without a closing-balance file nothing is compared", without(0), opening, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Checked checked(c.postings);
        if (c.opening)
            checked.postings.Rec.OpeningBalanceLines = Lines(*c.opening);
        if (c.closing)
            checked.postings.Rec.BalanceLines = Lines(*c.closing);
        EXPECT_EQ(BalancesOff(checked.Run()), c.off);
    }
}

// Without checks too, the export counts the amounts that make its file invalid.
TEST_F(CheckConversionTest, EveryExportCountsTheAmountsNoReaderTakes)
{
    // Rows 2, 4, 5 and 6 are the four counted: --5, abc, 1e308 and 1.2.3,4,5. Row 3 has no account
    // and is not written, so its abc does not matter.
    Checked checked({"1000;05-03-2021;12,50;1", "1000;05-03-2021;--5;1", ";05-03-2021;abc;1", "1000;05-03-2021;abc;2",
                     "1000;05-03-2021;1e308;1", "1000;05-03-2021;1.2.3,4,5;3"});
    TALLOXRec& rec = checked.postings.Rec;
    // Balance amounts are counted here only for control characters, a narrower test than the one
    // behind BalanceNotNumber. The tab in this list and the \x01 in the closing list make the two.
    rec.OpeningBalanceLines = Lines({"1000;5", "1000;1\t0", "2000;n/a"});
    rec.BalanceLines = Lines({Closing("1000", "5\x01", "B"), Closing("2000", "\x7F", "X")});
    const TempFolder folder;
    rec.OutputPath = folder / "out.se";
    rec.ExportSie(checked.postings.Grid);
    // The counts below describe an export that ran to its end, so the test stops here if it did
    // not.
    ASSERT_TRUE(rec.Converted);
    EXPECT_EQ(rec.Invalid.Postings, 4u) << "the posting without an account is not written";
    EXPECT_EQ(rec.Invalid.FirstPosting.Row, 2);
    EXPECT_EQ(rec.Invalid.FirstPosting.Cell, "--5");
    EXPECT_EQ(rec.Invalid.Balances, 2u) << "n/a holds no control character; a line of type X is not written";
    EXPECT_TRUE(rec.Invalid.FirstBalance.Opening);
    EXPECT_EQ(rec.Invalid.FirstBalance.Line, 2);
    EXPECT_EQ(rec.Invalid.FirstBalance.Amount, "1\t0");
    EXPECT_EQ(checked.Run().AmountNotNumber.size(), rec.Invalid.Postings) << "the checks list the same postings";

    // Repairs the amount in row 2. The count drops from 4 to 3, and the first invalid posting
    // moves to row 4, since row 3 is still not written.
    checked.postings.Grid.SetCell(2, 2, "5");
    rec.OpeningBalanceLines.reset();
    rec.BalanceLines.reset();
    rec.ExportSie(checked.postings.Grid);
    EXPECT_EQ(rec.Invalid.Postings, 3u) << "each export counts afresh";
    EXPECT_EQ(rec.Invalid.FirstPosting.Row, 4);
    EXPECT_EQ(rec.Invalid.Balances, 0u);
}

TEST_F(CheckConversionTest, EveryFindingIsKept)
{
    std::vector<std::string> lines;
    // Each posting gets a voucher number of its own and nothing to balance it, so 25 postings must
    // give 25 findings, with no upper limit on the list.
    for (int i = 0; i < 25; ++i)
        lines.push_back("1000;05-03-2021;0,01;" + std::to_string(i));
    EXPECT_EQ(Checked(lines).Run().Unbalanced.size(), 25u);
}

// The checks after an export take the export's grouping of the rows, and only while
// the grid is as the export read it.
TEST_F(CheckConversionTest, AGridChangedAfterTheExportIsGroupedAgain)
{
    Checked checked({"1000;05-03-2021;100,00;1", "2000;05-03-2021;-100,00;1"});
    TALLOXRec& rec = checked.postings.Rec;
    rec.SieLines = std::make_unique<TStringList>();
    // Groups the rows into vouchers as an export does, without writing a file. The first Run below
    // follows on an unchanged grid, the second on a changed one.
    rec.WriteVouchers(checked.postings.Grid);
    EXPECT_TRUE(Differences(checked.Run()).empty());
    // SetCell takes the column before the row, so this moves the posting in row 2 to voucher 2. A
    // grouping kept from before would still see 100,00 and -100,00 in one voucher and find
    // nothing.
    checked.postings.Grid.SetCell(3, 2, "2");
    EXPECT_EQ(Differences(checked.Run()), (std::vector<std::string>{"1 2021-03-05 100.00", "2 2021-03-05 -100.00"}));
}

TEST_F(CheckConversionTest, AnExportGivenFindingsFindsWhatTheChecksFind)
{
    // The rows mix the kinds of finding: a voucher number used in two years, a blank account, an
    // amount that is no number, a date before the fiscal year and a blank date.
    Checked checked({"1000;05-03-2021;100,00;1", "2000;05-01-2022;-99,99;1", " ;05-03-2021;1;1", "1000;;abc;2",
                     "1000;31-12-2020;7;2", "2000;;-7;2", "3000;05-03-2021;1,005;3"});
    TALLOXRec& rec = checked.postings.Rec;
    rec.BalanceLines = std::make_unique<TStringList>();
    rec.BalanceLines->Add(";;1000;abc;;;;;;\"B\"");
    const TempFolder folder;
    rec.OutputPath = folder / "out.se";
    rec.BalanceLines->Add(Closing("2000", "-9,00", "B"));
    rec.OpeningBalanceLines = Lines({"2000;-1"});
    ConversionFindings found;
    ExportCallbacks callbacks;
    // The export fills this object through the pointer, so it has to live until ExportSie returns.
    callbacks.Findings = &found;
    rec.ExportSie(checked.postings.Grid, callbacks);
    ASSERT_TRUE(rec.Converted);
    // Compares all findings as one text with those of a separate check on the same grid, so that a
    // difference in any list shown there fails the test.
    EXPECT_EQ(FindingsText(found), FindingsText(checked.Run()));
    EXPECT_EQ(found.Unbalanced.size(), 2u) << "1 in 2021 and in 2022; 2 and 3 hold an amount that is no number";
    EXPECT_EQ(found.BalanceNotNumber.size(), 1u);
    // Account 2000 opens with -1 and has -7 on a blank date, which makes -8.00. Against the -9,00
    // in the file that is 1.00 too much. The closing line of account 1000 holds abc and so cannot
    // be compared; it appears under BalanceNotNumber instead.
    EXPECT_EQ(BalancesOff(found), (std::vector<std::string>{"#UB 2000 line 2: -9.00 -8.00 1.00"}))
        << "the opening balance and the blank-dated posting count, the one dated 2022 does not";
}
