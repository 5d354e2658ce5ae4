// Tests of CheckConversion on small grids of account;date;amount;voucher postings.
#include "engine/conversion_checks.h"

#include "engine/talloxrec.h"
#include "findings_text.h"
#include "format_state_fixture.h"
#include "loaded_postings.h"
#include "support/temp_folder.h"

#include <string>
#include <vector>

namespace {

class CheckConversionTest : public FormatStateTest {};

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
        rec.YearStart = "01012021";
        rec.YearEnd = "31122021";
    }
    ConversionFindings Run() const { return CheckConversion(postings.Rec, postings.Grid); }
};

std::vector<std::string> Differences(const ConversionFindings& findings)
{
    std::vector<std::string> texts;
    for (const UnbalancedVoucher& v : findings.Unbalanced)
        texts.push_back(v.Number + " " + v.Date + " " + v.Difference);
    return texts;
}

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
    EXPECT_EQ(Rows(findings.OutsideYear), (std::vector<std::int32_t>{1, 5, 7}));
    EXPECT_EQ(findings.OutsideYear[2].Cell, "pr-01-2022");
    EXPECT_EQ(Rows(findings.AmountNotNumber), (std::vector<std::int32_t>{2, 6, 8}));
    EXPECT_EQ(findings.AmountNotNumber[0].Cell, "x5");
    EXPECT_EQ(findings.AmountNotNumber[2].Cell, "");
    EXPECT_EQ(Rows(findings.EmptyAccount), (std::vector<std::int32_t>{3, 4}));
    EXPECT_TRUE(findings.Any());
}

TEST_F(CheckConversionTest, AFiscalYearThatDoesNotReadComparesNoDates)
{
    Checked checked({"1000;05-03-1999;0;1"});
    checked.postings.Rec.YearEnd = "";
    EXPECT_FALSE(checked.Run().Any());
}

TEST_F(CheckConversionTest, BlankDatesNeedNoDateSeparatorAsInTheExport)
{
    Checked checked({"1000;;5;1"});
    checked.postings.Rec.DateSep.clear();
    EXPECT_EQ(Differences(checked.Run()), (std::vector<std::string>{"1  5"}));
}

TEST_F(CheckConversionTest, WrittenBalanceAmountsMustBeNumbers)
{
    Checked checked({"1000;05-03-2021;0;1"});
    TALLOXRec& rec = checked.postings.Rec;
    rec.OpeningBalanceLines = std::make_unique<TStringList>();
    rec.OpeningBalanceLines->Add("1000;2.500,00");
    rec.OpeningBalanceLines->Add("1000;n/a");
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

TEST_F(CheckConversionTest, EveryFindingIsKept)
{
    std::vector<std::string> lines;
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
    rec.WriteVouchers(checked.postings.Grid);
    EXPECT_TRUE(Differences(checked.Run()).empty());
    checked.postings.Grid.SetCell(3, 2, "2");
    EXPECT_EQ(Differences(checked.Run()), (std::vector<std::string>{"1 2021-03-05 100.00", "2 2021-03-05 -100.00"}));
}

TEST_F(CheckConversionTest, AnExportGivenFindingsFindsWhatTheChecksFind)
{
    Checked checked({"1000;05-03-2021;100,00;1", "2000;05-01-2022;-99,99;1", " ;05-03-2021;1;1", "1000;;abc;2",
                     "1000;31-12-2020;7;2", "2000;;-7;2", "3000;05-03-2021;1,005;3"});
    TALLOXRec& rec = checked.postings.Rec;
    rec.BalanceLines = std::make_unique<TStringList>();
    rec.BalanceLines->Add(";;1000;abc;;;;;;\"B\"");
    const TempFolder folder;
    rec.OutputPath = folder / "out.se";
    ConversionFindings found;
    ExportCallbacks callbacks;
    callbacks.Findings = &found;
    rec.ExportSie(checked.postings.Grid, callbacks);
    ASSERT_TRUE(rec.Converted);
    EXPECT_EQ(FindingsText(found), FindingsText(checked.Run()));
    EXPECT_EQ(found.Unbalanced.size(), 2u) << "1 in 2021 and in 2022; 2 and 3 hold an amount that is no number";
    EXPECT_EQ(found.BalanceNotNumber.size(), 1u);
}
