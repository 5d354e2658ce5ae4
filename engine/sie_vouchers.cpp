#include "engine/amounts.h"
#include "engine/date.h"
#include "engine/sie_dates.h"
#include "engine/talloxrec.h"
#include "engine/voucher_groups.h"
#include "text/ascii.h"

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
    VoucherWriter(const TALLOXRec& rec, const TStringGrid& grid, TStringList& sieLines)
        : rec_(rec), grid_(grid), sieLines_(sieLines) {}
    void WriteVoucher(std::string_view number, std::span<const std::int32_t> rows);

private:
    void WritePosting(std::string_view number, std::int32_t row);
    std::string_view ConvertDate(std::string_view cell);
    std::size_t YearSlot();
    TStringList& BlockLines(std::size_t bucket);

    const TALLOXRec& rec_;
    const TStringGrid& grid_;
    TStringList& sieLines_;
    std::string year_;              // Y
    bool headWritten_ = false;      // H
    std::vector<VerYearRec> buckets_;
    std::size_t taken_ = 0;         // buckets of the current voucher, in order of first occurrence
    std::string line_;
    std::string prDate_;      // a "PR" date with its letters replaced
    std::string readDate_;    // the date text last read, and what it gave:
    std::string sieDate_;     // yyyymmdd; postings of one voucher mostly share a date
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
    const std::int32_t linesBefore = sieLines_.Count();
    try {
        for (std::int32_t row : rows)
            WritePosting(number, row);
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
}

void VoucherWriter::WritePosting(std::string_view number, std::int32_t row)
{
    const std::string_view account = grid_.CellView(rec_.AccountCol, row);
    if (TrimBlanks(account).empty())
        return;
    const std::string amount = AmountToSie(grid_.CellView(rec_.AmountCol, row));
    const std::string_view date = ConvertDate(grid_.CellView(rec_.DateCol, row));
    TStringList& lines = BlockLines(YearSlot());
    if (!headWritten_) {
        line_.assign("#VER\tA\t").append(number).append("\t").append(date).append("\t");
        AppendQuotedSieText(line_, number);
        lines.Add(line_);
        lines.Add("{");
        headWritten_ = true;
    }
    line_.assign("\t#TRANS\t").append(account).append("\t{}\t").append(amount);
    line_.append("\t").append(date).append("\t");
    AppendQuotedSieText(line_, grid_.CellView(rec_.TextCol, row));
    lines.Add(line_);
}

// A blank date stays as it is.
std::string_view VoucherWriter::ConvertDate(std::string_view cell)
{
    const std::string_view date = SieDateText(cell, prDate_);
    if (TrimBlanks(date).empty())
        return date;
    // Y already holds the year of the text read last: blank dates do not change it.
    if (date == readDate_)
        return sieDate_;
    const CalendarDate parsed = ReadSieDate(date, SieDateSep(rec_.DateSep), rec_.DateFormat);
    year_ = std::to_string(parsed.Year);
    readDate_ = date;
    sieDate_ = FormatSieDate(parsed);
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

}  // namespace

void TALLOXRec::WriteVouchers(const TStringGrid& Grid, const std::function<void()>& ProcessMessages)
{
    if (VoucherCol == NoColumn)
        return;
    const VoucherGroups groups(Grid, VoucherCol, FirstDataRow(HeaderRow));
    VoucherIndex = 0;
    VoucherHigh = static_cast<std::int32_t>(groups.Count() - 1);
    VoucherWriter writer(*this, Grid, *SieLines);
    for (std::size_t k = 0; k < groups.Count(); ++k) {
        VoucherIndex = static_cast<std::int32_t>(k);
        if (k % 50 == 0 && ProcessMessages)
            ProcessMessages();
        writer.WriteVoucher(groups.Number(k), groups.Rows(k));
    }
}
