// Writing the voucher blocks of a grid by ranges of vouchers: the one writer behind
// WriteVouchers and the checks.
#pragma once

#include "engine/conversion_checks.h"
#include "engine/string_grid.h"
#include "engine/voucher_groups.h"
#include "text/tstringlist.h"

#include <cstddef>
#include <functional>
#include <string_view>

class TALLOXRec;

// How writing ended: the voucher reached (the count once all are written), the layout
// reading dates leaves FormatState.DateLayout in (see ReadSieDate), null when no date was
// read, and the postings written with an amount that is no number.
struct VoucherWriting {
    std::size_t At = 0;
    const char* DateLayoutLeft = nullptr;
    InvalidAmounts Invalid;
};

// What a batch of lines is given to: their bytes, each line followed by CR LF.
using LinesFlush = std::function<void(std::string_view lines)>;

// Writes the vouchers of groups after the last of lines, in chunks taken in turn by
// threads of their own, each from the year the vouchers before it leave, joined in order:
// the lines of one writer in one pass. With checks, checks every posting as it is written
// and adds what it finds, in voucher order. progress(vouchers written) runs on the
// calling thread only. Fills ended, then rethrows the first error in voucher order;
// FormatState is left alone. With flush, lines is given to it first and emptied, and
// then each chunk's lines in order, as soon as the chunks before it are given; the lines
// of the chunk that fails and of those after it are not given, and the lines waiting at
// once are bounded.
void WriteVoucherRanges(const TALLOXRec& rec, const TStringGrid& grid, const VoucherGroups& groups, TStringList& lines,
                        PostingChecks* checks, const std::function<void(std::size_t written)>& progress,
                        VoucherWriting& ended, const LinesFlush& flush = {});
