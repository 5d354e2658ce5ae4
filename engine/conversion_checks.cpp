#include "engine/conversion_checks.h"

#include "engine/balance_lines.h"
#include "engine/posting_cells.h"
#include "engine/talloxrec.h"
#include "engine/voucher_groups.h"
#include "engine/voucher_writing.h"

#include <algorithm>

namespace {

void CheckBalanceLines(const TStringList* lines, bool opening, ConversionFindings& findings)
{
    if (!lines)
        return;
    for (std::int32_t i = 0; i < lines->Count(); ++i) {
        const BalanceLine balance = opening ? ReadOpeningBalanceLine((*lines)[i]) : ReadClosingBalanceLine((*lines)[i]);
        if (balance.Keyword.empty())
            continue;
        AmountCell amount = ReadAmountCell(balance.Amount);
        if (!amount.IsNumber)
            findings.BalanceNotNumber.push_back({opening, i + 1, std::move(amount.Written)});
    }
}

void SortByRow(std::vector<PostingFinding>& findings)
{
    std::sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) { return a.Row < b.Row; });
}

}  // namespace

bool ConversionFindings::Any() const
{
    return !Unbalanced.empty() || !OutsideYear.empty() || !AmountNotNumber.empty() || !EmptyAccount.empty() ||
           !BalanceNotNumber.empty();
}

void CompleteFindings(const TALLOXRec& converter, ConversionFindings& findings)
{
    CheckBalanceLines(converter.OpeningBalanceLines.get(), true, findings);
    CheckBalanceLines(converter.BalanceLines.get(), false, findings);
    for (auto* list : {&findings.OutsideYear, &findings.AmountNotNumber, &findings.EmptyAccount})
        SortByRow(*list);
}

// The voucher writer checks as it writes; its lines go nowhere here.
ConversionFindings CheckConversion(const TALLOXRec& converter, const TStringGrid& grid)
{
    ConversionFindings findings;
    if (converter.VoucherCol != NoColumn) {
        const std::shared_ptr<const VoucherGroups> groups =
            GroupsOf(converter.VoucherGrouping, grid, converter.VoucherCol, FirstDataRow(converter.HeaderRow));
        TStringList unused;
        VoucherWriting ended;
        WriteVoucherRanges(converter, grid, *groups, unused, &findings, {}, ended);
    }
    CompleteFindings(converter, findings);
    return findings;
}
