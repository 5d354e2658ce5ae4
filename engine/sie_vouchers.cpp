// TALLOXRec::WriteVouchers: the export's voucher blocks, from the grid grouped by voucher.
#include "engine/sie_dates.h"
#include "engine/talloxrec.h"
#include "engine/voucher_groups.h"
#include "engine/voucher_writing.h"

#include <algorithm>

// Only the calling thread gives the message loop its turns.
void TALLOXRec::WriteVouchers(const TStringGrid& Grid, const std::function<void()>& ProcessMessages,
                              PostingChecks* Checks, const std::function<void(std::string_view)>& Flush)
{
    if (VoucherCol == NoColumn)
        return;
    VoucherGrouping = GroupsOf(std::move(VoucherGrouping), Grid, VoucherCol, FirstDataRow(HeaderRow));
    const VoucherGroups& groups = *VoucherGrouping;
    const std::size_t last = groups.Count() - 1;
    VoucherIndex = 0;
    VoucherHigh = static_cast<std::int32_t>(last);
    std::function<void(std::size_t)> progress;
    // Without a ProcessMessages, progress stays an empty function.
    if (ProcessMessages)
        progress = [&](std::size_t written) {
            // written is a count and may reach one past the last index: with five groups last is
            // 4, and a count of 5 still shows 4.
            VoucherIndex = static_cast<std::int32_t>(std::min(written, last));
            ProcessMessages();
        };
    VoucherWriting ended;
    // Takes over what WriteVoucherRanges left in ended: the position reached, the invalid entries
    // and, if one is set, the date layout. It runs on both ways out, so a failed export also
    // leaves these members up to date before its exception travels on.
    const auto settle = [&] {
        VoucherIndex = static_cast<std::int32_t>(std::min(ended.At, last));
        Invalid.Join(ended.Invalid);
        if (ended.DateLayoutLeft)
            LeaveExportDateLayout(ended.DateLayoutLeft);
    };
    try {
        WriteVoucherRanges(*this, Grid, groups, *SieLines, Checks, progress, ended, Flush);
    } catch (...) {
        settle();
        throw;
    }
    settle();
}
