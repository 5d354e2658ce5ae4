// What the voucher writer finds in the postings while it writes them: the checks of a
// conversion, made as the export reads each posting, so a checked export reads the grid once.
#pragma once

#include "engine/conversion_checks.h"
#include "engine/date.h"
#include "engine/posting_cells.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TALLOXRec;

class VoucherChecks {
public:
    VoucherChecks(const TALLOXRec& rec, ConversionFindings& findings);

    // A voucher starts; its #VER blocks are numbered from 0 in the order they are started.
    void StartVoucher() { blocks_.clear(); }
    // A posting the export skips for its blank account.
    void SkippedPosting(std::int32_t row, std::string_view account);
    // A posting written into #VER block `block` of the voucher: its amount as written, its
    // date cell and that cell's date (unset when blank). A new block's date is its #VER line's.
    void WrittenPosting(std::int32_t row, std::string_view amount, std::string_view dateCell,
                        const std::optional<CalendarDate>& date, std::size_t block);
    // The voucher is written: every #VER block must balance on its own.
    void EndVoucher(std::string_view number);

private:
    // The exact sum of one block's amounts, in the most decimals seen so far.
    class Sum {
    public:
        void Add(const std::optional<Decimal>& amount);
        bool Summable() const { return summable_; }
        const Decimal& Value() const { return sum_; }

    private:
        static bool Rescale(Decimal& value, int places);
        bool AddUnits(std::int64_t units);

        Decimal sum_;
        bool summable_ = true;
    };
    struct Block {
        std::optional<CalendarDate> Date;  // of its first posting, unset when that date is blank
        Sum Amounts;
    };
    bool IsOutsideYear(const CalendarDate& date) const;

    ConversionFindings& findings_;
    std::optional<std::int32_t> yearStart_;  // yyyymmdd
    std::optional<std::int32_t> yearEnd_;
    std::vector<Block> blocks_;
};
