// A conversion's findings: collecting, joining and completing them after the export.
#include "engine/conversion_checks.h"

#include "engine/balance_checks.h"
#include "engine/talloxrec.h"
#include "engine/voucher_groups.h"
#include "engine/voucher_writing.h"

#include <algorithm>

namespace {

void SortByRow(std::vector<PostingFinding>& findings)
{
    std::sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) { return a.Row < b.Row; });
}

}  // namespace

bool ConversionFindings::Any() const
{
    return !Unbalanced.empty() || !OutsideYear.empty() || !AmountNotNumber.empty() || !EmptyAccount.empty() ||
           !BalanceNotNumber.empty() || !BalancesOff.empty();
}

// Ranges of vouchers report in any row order; the text is copied only for a new first.
void InvalidAmounts::AddPosting(std::int32_t row, std::string_view amount)
{
    if (Postings++ == 0 || row < FirstPosting.Row)
        FirstPosting = {row, std::string(amount)};
}

void InvalidAmounts::AddBalance(bool opening, std::int32_t line, std::string_view amount)
{
    if (Balances++ == 0)
        FirstBalance = {opening, line, std::string(amount)};
}

void InvalidAmounts::Join(const InvalidAmounts& other)
{
    if (other.Postings > 0 && (Postings == 0 || other.FirstPosting.Row < FirstPosting.Row))
        FirstPosting = other.FirstPosting;
    Postings += other.Postings;
    if (Balances == 0)
        FirstBalance = other.FirstBalance;
    Balances += other.Balances;
}

void CompleteFindings(const TALLOXRec& converter, PostingChecks& checks)
{
    CheckBalances(converter, checks.Posted, checks.Findings);
    for (auto* list : {&checks.Findings.OutsideYear, &checks.Findings.AmountNotNumber, &checks.Findings.EmptyAccount})
        SortByRow(*list);
}

// The voucher writer checks as it writes; its lines go nowhere here, batch by batch.
ConversionFindings CheckConversion(const TALLOXRec& converter, const TStringGrid& grid)
{
    ConversionFindings findings;
    PostingChecks checks{findings, {}};
    if (converter.VoucherCol != NoColumn) {
        const std::shared_ptr<const VoucherGroups> groups =
            GroupsOf(converter.VoucherGrouping, grid, converter.VoucherCol, FirstDataRow(converter.HeaderRow));
        TStringList unused;
        VoucherWriting ended;
        WriteVoucherRanges(converter, grid, *groups, unused, &checks, {}, ended, [](std::string_view) {});
    }
    CompleteFindings(converter, checks);
    return findings;
}
