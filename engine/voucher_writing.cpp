// Writing the vouchers in chunks on threads of their own, joined or flushed in order.
#include "engine/voucher_writing.h"

#include "engine/parallel_ranges.h"
#include "engine/talloxrec.h"
#include "engine/voucher_checks.h"
#include "engine/voucher_ranges.h"
#include "engine/voucher_writer.h"
#include "engine/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace {

// What a thread writing chunks of vouchers holds: the lines of its chunk, as written and,
// when they are not flushed, as a list kept, the voucher it is at (its chunk's end once all
// are written), the error that stopped it, the amounts that are no number, and what its
// checks found and summed. written counts every voucher the thread wrote, for the progress.
// The threads leave FormatState alone; dateLayoutLeft is what the chunk's date reading
// leaves its DateLayout as, null when it read none.
struct ChunkResult {
    LineBlock lines;
    TStringList kept;
    std::size_t at = 0;
    alignas(64) std::atomic<std::size_t> written{0};  // own cache line: read by the calling thread
    std::exception_ptr error;
    const char* dateLayoutLeft = nullptr;
    InvalidAmounts invalid;
    ConversionFindings findings;
    AccountSums posted;
};

// Room for a chunk's lines in proportion to its rows: at most a voucher head, "{" and "}"
// besides each posting line, each no longer than its cells plus the fixed fields.
void ReserveForChunk(LineBlock& lines, const TStringGrid& grid, const VoucherGroups& groups, ItemRange chunk)
{
    std::size_t rows = 0;
    for (std::size_t k = chunk.Begin; k < chunk.End; ++k)
        rows += groups.Rows(k).size();
    const std::size_t gridRows = std::max<std::size_t>(static_cast<std::size_t>(grid.RowCount()), 1);
    lines.Reserve(grid.TextBytes() / gridRows * rows + 104 * rows + 4096);
}

// Writes the vouchers of one chunk into result.lines; tick runs every 50 vouchers.
void WriteChunk(const TALLOXRec& rec, const TStringGrid& grid, const VoucherGroups& groups, ItemRange chunk, bool check,
                ChunkResult& result, const std::function<void()>& tick)
{
    ReserveForChunk(result.lines, grid, groups, chunk);
    const std::optional<int> year = YearBeforeEntry(rec, grid, groups, chunk.Begin);
    std::optional<VoucherChecks> checks;
    if (check)
        checks.emplace(rec, result.findings, result.posted);
    VoucherWriter writer(rec, grid, result.lines, year, checks ? &*checks : nullptr, result.invalid);
    try {
        for (result.at = chunk.Begin; result.at < chunk.End; ++result.at) {
            const std::size_t k = result.at;
            if (k % 50 == 0 && tick)
                tick();
            writer.WriteVoucher(groups.Number(k), groups.Rows(k));
            result.written.store(result.written.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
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

// A chunk's lines made into a list on its own thread, to be joined after the lines before
// without a copy.
void KeepLines(ChunkResult& result)
{
    result.kept.AddBlock(result.lines);
    result.lines.Clear();
}

// Where the chunks' results go, taken over chunk by chunk in voucher order.
struct Settled {
    TStringList& lines;
    PostingChecks* checks;
    const LinesFlush& flush;
    VoucherWriting& ended;
    std::exception_ptr error;         // the first, in voucher order; no chunk after it is taken over
    std::atomic<bool> failed{false};  // error is set: no chunk need be written any more
};

// Takes over what a chunk left: its lines flushed (unless it failed) or its list joined
// after lines, its findings, sums and amounts, and the voucher it reached. The lines'
// room stays for the thread's next chunk.
void Settle(ChunkResult& result, Settled& to)
{
    if (to.flush) {
        if (!result.error) {
            try {
                to.flush(result.lines.Bytes());
            } catch (...) {
                result.error = std::current_exception();
            }
        }
        result.lines.Clear();
    } else {
        to.lines.AppendList(std::move(result.kept));
        result.kept = to.lines.SpareRoom();
    }
    if (to.checks) {
        AppendFindings(to.checks->Findings, result.findings);
        to.checks->Posted.Join(result.posted);
    }
    to.ended.Invalid.Join(result.invalid);
    to.ended.At = result.at;
    if (result.dateLayoutLeft)
        to.ended.DateLayoutLeft = result.dateLayoutLeft;
    to.error = result.error;
    result.error = nullptr;
    result.dateLayoutLeft = nullptr;
    result.invalid = {};
    result.findings = {};
    result.posted = {};
}

// Chunks are taken over in order, each by the thread that wrote it as soon as the chunks
// before it are: writing out one chunk overlaps the writing of the next ones, and no
// thread waits for a whole batch to end. A mutex and a condition variable, not
// std::atomic::wait: libstdc++ 12's atomic wait can miss a wake-up where the system has no
// futex (MinGW), and the threads then wait forever.
class ChunkTurns {
public:
    // Runs settle once every chunk before chunk has had its turn; while waiting, the
    // calling thread of the export runs tick every few milliseconds, the lock let go.
    void Take(std::size_t chunk, const std::function<void()>& settle, const std::function<void()>& tick)
    {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            WaitTurning(lock, changed_, [&] { return turn_ == chunk; }, tick);
        }
        settle();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            turn_ = chunk + 1;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t turn_ = 0;
};

// How the vouchers are cut into chunks: count chunks of about the same size, written by
// as many threads.
struct Chunking {
    std::size_t vouchers;
    std::size_t count;
    std::size_t threads;
    ItemRange Chunk(std::size_t c) const { return {vouchers * c / count, vouchers * (c + 1) / count}; }
};

// Each chunk holds at least the fewest vouchers. Streamed, the lines of at most two
// ranges of the fewest wait in the threads' blocks at once, about 5 MB of SIE lines on any
// number of threads (the lines held grow neither with the file nor with the cores), in
// chunks no smaller than a part of the fewest; of a small file, four chunks a thread where
// that allows, so that the writing of the file and a thread that starts late overlap the
// other chunks.
Chunking ChunkingOf(std::size_t vouchers, bool streamed)
{
    const std::size_t fewest = MinItemsPerRange(MinVouchersPerRange);
    std::size_t size = fewest;
    std::size_t threads = ThreadsAllowed();
    if (streamed) {
        const std::size_t held = StreamedBatchRanges * fewest;
        const std::size_t smallest = std::max<std::size_t>(1, fewest / StreamedRangeShare);
        size = std::clamp(vouchers / (4 * threads), smallest, std::max(smallest, held / threads));
        threads = std::max<std::size_t>(1, std::min(threads, held / size));
    }
    const std::size_t count = std::max<std::size_t>(1, vouchers / size);
    return {vouchers, count, std::min(threads, count)};
}

// Takes over a chunk's results unless a chunk before it failed; a failure to take them
// over stops the writing as a failed chunk does.
void SettleUnlessFailed(ChunkResult& result, Settled& to)
{
    if (to.error)
        return;
    try {
        Settle(result, to);
    } catch (...) {
        to.error = std::current_exception();
    }
    if (to.error)
        to.failed = true;
}

// The vouchers of a grid written chunk by chunk on every thread: each thread takes the
// next chunk not yet taken until none is left or a chunk failed, writes it into its own
// block, and takes it over in its turn.
class ChunkWriting {
public:
    ChunkWriting(const TALLOXRec& rec, const TStringGrid& grid, const VoucherGroups& groups, Chunking chunking,
                 Settled& settled, const std::function<void(std::size_t)>& progress)
        : rec_(rec), grid_(grid), groups_(groups), chunking_(chunking), settled_(settled), results_(chunking.threads)
    {
        // Lines kept as lists are taken over from their blocks without a search, into the
        // room the lines of an export before left.
        if (!settled.flush)
            for (ChunkResult& result : results_) {
                result.lines.KeepLineEnds();
                result.kept = settled.lines.SpareRoom();
            }
        if (progress)
            showProgress_ = [this, &progress] { progress(Written()); };
    }
    void Run()
    {
        RunRanges(
            std::vector<ItemRange>(results_.size()), [this](std::size_t i, ItemRange) { RunThread(i); }, showProgress_);
    }

private:
    void RunThread(std::size_t i)
    {
        ChunkResult& result = results_[i];
        const std::function<void()> noTick;
        const std::function<void()>& tick = i == 0 ? showProgress_ : noTick;  // on the calling thread only
        for (std::size_t c; !settled_.failed.load(std::memory_order_relaxed) && (c = next_++) < chunking_.count;) {
            try {
                WriteChunk(rec_, grid_, groups_, chunking_.Chunk(c), settled_.checks != nullptr, result, tick);
                if (!settled_.flush)
                    KeepLines(result);
            } catch (...) {
                if (!result.error)
                    result.error = std::current_exception();
            }
            // Whatever happened, the chunk takes its turn: the chunks after it wait for it.
            turns_.Take(
                c, [&] { SettleUnlessFailed(result, settled_); }, tick);
        }
    }
    std::size_t Written() const
    {
        std::size_t written = 0;
        for (const ChunkResult& result : results_)
            written += result.written.load(std::memory_order_relaxed);
        return written;
    }

    const TALLOXRec& rec_;
    const TStringGrid& grid_;
    const VoucherGroups& groups_;
    const Chunking chunking_;
    Settled& settled_;
    std::vector<ChunkResult> results_;
    std::atomic<std::size_t> next_{0};
    ChunkTurns turns_;
    std::function<void()> showProgress_;
};

}  // namespace

void WriteVoucherRanges(const TALLOXRec& rec, const TStringGrid& grid, const VoucherGroups& groups, TStringList& lines,
                        PostingChecks* checks, const std::function<void(std::size_t written)>& progress,
                        VoucherWriting& ended, const LinesFlush& flush)
{
    if (flush && lines.Count() > 0) {
        flush(lines.Text());
        lines.ClearKeepingRoom();
    }
    Settled settled{lines, checks, flush, ended, nullptr};
    ChunkWriting(rec, grid, groups, ChunkingOf(groups.Count(), static_cast<bool>(flush)), settled, progress).Run();
    lines.FreeSpareRoom();
    if (settled.error)
        std::rethrow_exception(settled.error);
}
