// VoucherWriter: one voucher's #VER block (and the blocks of its later years) as SIE lines.
#include "engine/voucher_writer.h"

#include "engine/report_lines.h"
#include "engine/sie_dates.h"
#include "engine/sie_text.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"

#include <algorithm>

// The first block is always written first, so its lines go straight to the range's
// lines; only the blocks of later years wait in their buckets.
LineBlock& VoucherWriter::BlockLines(std::size_t bucket)
{
    return bucket == 0 ? sieLines_ : buckets_[bucket].Lines;
}

void VoucherWriter::WriteVoucher(std::string_view number, std::span<const std::int32_t> rows)
{
    headWritten_ = false;
    taken_ = 0;
    if (checks_)
        checks_->StartVoucher();
    const std::size_t sizeBefore = sieLines_.Size();
    try {
        for (std::int32_t row : rows)
            WriteLine(number, row);
    } catch (...) {
        // A voucher whose date cannot be read leaves no part of its first block behind.
        sieLines_.Truncate(sizeBefore);
        throw;
    }
    if (taken_ > 0)
        sieLines_.Add("}");
    for (std::size_t i = 1; i < taken_; ++i) {
        LineBlock& lines = buckets_[i].Lines;
        lines.Add("}");
        sieLines_.Append(lines);
    }
    if (checks_)
        checks_->EndVoucher(number);
}

// A line gives a posting on its account and, with a contra account beside it, the
// opposite posting on that; a line naming only one of the two gives one posting on it.
void VoucherWriter::WriteLine(std::string_view number, std::int32_t row)
{
    const GridRow cells = grid_.RowAt(row);
    const std::string_view account = cells.Cell(rec_.AccountCol);
    const std::string_view contra = cells.Cell(rec_.ContraCol);
    const bool hasAccount = !TrimBlanks(account).empty();
    const bool hasContra = !TrimBlanks(contra).empty();
    if (IsTotalLine(account, cells, rec_.TextCol))
        return;
    if (!hasAccount && !hasContra) {
        if (checks_)
            checks_->SkippedPosting(row, account);
        return;
    }
    // The amount as nearly every posting has it, in room of its own; any other, and the
    // opposite amount a contra account takes, as a string.
    ShortAmount shortAmount;
    WrittenAmount amount;
    const bool isShort = !hasContra && ShortPostingAmount(cells, amounts_, shortAmount);
    if (!isShort)
        amount = PostingAmount(cells, amounts_);
    // The date and the slot go straight into the line: built around them, the line would
    // read them back from where they were just stored.
    PostingLine line{number, row, cells.Cell(rec_.DateCol), {}, cells.Cell(rec_.TextCol), 0};
    line.Date = ConvertDate(line.DateCell);
    line.Slot = YearSlot();
    if (isShort) {
        WritePosting(line, account, shortAmount.View(), shortAmount.Read);
        return;
    }
    if (hasAccount)
        WritePosting(line, account, amount.Text, amount.Read);
    if (hasContra) {
        const WrittenAmount opposite = hasAccount ? NegatedAmount(amount) : amount;
        WritePosting(line, contra, opposite.Text, opposite.Read);
    }
}

void VoucherWriter::WritePosting(const PostingLine& line, std::string_view account, std::string_view amount,
                                 const SieAmount& read)
{
    if (!read.IsNumber)
        invalid_.AddPosting(line.Row, amount);
    if (checks_)
        checks_->Written({line.Row, account, amount, read, line.DateCell, date_}, line.Slot);
    LineBlock& lines = BlockLines(line.Slot);
    if (!headWritten_) {
        char* out = lines.OpenLine(32 + QuotedRoom(line.Number) + QuotedRoom(line.Date) + QuotedRoom(line.Number));
        out = PutBytes(out, "#VER\tA\t");
        out = PutSieField(out, line.Number);
        lines.EndLineAt(PutDateAndText(out, line.Date, line.Number));
        lines.Add("{");
        headWritten_ = true;
    }
    char* out =
        lines.OpenLine(32 + QuotedRoom(account) + QuotedRoom(amount) + QuotedRoom(line.Date) + QuotedRoom(line.Text));
    out = PutBytes(out, "\t#TRANS\t");
    out = PutSieField(out, account);
    out = PutBytes(out, "\t{}\t");
    // An amount that is a number is digits, a point and a minus, with blanks at most at its
    // ends: bare, as the check would leave it.
    out = read.IsNumber ? PutBytes(out, amount) : PutSieField(out, amount);
    lines.EndLineAt(PutDateAndText(out, line.Date, line.Text));
}

// The two fields both records end in: the date and a quoted text, each after a TAB. A
// date that was read is written as yyyymmdd, which needs no check.
char* VoucherWriter::PutDateAndText(char* out, std::string_view date, std::string_view text) const
{
    *out++ = '\t';
    out = date_ ? PutBytes(out, date) : PutSieField(out, date);
    *out++ = '\t';
    return PutQuotedSieText(out, text);
}

// A blank date stays as it is.
std::string_view VoucherWriter::ConvertDate(std::string_view cell)
{
    // What a cell gives depends on nothing else, so a cell read before is found by its
    // bytes; blank cells are never held.
    if (const ReadDate* read = readDates_.Find(cell)) {
        year_ = read->Date.Year;
        date_ = read->Date;
        return read->SieText();
    }
    const std::string_view date = SieDateText(cell, prDate_);
    if (TrimBlanks(date).empty()) {
        date_.reset();
        return date;
    }
    const char sep = SieDateSep(rec_.DateSep);
    dateLayoutLeft_ = rec_.DateFormat.c_str();
    const CalendarDate parsed = ParseDateText(date, rec_.DateFormat, sep);
    dateLayoutLeft_ = SieDateLayout;
    year_ = parsed.Year;
    date_ = parsed;
    lastRead_.Date = parsed;
    const std::string sieDate = FormatSieDate(parsed);
    std::copy(sieDate.begin(), sieDate.end(), lastRead_.SieDate.begin());
    readDates_.Hold(cell, lastRead_);
    return lastRead_.SieText();
}

// A bucket taken for no year stays taken, so blank dates before any dated
// posting form one block of their own; there is no limit on the number of years.
std::size_t VoucherWriter::YearSlot()
{
    // Nearly every posting is of the year of the one before it.
    if (lastSlot_ < taken_ && buckets_[lastSlot_].Year == year_)
        return lastSlot_;
    for (std::size_t i = 0; i < taken_; ++i)
        if (buckets_[i].Year == year_)
            return lastSlot_ = i;
    if (taken_ == buckets_.size()) {
        buckets_.emplace_back();
        if (sieLines_.KeepsLineEnds())
            buckets_.back().Lines.KeepLineEnds();
    }
    VerYearRec& bucket = buckets_[taken_];
    bucket.Year = year_;
    bucket.Lines.Clear();  // a voucher's later years are rare; no allocation for each
    headWritten_ = false;
    return lastSlot_ = taken_++;
}
