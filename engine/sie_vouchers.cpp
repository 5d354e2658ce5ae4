#include "engine/amounts.h"
#include "engine/date.h"
#include "engine/format_state.h"
#include "engine/parallel_ranges.h"
#include "engine/posting_cells.h"
#include "engine/report_lines.h"
#include "engine/sie_dates.h"
#include "engine/sie_text.h"
#include "engine/talloxrec.h"
#include "engine/voucher_checks.h"
#include "engine/voucher_groups.h"
#include "engine/voucher_ranges.h"
#include "engine/voucher_writing.h"
#include "text/ascii.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace {

// The block of one calendar year of the voucher being written.
struct VerYearRec {
    std::string Year;
    TStringList Lines;
};

// Writes one voucher at a time. The year Y of the last dated posting carries over from
// voucher to voucher, so a blank date joins the year of the posting before it.
class VoucherWriter {
public:
    // year is Y as the vouchers before the first one written here leave it; checks, when
    // given, see every posting as it is written; invalid counts the amounts that are no number.
    VoucherWriter(const TALLOXRec& rec, const TStringGrid& grid, TStringList& sieLines, std::string year,
                  VoucherChecks* checks, InvalidAmounts& invalid)
        : rec_(rec),
          grid_(grid),
          sieLines_(sieLines),
          checks_(checks),
          invalid_(invalid),
          amounts_(AmountColumnsOf(rec)),
          year_(std::move(year))
    {
    }
    void WriteVoucher(std::string_view number, std::span<const std::int32_t> rows);
    // The layout reading dates leaves FormatState.DateLayout in (see ReadSieDate); null
    // when no date was read. The threads of an export leave FormatState alone.
    const char* DateLayoutLeft() const { return dateLayoutLeft_; }

private:
    // What the postings of one line share.
    struct PostingLine {
        std::string_view Number;
        std::int32_t Row;
        std::string_view DateCell;
        std::string_view Date;  // as written
        std::size_t Slot;
    };
    void WriteLine(std::string_view number, std::int32_t row);
    void WritePosting(const PostingLine& line, std::string_view account, const WrittenAmount& amount);
    std::string_view ConvertDate(std::string_view cell);
    void AppendDate(std::string_view date);
    std::size_t YearSlot();
    TStringList& BlockLines(std::size_t bucket);

    const TALLOXRec& rec_;
    const TStringGrid& grid_;
    TStringList& sieLines_;
    VoucherChecks* checks_;
    InvalidAmounts& invalid_;
    AmountColumns amounts_;
    std::string year_;          // Y
    bool headWritten_ = false;  // H
    std::vector<VerYearRec> buckets_;
    std::size_t taken_ = 0;  // buckets of the current voucher, in order of first occurrence
    std::string line_;
    std::string prDate_;                // a "PR" date with its letters replaced
    std::string readDate_;              // the date text last read, and what it gave:
    std::string sieDate_;               // yyyymmdd; postings of one voucher mostly share a date
    CalendarDate lastRead_;             // what readDate_ gave
    std::optional<CalendarDate> date_;  // of the date last converted; unset when blank
    const char* dateLayoutLeft_ = nullptr;
};

// The first block is always written first, so its lines go straight to the SIE lines;
// only the blocks of later years wait in their buckets.
TStringList& VoucherWriter::BlockLines(std::size_t bucket)
{
    return bucket == 0 ? sieLines_ : buckets_[bucket].Lines;
}

void VoucherWriter::WriteVoucher(std::string_view number, std::span<const std::int32_t> rows)
{
    headWritten_ = false;
    taken_ = 0;
    if (checks_)
        checks_->StartVoucher();
    const std::int32_t linesBefore = sieLines_.Count();
    try {
        for (std::int32_t row : rows)
            WriteLine(number, row);
    } catch (...) {
        // A voucher whose date cannot be read leaves no part of its first block behind.
        while (sieLines_.Count() > linesBefore)
            sieLines_.Delete(sieLines_.Count() - 1);
        throw;
    }
    if (taken_ > 0)
        sieLines_.Add("}");
    for (std::size_t i = 1; i < taken_; ++i) {
        TStringList& lines = buckets_[i].Lines;
        lines.Add("}");
        for (std::int32_t n = 0; n < lines.Count(); ++n)
            sieLines_.Add(lines[n]);
    }
    if (checks_)
        checks_->EndVoucher(number);
}

// A line gives a posting on its account and, with a contra account beside it, the
// opposite posting on that; a line naming only one of the two gives one posting on it.
void VoucherWriter::WriteLine(std::string_view number, std::int32_t row)
{
    const std::string_view account = grid_.CellView(rec_.AccountCol, row);
    const std::string_view contra = grid_.CellView(rec_.ContraCol, row);
    const bool hasAccount = !TrimBlanks(account).empty();
    const bool hasContra = !TrimBlanks(contra).empty();
    if (IsTotalLine(grid_, rec_.AccountCol, rec_.TextCol, row))
        return;
    if (!hasAccount && !hasContra) {
        if (checks_)
            checks_->SkippedPosting(row, account);
        return;
    }
    const WrittenAmount amount = PostingAmount(grid_, amounts_, row);
    const std::string_view dateCell = grid_.CellView(rec_.DateCol, row);
    const std::string_view date = ConvertDate(dateCell);
    const std::size_t slot = YearSlot();
    const PostingLine line{number, row, dateCell, date, slot};
    if (hasAccount)
        WritePosting(line, account, amount);
    if (hasContra)
        WritePosting(line, contra, hasAccount ? NegatedAmount(amount) : amount);
}

void VoucherWriter::WritePosting(const PostingLine& line, std::string_view account, const WrittenAmount& amount)
{
    if (!amount.Read.IsNumber)
        invalid_.AddPosting(line.Row, amount.Text);
    if (checks_)
        checks_->Written({line.Row, account, amount.Text, amount.Read, line.DateCell, date_}, line.Slot);
    TStringList& lines = BlockLines(line.Slot);
    if (!headWritten_) {
        line_.clear();
        line_.append("#VER\tA\t");
        AppendSieField(line_, line.Number);
        line_ += '\t';
        AppendDate(line.Date);
        line_ += '\t';
        AppendQuotedSieText(line_, line.Number);
        lines.Add(line_);
        lines.Add("{");
        headWritten_ = true;
    }
    line_.clear();
    line_.append("\t#TRANS\t");
    AppendSieField(line_, account);
    line_.append("\t{}\t");
    // An amount that is a number is digits, a point and a minus, with blanks at most at its
    // ends: bare, as the check would leave it.
    if (amount.Read.IsNumber)
        line_.append(amount.Text);
    else
        AppendSieField(line_, amount.Text);
    line_ += '\t';
    AppendDate(line.Date);
    line_ += '\t';
    AppendQuotedSieText(line_, grid_.CellView(rec_.TextCol, line.Row));
    lines.Add(line_);
}

// A date that was read is written as yyyymmdd, which needs no check.
void VoucherWriter::AppendDate(std::string_view date)
{
    if (date_)
        line_.append(date);
    else
        AppendSieField(line_, date);
}

// A blank date stays as it is.
std::string_view VoucherWriter::ConvertDate(std::string_view cell)
{
    const std::string_view date = SieDateText(cell, prDate_);
    if (TrimBlanks(date).empty()) {
        date_.reset();
        return date;
    }
    // Y already holds the year of the text read last: blank dates do not change it.
    if (date == readDate_) {
        date_ = lastRead_;
        return sieDate_;
    }
    const char sep = SieDateSep(rec_.DateSep);
    dateLayoutLeft_ = rec_.DateFormat.c_str();
    const CalendarDate parsed = ParseDateText(date, rec_.DateFormat, sep);
    dateLayoutLeft_ = SieDateLayout;
    year_ = std::to_string(parsed.Year);
    readDate_ = date;
    sieDate_ = FormatSieDate(parsed);
    lastRead_ = parsed;
    date_ = parsed;
    return sieDate_;
}

// A bucket taken for an empty year text stays taken, so blank dates before any dated
// posting form one block of their own; there is no limit on the number of years.
std::size_t VoucherWriter::YearSlot()
{
    for (std::size_t i = 0; i < taken_; ++i)
        if (buckets_[i].Year == year_)
            return i;
    if (taken_ == buckets_.size())
        buckets_.emplace_back();
    VerYearRec& bucket = buckets_[taken_];
    bucket.Year = year_;
    bucket.Lines.Clear();
    headWritten_ = false;
    return taken_++;
}

// What writing one range of vouchers left: its lines (range 0 writes straight into the
// target lines), the voucher it is at (its end once all are written), the error that
// stopped it, the amounts that are no number, and what its checks found and summed. The
// threads leave FormatState alone;
// dateLayoutLeft is what the range's date reading leaves its DateLayout as, null when
// it read none.
struct RangeResult {
    TStringList lines;
    alignas(64) std::atomic<std::size_t> at{0};  // own cache line: read by the waiting thread
    std::exception_ptr error;
    const char* dateLayoutLeft = nullptr;
    InvalidAmounts invalid;
    ConversionFindings findings;
    AccountSums posted;
};

// Room for a range's lines as the whole export reserves it, in proportion to its rows.
void ReserveForRange(TStringList& lines, const TStringGrid& grid, const VoucherGroups& groups, ItemRange range)
{
    std::size_t rows = 0;
    for (std::size_t k = range.Begin; k < range.End; ++k)
        rows += groups.Rows(k).size();
    const std::size_t gridRows = std::max<std::size_t>(static_cast<std::size_t>(grid.RowCount()), 1);
    lines.Reserve(4 * rows + 64, grid.TextBytes() / gridRows * rows + 96 * rows + 4096);
}

// Writes the vouchers of one range into lines; beforeVoucher(k) runs before voucher k.
void WriteRange(const TALLOXRec& rec, const TStringGrid& grid, const VoucherGroups& groups, ItemRange range,
                TStringList& lines, bool check, RangeResult& result,
                const std::function<void(std::size_t)>& beforeVoucher)
{
    const std::optional<int> year = YearBeforeEntry(rec, grid, groups, range.Begin);
    std::optional<VoucherChecks> checks;
    if (check)
        checks.emplace(rec, result.findings, result.posted);
    VoucherWriter writer(rec, grid, lines, year ? std::to_string(*year) : std::string(), checks ? &*checks : nullptr,
                         result.invalid);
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

// Writes the vouchers of batch by ranges on threads of their own: range 0 after the last
// of lines, range i into results[i].lines. Returns the number of ranges.
std::size_t WriteBatch(const TALLOXRec& rec, const TStringGrid& grid, const VoucherGroups& groups, ItemRange batch,
                       TStringList& lines, std::vector<RangeResult>& results, bool check,
                       const std::function<void(std::size_t written)>& progress)
{
    std::vector<ItemRange> ranges = SplitIntoRanges(batch.End - batch.Begin, MinVouchersPerRange);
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
    RunRanges(
        ranges,
        [&](std::size_t i, ItemRange range) {
            TStringList& rangeLines = i == 0 ? lines : results[i].lines;
            ReserveForRange(rangeLines, grid, groups, range);
            WriteRange(rec, grid, groups, range, rangeLines, check, results[i], [&](std::size_t k) {
                if (k % 50 == 0 && progress && std::this_thread::get_id() == caller)
                    showProgress();
            });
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

// Gives lines to flush and empties them, keeping their room for the next batch.
void Flush(const std::function<void(const TStringList&)>& flush, TStringList& lines)
{
    flush(lines);
    lines.ClearKeepingRoom();
}

// Takes over what the ranges of a batch left, in order, giving each range's lines to
// flush, or joining them after lines without flush; rethrows the first error.
void SettleBatch(std::size_t ranges, TStringList& lines, std::vector<RangeResult>& results, PostingChecks* checks,
                 const std::function<void(const TStringList&)>& flush, VoucherWriting& ended)
{
    if (flush && !results[0].error)
        Flush(flush, lines);
    for (std::size_t i = 0; i < ranges; ++i) {
        RangeResult& result = results[i];
        if (i > 0 && !flush)
            lines.AppendList(std::move(result.lines));
        else if (i > 0 && !result.error)
            Flush(flush, result.lines);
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
                        VoucherWriting& ended, const std::function<void(const TStringList&)>& flush)
{
    // A batch gives each thread one range of the fewest vouchers: about 2.5 MB of SIE
    // lines a thread, so the lines held stay small whatever the file's size.
    const std::size_t batchSize =
        flush ? ThreadsAllowed() * MinItemsPerRange(MinVouchersPerRange) : std::max<std::size_t>(groups.Count(), 1);
    std::vector<RangeResult> results(ThreadsAllowed());  // never more ranges than threads
    for (std::size_t begin = 0; begin < groups.Count(); begin += batchSize) {
        const ItemRange batch{begin, std::min(groups.Count(), begin + batchSize)};
        const std::size_t ranges = WriteBatch(rec, grid, groups, batch, lines, results, checks != nullptr, progress);
        SettleBatch(ranges, lines, results, checks, flush, ended);
    }
}

// Only the calling thread gives the message loop its turns.
void TALLOXRec::WriteVouchers(const TStringGrid& Grid, const std::function<void()>& ProcessMessages,
                              PostingChecks* Checks, const std::function<void(const TStringList&)>& Flush)
{
    if (VoucherCol == NoColumn)
        return;
    VoucherGrouping = GroupsOf(std::move(VoucherGrouping), Grid, VoucherCol, FirstDataRow(HeaderRow));
    const VoucherGroups& groups = *VoucherGrouping;
    const std::size_t last = groups.Count() - 1;
    VoucherIndex = 0;
    VoucherHigh = static_cast<std::int32_t>(last);
    std::function<void(std::size_t)> progress;
    if (ProcessMessages)
        progress = [&](std::size_t written) {
            VoucherIndex = static_cast<std::int32_t>(std::min(written, last));
            ProcessMessages();
        };
    VoucherWriting ended;
    const auto settle = [&] {
        VoucherIndex = static_cast<std::int32_t>(std::min(ended.At, last));
        Invalid.Join(ended.Invalid);
        if (ended.DateLayoutLeft)
            FormatState.DateLayout = ended.DateLayoutLeft;
    };
    try {
        WriteVoucherRanges(*this, Grid, groups, *SieLines, Checks, progress, ended, Flush);
    } catch (...) {
        settle();
        throw;
    }
    settle();
}
