#include "engine/format_state.h"
#include "engine/format_state_fixture.h"
#include "engine/loaded_postings.h"
#include "engine/talloxrec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ColumnRolesTest = FormatStateTest;

const std::string HeadingLine = "Konto;Navn;Dato;Bel\xF8"
                                "b;Tekst;Bilag";
const std::vector<std::string> FourPostings = {
    "1000;Kasse;05-01-2021;-500,00;Husleje januar;1",
    "7000;Husleje;05-01-2021;500,00;Husleje januar;1",
    "1000;Kasse;10-01-2021;1.250,50;Salg;2",
    "3000;Salg;10-01-2021;-1.250,50;Salg;2",
};

std::vector<std::string> WithHeading(std::vector<std::string> lines)
{
    lines.insert(lines.begin(), HeadingLine);
    return lines;
}

struct Roles {
    std::int32_t account;
    std::int32_t amount;
    std::int32_t date;
    std::int32_t text;
    std::int32_t voucher;
};

void ExpectRoles(const TALLOXRec& rec, const Roles& expected)
{
    EXPECT_EQ(rec.AccountCol, expected.account);
    EXPECT_EQ(rec.AmountCol, expected.amount);
    EXPECT_EQ(rec.DateCol, expected.date);
    EXPECT_EQ(rec.TextCol, expected.text);
    EXPECT_EQ(rec.VoucherCol, expected.voucher);
    EXPECT_EQ(rec.AccountNameCol, -1);
}

TEST_F(ColumnRolesTest, ExampleWithHeadingLine)
{
    LoadedPostings postings(WithHeading(FourPostings));
    postings.Rec.DetectColumnRoles(postings.Grid);
    EXPECT_TRUE(postings.Rec.HeaderRow);
    ExpectRoles(postings.Rec, {0, 3, 2, 1, 5});
    EXPECT_EQ(postings.Rec.DateFormat, "dd-mm-yyyy");
    EXPECT_EQ(postings.Rec.DateSep, "-");
    EXPECT_EQ(FormatState.DateLayout, "dd-mm-\xE5\xE5\xE5\xE5");
}

TEST_F(ColumnRolesTest, ExampleWithoutHeadingLine)
{
    LoadedPostings postings(FourPostings);
    postings.Rec.DetectColumnRoles(postings.Grid);
    EXPECT_FALSE(postings.Rec.HeaderRow);
    ExpectRoles(postings.Rec, {0, 3, 2, 1, 5});
    EXPECT_EQ(postings.Rec.DateFormat, "dd-mm-yyyy");
}

// Grid row 1 holds "Dato", so the layout comes from row RowCount div 2 = 3.
TEST_F(ColumnRolesTest, DateLayoutFromTheMiddleRowWhenRow1IsNoDate)
{
    std::vector<std::string> lines = WithHeading(FourPostings);
    lines[2] = "7000;Husleje;05.01.2021;500,00;Husleje januar;1";
    LoadedPostings postings(lines);
    postings.Rec.DetectColumnRoles(postings.Grid);
    EXPECT_EQ(postings.Rec.DateCol, 2);
    EXPECT_EQ(postings.Rec.DateFormat, "dd.mm.yyyy");
    EXPECT_EQ(postings.Rec.DateSep, ".");
}

struct RolesCase {
    std::string name;
    std::vector<std::string> lines;
    Roles expected;
};

TEST_F(ColumnRolesTest, ColumnsAreTakenLeftToRightByEachPass)
{
    const std::vector<RolesCase> cases = {
        {"all-positive amounts: the numeric voucher column before them is taken",
         {"1000;1;500,00;Husleje", "7000;1;500,00;Husleje", "1000;2;250,50;Salg"},
         {0, 1, -1, 3, 2}},
        {"a negative number wins over an earlier numeric column, even with a blank before its sign",
         {"1000;1; -500,00;Husleje", "7000;2;500,00;Husleje"},
         {0, 2, -1, 3, 1}},
        {"one account cell of 999 disqualifies the column",
         {"1000;5000;-10,00;Tekst", "999;6000;10,00;Tekst"},
         {1, 2, -1, 3, 0}},
        {"1.500 reads dotted as 1,5, too small for accounts",
         {"1.500;2000;-5;Tekst", "1.500;3000;5;Tekst"},
         {1, 2, -1, 3, 0}},
        {"a one-line heading file has no sample rows", {"Konto;Navn;Dato"}, {0, 1, -1, -1, 2}},
        {"row 500 is not examined",
         [] {
             std::vector<std::string> lines(700, "1000;Tekst");
             lines[499] = "Kasse;Tekst";
             return lines;
         }(),
         {0, -1, -1, 1, -1}},
        {"row 499 is examined",
         [] {
             std::vector<std::string> lines(700, "1000;Tekst");
             lines[498] = "Kasse;Tekst";
             return lines;
         }(),
         {-1, -1, -1, 0, -1}},
        {"a text cell is judged by its first character before trimming", {"1000;5abc; 5abc;-5"}, {0, 3, -1, 2, -1}},
        {"a date cell of 6 characters is a date", {"1000;1.1.21;-5", "2000;2.1.21;5"}, {0, 2, 1, -1, -1}},
        {"a date cell of 5 characters is no date", {"1000;1.1.2;-5", "2000;1.1.21;5"}, {0, 2, -1, -1, -1}},
        {"a date with a time is too long", {"1000;2021-01-05 10:00;-5"}, {0, 2, -1, -1, -1}},
    };
    for (const RolesCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedPostings postings(c.lines);
        postings.Rec.DetectColumnRoles(postings.Grid);
        ExpectRoles(postings.Rec, c.expected);
    }
}

TEST_F(ColumnRolesTest, NothingHappensWithoutLoadedPostings)
{
    LoadedPostings postings(FourPostings);
    postings.Rec.PostingsLoaded = false;
    postings.Rec.HeaderRow = true;
    postings.Rec.DetectColumnRoles(postings.Grid);
    EXPECT_TRUE(postings.Rec.HeaderRow);
    ExpectRoles(postings.Rec, {-1, -1, -1, -1, -1});
}

TEST_F(ColumnRolesTest, FirstRowHasNoNumberLooksAtTrimmedCellsOfRow1)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {HeadingLine, true}, {"Konto; 12 ", false}, {"Dato;05-01-2021", true}, {"Konto;+;-", true}, {"Konto;-,", false},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        LoadedPostings postings({line, "1000;Kasse"});
        EXPECT_EQ(postings.Rec.FirstRowHasNoNumber(postings.Grid), expected);
    }
}

}  // namespace
