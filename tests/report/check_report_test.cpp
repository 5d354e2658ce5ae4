// Tests of the --check report's lines.
#include "report/check_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Report(const ConversionFindings& findings)
{
    std::ostringstream err;
    ReportFindings(findings, err);
    return err.str();
}

}  // namespace

TEST(ReportFindings, OneLinePerFindingInUtf8)
{
    ConversionFindings findings;
    findings.Unbalanced = {{"17", "2021-03-05", "0.01"}, {"", "", "-2"}};
    findings.OutsideYear = {{3, "05-03-2020"}};
    // The cell is in Windows-1252: its byte 0xE6 is printed as the two UTF-8 bytes C3 A6.
    findings.AmountNotNumber = {{6, "12 kr\xE6"}};
    findings.EmptyAccount = {{5, " "}};
    // True names the opening-balance file and false the balance file; the number after it is
    // printed as the line.
    findings.BalanceNotNumber = {{true, 2, "n/a"}, {false, 4, ""}};
    // Postings are named by the row number in the finding, with no lookup of file line or voucher.
    // A line for an empty account leaves out the cell, here a single space, and the last line too
    // ends with a line end.
    EXPECT_EQ(Report(findings), "voucher 17 (2021-03-05): off by 0.01\n"
                                "voucher without a number: off by -2\n"
                                "row 3: date \"05-03-2020\" is outside the fiscal year\n"
                                "row 6: amount \"12 kr\xC3\xA6\" is not a number\n"
                                "row 5: posting skipped, its account cell is empty\n"
                                "opening-balance line 2: amount \"n/a\" is not a number\n"
                                "balance line 4: amount \"\" is not a number\n");
}

TEST(ReportFindings, AccountsThatDoNotAddUpNameBothSides)
{
    ConversionFindings findings;
    // The flag tells a result account from a balance account. For true, the file's amount is
    // called the result and is held against the postings alone; for false, against opening balance
    // plus postings. The difference is the computed amount less the file's: 1100.50 - 1150.50 =
    // -50.00, and 100.00 - (-150.50) = 250.50.
    findings.BalancesOff = {{"1000", false, 1, "1150.50", "1100.50", "-50.00"},
                            {"3000 Salg \xE6", true, 2, "-150.50", "100.00", "250.50"}};
    EXPECT_EQ(Report(findings), "account 1000 (balance line 1): closing balance 1150.50, opening balance + postings "
                                "1100.50, off by -50.00\n"
                                "account 3000 Salg \xC3\xA6 (balance line 2): result -150.50, postings 100.00, "
                                "off by 250.50\n");
}

TEST(ReportFindings, ControlCharactersShowAsTheirPictures)
{
    ConversionFindings findings;
    // Tab, escape and delete come out as the Unicode control pictures U+2409, U+241B and U+2421,
    // so a cell can't break up the line or send control codes to a terminal.
    findings.BalanceNotNumber = {{false, 3, "1\t5\x1B\x7F"}};
    EXPECT_EQ(Report(findings), "balance line 3: amount \"1\xE2\x90\x89"
                                "5\xE2\x90\x9B\xE2\x90\xA1\" is not a number\n");
}

TEST(InvalidAmountsLine, CountsAllAndNamesTheFirstPostingElseTheFirstBalance)
{
    struct Case {
        const char* name;
        // The values in order: the number of bad postings, the first of them, the number of bad
        // balances, the first of those. A side with the count 0 has an empty finding, which must
        // not be named.
        InvalidAmounts invalid;
        std::string line;
    };
    // The count adds both sides: 2 postings and 1 balance give 3, and the plural wording with "the
    // first:". A posting is named whenever there is one, so the balance with the tab shows only in
    // the third case, where its control character becomes a picture.
    const std::vector<Case> cases = {
        {"one posting",
         {1, {5, "abc"}, 0, {}},
         "the SIE file is invalid for any reader: 1 amount is not a number (row 5, \"abc\"); --check lists them"},
        {"postings before balances",
         {2, {5, "--5"}, 1, {true, 2, "1\t0"}},
         "the SIE file is invalid for any reader: 3 amounts are not numbers (the first: row 5, \"--5\"); --check "
         "lists them"},
        {"a balance only",
         {0, {}, 1, {false, 4, "1\t0"}},
         "the SIE file is invalid for any reader: 1 amount is not a number (balance line 4, \"1\xE2\x90\x89"
         "0\"); "
         "--check lists them"},
        {"a cell of any length is cut",
         {1, {7, std::string(1000, '9') + "x"}, 0, {}},
         "the SIE file is invalid for any reader: 1 amount is not a number (row 7, \"" + std::string(60, '9') +
             "\xE2\x80\xA6\"); --check lists them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InvalidAmountsLine(c.invalid), c.line);
    }
}

TEST(ReportFindings, CellsAreCutToSixtyCharacters)
{
    ConversionFindings findings;
    // The first cell is exactly at the limit and gets no mark. In the second, 0xE6 is the sixtieth
    // character and is kept though it takes two bytes in UTF-8; only "yz" is cut.
    findings.AmountNotNumber = {{1, std::string(60, 'x')}, {2, std::string(59, 'x') + "\xE6" + "yz"}};
    EXPECT_EQ(Report(findings), "row 1: amount \"" + std::string(60, 'x') + "\" is not a number\n" +
                                    "row 2: amount \"" + std::string(59, 'x') +
                                    "\xC3\xA6\xE2\x80\xA6\" is not a number\n");
}

TEST(ReportFindings, AVoucherNumberIsCutLikeACell)
{
    ConversionFindings findings;
    // The date and the amount stay whole after the cut number, so the line still tells which day
    // and how much.
    findings.Unbalanced = {{std::string(1000, '7'), "2021-03-05", "1"}};
    EXPECT_EQ(Report(findings), "voucher " + std::string(60, '7') + "\xE2\x80\xA6 (2021-03-05): off by 1\n");
}

TEST(ReportFindings, EachKindStopsAtTwentyLinesAndCountsTheRest)
{
    ConversionFindings findings;
    for (int i = 1; i <= 55; ++i)
        findings.Unbalanced.push_back({std::to_string(i), "2021-01-01", "1"});
    // One more than the limit, all alike: equal findings aren't merged, so twenty lines are
    // printed and one is counted as the rest.
    findings.EmptyAccount = std::vector<PostingFinding>(ReportedPerKind + 1, PostingFinding{9, ""});
    const std::string report = Report(findings);
    // The search text runs over three lines to prove the order: voucher 20 is the last one named,
    // 55 - 20 = 35 are counted, and the next kind starts right after.
    EXPECT_NE(report.find("voucher 20 (2021-01-01): off by 1\n\xE2\x80\xA6 and 35 more unbalanced vouchers\nrow 9"),
              std::string::npos);
    EXPECT_EQ(report.find("voucher 21 "), std::string::npos);
    EXPECT_NE(report.find("\xE2\x80\xA6 and 1 more postings skipped for an empty account\n"), std::string::npos);
    // Twenty lines and one for the rest, for both kinds: 42 line ends in all, which also shows
    // that kinds without findings print nothing.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 20 + 1 + 20 + 1);
}
