// Vouchers written or checked by ranges on threads of their own: how small a range may
// be, and the year a range starts from.
#pragma once

#include "engine/string_grid.h"
#include "engine/voucher_groups.h"

#include <cstddef>
#include <optional>

class TALLOXRec;

// Fewer vouchers are done faster on one thread than the threads take to start.
inline constexpr std::size_t MinVouchersPerRange = 16384;
// Vouchers written out as they are built wait at most this many ranges of the fewest
// vouchers at once, on any number of threads: more ranges in flight would each hold lines
// ending in a part-used huge page, and memory would grow with the cores.
inline constexpr std::size_t StreamedBatchRanges = 2;
// ... in chunks of at least this part of the fewest.
inline constexpr std::size_t StreamedRangeShare = 4;

// A blank posting date joins the year of the posting before it, also across vouchers.
// This is that year as the vouchers before entry `first` leave it: the year of the last
// posting with an account and a date. Unset when there is none, and when that date
// cannot be read: the export stops at it in an earlier range anyway.
std::optional<int> YearBeforeEntry(const TALLOXRec& rec, const TStringGrid& grid, const VoucherGroups& groups,
                                   std::size_t first);
