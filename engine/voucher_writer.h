// The writer of one voucher's SIE lines at a time, for the ranges the export writes.
#pragma once

#include "engine/amounts.h"
#include "engine/date.h"
#include "engine/posting_cells.h"
#include "engine/short_cell_table.h"
#include "engine/string_grid.h"
#include "engine/voucher_checks.h"
#include "text/line_block.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TALLOXRec;

// The block of one calendar year of the voucher being written.
struct VerYearRec {
    std::optional<int> Year;  // unset for the postings before any dated one
    LineBlock Lines;
};

// Writes one voucher at a time. The year Y of the last dated posting carries over from
// voucher to voucher, so a blank date joins the year of the posting before it.
class VoucherWriter {
public:
    // year is Y as the vouchers before the first one written here leave it; checks, when
    // given, see every posting as it is written; invalid counts the amounts that are no number.
    VoucherWriter(const TALLOXRec& rec, const TStringGrid& grid, LineBlock& sieLines, std::optional<int> year,
                  VoucherChecks* checks, InvalidAmounts& invalid)
        : rec_(rec),
          grid_(grid),
          sieLines_(sieLines),
          checks_(checks),
          invalid_(invalid),
          amounts_(AmountColumnsOf(rec)),
          year_(year)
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
        std::string_view Text;
        std::size_t Slot;
    };
    void WriteLine(std::string_view number, std::int32_t row);
    void WritePosting(const PostingLine& line, std::string_view account, std::string_view amount,
                      const SieAmount& read);
    std::string_view ConvertDate(std::string_view cell);
    char* PutDateAndText(char* out, std::string_view date, std::string_view text) const;
    std::size_t YearSlot();
    LineBlock& BlockLines(std::size_t bucket);

    const TALLOXRec& rec_;
    const TStringGrid& grid_;
    LineBlock& sieLines_;
    VoucherChecks* checks_;
    InvalidAmounts& invalid_;
    AmountColumns amounts_;
    std::optional<int> year_;   // Y
    bool headWritten_ = false;  // H
    std::vector<VerYearRec> buckets_;
    std::size_t taken_ = 0;     // buckets of the current voucher, in order of first occurrence
    std::size_t lastSlot_ = 0;  // the one YearSlot gave last
    // What a date cell gave: a postings file holds a few hundred dates, each read once.
    struct ReadDate {
        CalendarDate Date;
        std::array<char, 8> SieDate;  // yyyymmdd
        std::string_view SieText() const { return {SieDate.data(), SieDate.size()}; }
    };
    std::string prDate_;                  // a "PR" date with its letters replaced
    ShortCellTable<ReadDate> readDates_;  // the date cells read, and what they gave
    ReadDate lastRead_;                   // what the date cell last read gave
    std::optional<CalendarDate> date_;    // of the date last converted; unset when blank
    const char* dateLayoutLeft_ = nullptr;
};
