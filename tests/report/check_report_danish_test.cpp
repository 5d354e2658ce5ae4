// Tests of the Danish text of the checks' findings, as the import window's box shows it.
#include "report/check_report_danish.h"

#include "engine/talloxrec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Row r lies on file line r + 10, in voucher "V<r>", with the amount cell "A<r>".
PostingPlace PlaceForTest(std::int32_t row)
{
    PostingPlace place{row + 10, "V", "A"};
    place.Voucher += std::to_string(row);
    place.Amount += std::to_string(row);
    return place;
}

std::string Text(const ConversionFindings& findings)
{
    return DanishFindingsText(findings, PlaceForTest);
}

TEST(DanishFindingsText, NothingFoundIsNoText)
{
    EXPECT_EQ(Text({}), "");
}

TEST(DanishFindingsText, OneLinePerKindWithItsCountAndCases)
{
    ConversionFindings findings;
    // The second voucher has neither number nor date, so its text is "bilag uden nummer" with no
    // parentheses for the date.
    findings.Unbalanced = {{"17", "2021-03-05", "0.01"}, {"", "", "-2"}};
    findings.OutsideYear = {{3, "05-03-2020"}};
    // The cell "12.5 kr" is absent from the expected text: the amount shown there is "A6", taken
    // from the row's place.
    findings.AmountNotNumber = {{6, "12.5 kr"}};
    findings.EmptyAccount = {{5, " "}};
    // The flag picks the file named: true for primosaldofilen, false for saldofilen. An empty cell
    // still shows, as a pair of quotes.
    findings.BalanceNotNumber = {{true, 2, "n/a"}, {false, 4, ""}};
    // Here the flag picks the word: false gives "saldo", true gives "resultat". The last amount is
    // the found one less the file's: 1000.00 - 900.00 = 100.00, and -40 - (-50) = 10.
    findings.BalancesOff = {{"1000", false, 3, "900.00", "1000.00", "100.00"}, {"3000", true, 7, "-50", "-40", "10"}};
    // The kinds come in the text's own order, amounts first, not in the order they are filled in
    // above. Some literals are split after \xF8 because the b that follows is a hex digit and
    // would be read as part of the escape.
    EXPECT_EQ(Text(findings), "SIE filen er skrevet, men kontrollen af den fandt:\n"
                              "\n"
                              "Bel\xF8"
                              "b der ikke er tal: 1 (linje 16, bilag V6: \"A6\")\n"
                              "Bilag der ikke summer til 0: 2 (bilag 17 (2021-03-05): difference 0.01; "
                              "bilag uden nummer: difference -2)\n"
                              "Posteringer uden for regnskabs\xE5ret: 1 (linje 13, bilag V3: \"05-03-2020\")\n"
                              "Posteringer sprunget over, fordi kontoen er tom: 1 (linje 15, bilag V5)\n"
                              "Saldobel\xF8"
                              "b der ikke er tal: 2 (linje 2 i primosaldofilen: \"n/a\"; linje 4 i saldofilen: \"\")\n"
                              "Konti der ikke stemmer med saldofilen: 2 (konto 1000 (linje 3 i "
                              "saldofilen): saldo 900.00, fundet 1000.00, difference 100.00; konto 3000 (linje 7 i "
                              "saldofilen): resultat -50, fundet -40, difference 10)");
}

TEST(DanishFindingsText, TheFirstCasesAreNamedAndTheCountSaysTheRest)
{
    struct Case {
        const char* name;
        std::size_t count;
        std::string expected;
    };
    // With three findings all are named and no mark follows; with 250 the same three are named,
    // then 0x85 stands for the rest while the count still says 250.
    const Case cases[] = {
        {"as many as are named", ShownCasesPerKind,
         "Posteringer sprunget over, fordi kontoen er tom: 3 (linje 11, bilag V1; linje 12, bilag V2; "
         "linje 13, bilag V3)"},
        {"more than are named", 250,
         "Posteringer sprunget over, fordi kontoen er tom: 250 (linje 11, bilag V1; linje 12, bilag V2; "
         "linje 13, bilag V3; \x85)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConversionFindings findings;
        for (std::size_t i = 1; i <= c.count; ++i)
            findings.EmptyAccount.push_back({static_cast<std::int32_t>(i), ""});
        // Only one kind is filled in, so its line is the last one, and the text has no line end
        // after it: what follows the last '\n' is the whole line.
        const std::string text = Text(findings);
        EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.expected);
    }
}

TEST(DanishFindingsText, LongCellsAreCut)
{
    ConversionFindings findings;
    findings.OutsideYear = {{1, std::string(500, '7')}};
    const std::string text = Text(findings);
    // The mark must follow directly after sixty digits and before the closing quote; the next
    // check rules out a longer run anywhere in the text.
    EXPECT_NE(text.find('"' + std::string(60, '7') + "\x85\""), std::string::npos);
    EXPECT_EQ(text.find(std::string(61, '7')), std::string::npos);
}

TEST(DanishFindingsText, PlacesAreTheFileLineAndTheCellsOfTheRow)
{
    TALLOXRec converter;
    converter.PostingLines = std::make_unique<TStringList>();
    converter.PostingLines->SetText("Konto;Bel\xF8"
                                    "b;Bilag\n\n1000;12,5 kr;7\n");
    converter.Separator = ';';
    converter.ClearRoles();
    // Columns count from 0: Konto is 0, Beløb 1 and Bilag 2. They are set after ClearRoles, so
    // that the clearing can't undo them.
    converter.AmountCol = 1;
    converter.VoucherCol = 2;
    TStringGrid grid;
    converter.FillGrid(grid);
    const PostingPlace place = PlacesIn(converter, grid)(2);
    EXPECT_EQ(place.FileLine, 3);
    EXPECT_EQ(place.Voucher, "7");
    EXPECT_EQ(place.Amount, "12,5 kr");
}

}  // namespace
