// Tests of the --check report's lines.
#include "report/check_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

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
    findings.AmountNotNumber = {{6, "12 kr\xE6"}};
    findings.EmptyAccount = {{5, " "}};
    findings.BalanceNotNumber = {{true, 2, "n/a"}, {false, 4, ""}};
    EXPECT_EQ(Report(findings), "voucher 17 (2021-03-05): off by 0.01\n"
                                "voucher without a number: off by -2\n"
                                "row 3: date \"05-03-2020\" is outside the fiscal year\n"
                                "row 6: amount \"12 kr\xC3\xA6\" is not a number\n"
                                "row 5: posting skipped, its account cell is empty\n"
                                "opening-balance line 2: amount \"n/a\" is not a number\n"
                                "balance line 4: amount \"\" is not a number\n");
}

TEST(ReportFindings, CellsAreCutToSixtyCharacters)
{
    ConversionFindings findings;
    findings.AmountNotNumber = {{1, std::string(60, 'x')}, {2, std::string(59, 'x') + "\xE6" + "yz"}};
    EXPECT_EQ(Report(findings), "row 1: amount \"" + std::string(60, 'x') + "\" is not a number\n" +
                                    "row 2: amount \"" + std::string(59, 'x') +
                                    "\xC3\xA6\xE2\x80\xA6\" is not a number\n");
}

TEST(ReportFindings, AVoucherNumberIsCutLikeACell)
{
    ConversionFindings findings;
    findings.Unbalanced = {{std::string(1000, '7'), "2021-03-05", "1"}};
    EXPECT_EQ(Report(findings), "voucher " + std::string(60, '7') + "\xE2\x80\xA6 (2021-03-05): off by 1\n");
}

TEST(ReportFindings, EachKindStopsAtTwentyLinesAndCountsTheRest)
{
    ConversionFindings findings;
    for (int i = 1; i <= 55; ++i)
        findings.Unbalanced.push_back({std::to_string(i), "2021-01-01", "1"});
    findings.EmptyAccount = std::vector<PostingFinding>(ReportedPerKind + 1, PostingFinding{9, ""});
    const std::string report = Report(findings);
    EXPECT_NE(report.find("voucher 20 (2021-01-01): off by 1\n\xE2\x80\xA6 and 35 more unbalanced vouchers\nrow 9"),
              std::string::npos);
    EXPECT_EQ(report.find("voucher 21 "), std::string::npos);
    EXPECT_NE(report.find("\xE2\x80\xA6 and 1 more postings skipped for an empty account\n"), std::string::npos);
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 20 + 1 + 20 + 1);
}
