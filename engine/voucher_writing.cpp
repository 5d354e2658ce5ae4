// Writing the vouchers by ranges on threads of their own, joined or flushed in order.
#include "engine/voucher_writing.h"

#include "engine/parallel_ranges.h"
#include "engine/talloxrec.h"
#include "engine/voucher_checks.h"
#include "engine/voucher_ranges.h"
#include "engine/voucher_writer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// What writing one range of vouchers left: its lines, as written and, when they are not
// flushed, as a list kept, the voucher it is at (its end once all are written), the error
// that stopped it, the amounts that are no number, and what its checks found and summed.
// The threads leave FormatState alone;
// dateLayoutLeft is what the range's date reading leaves its DateLayout as, null when
// it read none.
struct RangeResult {
    LineBlock lines;
    TStringList kept;
    alignas(64) std::atomic<std::size_t> at{0};  // own cache line: read by the waiting thread
    std::exception_ptr error;
    const char* dateLayoutLeft = nullptr;
    InvalidAmounts invalid;
    ConversionFindings findings;
    AccountSums posted;
};

// Room for a range's lines in proportion to its rows: at most a voucher head, "{" and "}"
// besides each posting line, each no longer than its cells plus the fixed fields.
void ReserveForRange(LineBlock& lines, const TStringGrid& grid, const VoucherGroups& groups, ItemRange range)
{
    std::size_t rows = 0;
    for (std::size_t k = range.Begin; k < range.End; ++k)
        rows += groups.Rows(k).size();
    const std::size_t gridRows = std::max<std::size_t>(static_cast<std::size_t>(grid.RowCount()), 1);
    lines.Reserve(grid.TextBytes() / gridRows * rows + 104 * rows + 4096);
}

// Writes the vouchers of one range into lines; beforeVoucher(k) runs before voucher k.
void WriteRange(const TALLOXRec& rec, const TStringGrid& grid, const VoucherGroups& groups, ItemRange range,
                LineBlock& lines, bool check, RangeResult& result,
                const std::function<void(std::size_t)>& beforeVoucher)
{
    const std::optional<int> year = YearBeforeEntry(rec, grid, groups, range.Begin);
    std::optional<VoucherChecks> checks;
    if (check)
        checks.emplace(rec, result.findings, result.posted);
    VoucherWriter writer(rec, grid, lines, year, checks ? &*checks : nullptr, result.invalid);
    try {
        for (std::size_t k = range.Begin; k < range.End; result.at.store(++k, std::memory_order_relaxed)) {
            beforeVoucher(k);
            writer.WriteVoucher(groups.Number(k), groups.Rows(k));
        }
    } catch (...) {
        result.error = std::current_exception();
    }
    result.dateLayoutLeft = writer.DateLayoutLeft();
}

template <typename Finding>
void Append(std::vector<Finding>& to, std::vector<Finding>& from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

void AppendFindings(ConversionFindings& to, ConversionFindings& from)
{
    Append(to.Unbalanced, from.Unbalanced);
    Append(to.OutsideYear, from.OutsideYear);
    Append(to.AmountNotNumber, from.AmountNotNumber);
    Append(to.EmptyAccount, from.EmptyAccount);
}

// Gives lines to flush and empties them, keeping their room for the next batch.
void Flush(const LinesFlush& flush, LineBlock& lines)
{
    flush(lines.Bytes());
    lines.Clear();
}

// Ranges give their lines to flush in order, each on its own thread as soon as the ranges
// before it have: writing out one range overlaps the writing of the next one's lines.
// After a range that failed, none gives its lines.
// A mutex and a condition variable, not std::atomic::wait: libstdc++ 12's atomic wait can
// miss a wake-up where the system has no futex (MinGW), and the ranges then wait forever.
class FlushTurns {
public:
    void Take(std::size_t range, RangeResult& result, const LinesFlush& flush)
    {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return turn_ == range; });
        }
        if (!result.error && !stopped_) {
            try {
                Flush(flush, result.lines);
            } catch (...) {
                result.error = std::current_exception();
            }
        }
        stopped_ = stopped_ || result.error != nullptr;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            turn_ = range + 1;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t turn_ = 0;
    bool stopped_ = false;  // touched only by the range whose turn it is
};

// A range's lines made into a list on its own thread, to be joined after the lines before
// without a copy. SIE lines average well over 16 bytes with their CR LF: room for more
// lines would stay reserved with the list.
void KeepLines(RangeResult& result)
{
    const std::string_view bytes = result.lines.Bytes();
    result.kept.Reserve(bytes.size() / 16 + 16, bytes.size());
    result.kept.AddLines(bytes);
    result.lines.Clear();
}

// Writes the vouchers of batch by ranges on threads of their own, range i into
// results[i].lines. With flush, each range's lines go to it in order as soon as they are
// written, while later ranges are still being written; without, each range keeps them
// as a list. Returns the number of ranges.
std::size_t WriteBatch(const TALLOXRec& rec, const TStringGrid& grid, const VoucherGroups& groups, ItemRange batch,
                       std::size_t minPerRange, std::vector<RangeResult>& results, bool check,
                       const std::function<void(std::size_t written)>& progress, const LinesFlush& flush)
{
    std::vector<ItemRange> ranges = SplitIntoRanges(batch.End - batch.Begin, minPerRange);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        ranges[i] = {batch.Begin + ranges[i].Begin, batch.Begin + ranges[i].End};
        results[i].at = ranges[i].Begin;
    }
    // The vouchers every range has written, and those of the batches before.
    const auto showProgress = [&] {
        std::size_t written = batch.Begin;
        for (std::size_t i = 0; i < ranges.size(); ++i)
            written += results[i].at.load(std::memory_order_relaxed) - ranges[i].Begin;
        progress(written);
    };
    const std::thread::id caller = std::this_thread::get_id();
    FlushTurns turns;
    RunRanges(
        ranges,
        [&](std::size_t i, ItemRange range) {
            RangeResult& result = results[i];
            try {
                ReserveForRange(result.lines, grid, groups, range);
                WriteRange(rec, grid, groups, range, result.lines, check, result, [&](std::size_t k) {
                    if (k % 50 == 0 && progress && std::this_thread::get_id() == caller)
                        showProgress();
                });
            } catch (...) {
                result.error = std::current_exception();
            }
            // Whatever happened, the range takes its turn: the ranges after it wait for it.
            if (flush)
                turns.Take(i, result, flush);
            else
                KeepLines(result);
        },
        [&] {
            if (progress)
                showProgress();
        });
    return ranges.size();
}

// Empties what a range left but its lines, whose room the next batch reuses.
void StartOver(RangeResult& result)
{
    result.error = nullptr;
    result.dateLayoutLeft = nullptr;
    result.invalid = {};
    result.findings = {};
    result.posted = {};
}

// Takes over what the ranges of a batch left, in order, joining their lists after lines
// when they were not flushed; rethrows the first error.
void SettleBatch(std::size_t ranges, TStringList& lines, std::vector<RangeResult>& results, PostingChecks* checks,
                 const LinesFlush& flush, VoucherWriting& ended)
{
    for (std::size_t i = 0; i < ranges; ++i) {
        RangeResult& result = results[i];
        if (!flush)
            lines.AppendList(std::move(result.kept));
        if (checks) {
            AppendFindings(checks->Findings, result.findings);
            checks->Posted.Join(result.posted);
        }
        ended.Invalid.Join(result.invalid);
        ended.At = result.at.load();
        if (result.dateLayoutLeft)
            ended.DateLayoutLeft = result.dateLayoutLeft;
        const std::exception_ptr error = result.error;
        StartOver(result);
        if (error)
            std::rethrow_exception(error);
    }
}

}  // namespace

void WriteVoucherRanges(const TALLOXRec& rec, const TStringGrid& grid, const VoucherGroups& groups, TStringList& lines,
                        PostingChecks* checks, const std::function<void(std::size_t written)>& progress,
                        VoucherWriting& ended, const LinesFlush& flush)
{
    if (flush && lines.Count() > 0) {
        flush(lines.Text());
        lines.ClearKeepingRoom();
    }
    // A batch's lines wait in its ranges' blocks until it is settled. Streamed, it holds
    // two ranges of the fewest vouchers, about 5 MB of SIE lines, on any number of threads
    // (the lines held grow neither with the file nor with the cores), shared out over
    // every thread allowed in smaller ranges; else a range of the fewest for each thread.
    const std::size_t fewest = MinItemsPerRange(MinVouchersPerRange);
    const std::size_t batchSize = (flush ? StreamedBatchRanges : ThreadsAllowed()) * fewest;
    const std::size_t minPerRange = flush ? MinVouchersPerRange / StreamedRangeShare : MinVouchersPerRange;
    std::vector<RangeResult> results(ThreadsAllowed());  // never more ranges than threads
    for (std::size_t begin = 0; begin < groups.Count(); begin += batchSize) {
        const ItemRange batch{begin, std::min(groups.Count(), begin + batchSize)};
        const std::size_t ranges =
            WriteBatch(rec, grid, groups, batch, minPerRange, results, checks != nullptr, progress, flush);
        SettleBatch(ranges, lines, results, checks, flush, ended);
    }
}
