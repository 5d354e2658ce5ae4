// Tests of a conversion's settings applied to a converter: given roles against detected
// ones, the heading line, roles beyond the lines, and the first missing role.
#include "engine/conversion_settings.h"
#include "engine/format_state_fixture.h"
#include "engine/loaded_postings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ConversionSettingsTest = FormatStateTest;

// A heading and two postings of six cells, columns 0 to 5. The literal is broken after \xF8
// because a hex escape takes in the hex digits that follow it, and the b of the word would be read
// as part of the character.
const std::vector<std::string> kHeadedPostings = {
    "Konto;Navn;Dato;Bel\xF8"
    "b;Tekst;Bilag",
    "1000;Kasse;05-01-2021;-500,00;Husleje januar;1",
    "7000;Husleje;05-01-2021;500,00;Husleje januar;1",
};

TEST_F(ConversionSettingsTest, WithNoRoleGivenAllAreDetectedWithTheHeadingLine)
{
    LoadedPostings postings(kHeadedPostings);
    ApplyRoleSettings(postings.Rec, postings.Grid, ConversionSettings{});
    EXPECT_TRUE(postings.Rec.HeaderRow);
    EXPECT_EQ(postings.Rec.AccountCol, 0);
    EXPECT_EQ(postings.Rec.AmountCol, 3);
    EXPECT_EQ(postings.Rec.VoucherCol, 5);
}

// A single given role switches detection off for the rest: account and amount, found in these same
// lines when nothing is given, end without a column here. HeaderRow ends false although the first
// line is a heading.
TEST_F(ConversionSettingsTest, OneGivenRoleLeavesTheOthersWithoutAColumnAndNoHeadingLine)
{
    LoadedPostings postings(kHeadedPostings);
    ConversionSettings settings;
    settings.Roles[ColumnRole::Date] = 2;
    ApplyRoleSettings(postings.Rec, postings.Grid, settings);
    EXPECT_FALSE(postings.Rec.HeaderRow);
    for (const ColumnRoleEntry& role : kColumnRoles)
        EXPECT_EQ(postings.Rec.*role.Column, role.Role == ColumnRole::Date ? 2 : NoColumn) << role.Name;
}

TEST_F(ConversionSettingsTest, AGivenHeadingLineHoldsOverDetection)
{
    // Detection finds a heading in these lines, as the first test shows, so only the false pass
    // tells a given value from a detected one.
    for (const bool heading : {false, true}) {
        LoadedPostings postings(kHeadedPostings);
        ConversionSettings settings;
        settings.HeaderRow = heading;
        ApplyRoleSettings(postings.Rec, postings.Grid, settings);
        EXPECT_EQ(postings.Rec.HeaderRow, heading);
    }
}

TEST_F(ConversionSettingsTest, FindsTheFirstRoleOnAColumnNoLineReaches)
{
    struct Case {
        const char* name;
        std::int32_t account;
        std::int32_t voucher;
        std::optional<ColumnRole> beyond;
    };
    // Six cells a line: columns 0 to 5; the grid's column 6 is the empty one.
    const std::vector<Case> cases = {
        {"every role within the lines", 0, 5, std::nullopt},
        {"no column at all", NoColumn, NoColumn, std::nullopt},
        {"the grid's empty column", 0, 6, ColumnRole::Voucher},
        {"two beyond: the first listed", 9, 7, ColumnRole::Account},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedPostings postings(kHeadedPostings);
        // Voucher 6 counts as beyond although the grid has that column, since the lines end at 5.
        // With 9 and 7 both beyond, account wins by its place in the role order, not by the
        // smaller number.
        postings.Rec.AccountCol = c.account;
        postings.Rec.VoucherCol = c.voucher;
        EXPECT_EQ(FirstRoleBeyondLines(postings.Rec, postings.Grid), c.beyond);
    }
}

TEST(FirstMissingRole, ReportsAccountAmountDateVoucherInThatOrder)
{
    TALLOXRec converter;
    converter.ClearRoles();
    converter.AccountNameCol = 1;
    converter.TextCol = 4;
    // The steps build on one another, as the converter is not cleared in between: the null first
    // step tests the cleared roles, and the later ones fill the role reported just before. Column
    // 0 is a real column, so setting it counts as given. The name and text columns set above alter
    // no answer.
    const std::vector<std::pair<std::int32_t TALLOXRec::*, std::optional<ColumnRole>>> steps = {
        {nullptr, ColumnRole::Account},
        {&TALLOXRec::AccountCol, ColumnRole::Amount},
        {&TALLOXRec::AmountCol, ColumnRole::Date},
        {&TALLOXRec::DateCol, ColumnRole::Voucher},
        {&TALLOXRec::VoucherCol, std::nullopt},
    };
    for (const auto& [given, missing] : steps) {
        if (given != nullptr)
            converter.*given = 0;
        EXPECT_EQ(FirstMissingRole(converter), missing);
    }
}

TEST_F(ConversionSettingsTest, DatesAndFiscalYearAreDetectedUnlessGiven)
{
    LoadedPostings postings(kHeadedPostings);
    ConversionSettings settings;
    // Roles go first, as they settle which column the dates are read from.
    ApplyRoleSettings(postings.Rec, postings.Grid, settings);
    ApplyDateSettings(postings.Rec, postings.Grid, settings);
    EXPECT_EQ(postings.Rec.DateFormat, "dd-mm-yyyy");
    EXPECT_EQ(postings.Rec.YearStart, "01012021");
    EXPECT_EQ(postings.Rec.TaxYear, 2021);

    // These values contradict the cells, which are day first with dashes, and still stand. YearEnd
    // is not given and comes out as 31122021; it does not follow the given start, which would make
    // it 30062021.
    settings.DateFormat = "yyyy-mm-dd";
    settings.DateSep = ".";
    settings.YearStart = "01072020";
    settings.TaxYear = 2020;
    ApplyDateSettings(postings.Rec, postings.Grid, settings);
    EXPECT_EQ(postings.Rec.DateFormat, "yyyy-mm-dd");
    EXPECT_EQ(postings.Rec.DateSep, ".");
    EXPECT_EQ(postings.Rec.YearStart, "01072020");
    EXPECT_EQ(postings.Rec.YearEnd, "31122021");
    EXPECT_EQ(postings.Rec.TaxYear, 2020);
}

}  // namespace
