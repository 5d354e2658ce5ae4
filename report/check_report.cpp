#include "report/check_report.h"

#include "report/cell_text.h"
#include "text/codepage.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// A Windows-1252 cell in double quotes as UTF-8, cut short.
std::string QuotedCell(std::string_view cell)
{
    return '"' + Windows1252ToUtf8(ShortCell(cell)) + '"';
}

template <typename Finding>
void ReportKind(const std::vector<Finding>& findings, const std::function<std::string(const Finding&)>& line,
                const char* rest, std::ostream& err)
{
    for (std::size_t i = 0; i < findings.size() && i < ReportedPerKind; ++i)
        err << line(findings[i]) << '\n';
    if (findings.size() > ReportedPerKind)
        err << "\xE2\x80\xA6 and " << findings.size() - ReportedPerKind << " more " << rest << '\n';
}

std::string VoucherLine(const UnbalancedVoucher& voucher)
{
    const std::string name = voucher.Number.empty() ? "without a number" : Windows1252ToUtf8(ShortCell(voucher.Number));
    const std::string date = voucher.Date.empty() ? "" : " (" + voucher.Date + ")";
    return "voucher " + name + date + ": off by " + voucher.Difference;
}

std::string RowText(const PostingFinding& finding)
{
    return "row " + std::to_string(finding.Row) + ": ";
}

std::string BalanceLineText(const BalanceFinding& finding)
{
    return std::string(finding.Opening ? "opening-balance" : "balance") + " line " + std::to_string(finding.Line) +
           ": amount " + QuotedCell(finding.Amount) + " is not a number";
}

}  // namespace

void ReportFindings(const ConversionFindings& findings, std::ostream& err)
{
    ReportKind<UnbalancedVoucher>(findings.Unbalanced, VoucherLine, "unbalanced vouchers", err);
    ReportKind<PostingFinding>(
        findings.OutsideYear,
        [](const PostingFinding& f) {
            return RowText(f) + "date " + QuotedCell(f.Cell) + " is outside the fiscal year";
        },
        "postings outside the fiscal year", err);
    ReportKind<PostingFinding>(
        findings.AmountNotNumber,
        [](const PostingFinding& f) { return RowText(f) + "amount " + QuotedCell(f.Cell) + " is not a number"; },
        "amounts that are not numbers", err);
    ReportKind<PostingFinding>(
        findings.EmptyAccount,
        [](const PostingFinding& f) { return RowText(f) + "posting skipped, its account cell is empty"; },
        "postings skipped for an empty account", err);
    ReportKind<BalanceFinding>(findings.BalanceNotNumber, BalanceLineText, "balance amounts that are not numbers", err);
}
