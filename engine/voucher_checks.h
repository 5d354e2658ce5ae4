// What the voucher writer finds in the postings while it writes them: the checks of a
// conversion, made as the export reads each posting, so a checked export reads the grid once.
#pragma once

#include "engine/account_sums.h"
#include "engine/conversion_checks.h"
#include "engine/date.h"
#include "engine/exact_sum.h"
#include "engine/posting_cells.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TALLOXRec;

// A posting as the voucher writer writes it.
struct WrittenPosting {
    std::int32_t Row = 0;
    std::string_view Account;
    std::string_view Amount;  // as written, after AmountToSie
    const SieAmount& Read;    // Amount as an SIE reader takes it
    std::string_view DateCell;
    const std::optional<CalendarDate>& Date;  // of DateCell; unset when blank
};

class VoucherChecks {
public:
    // Adds what it finds to findings, and, with a closing-balance file to check them against,
    // sums the postings of the fiscal year by account in posted.
    VoucherChecks(const TALLOXRec& rec, ConversionFindings& findings, AccountSums& posted);

    // A voucher starts; its #VER blocks are numbered from 0 in the order they are started.
    void StartVoucher() { blocks_.clear(); }
    // A posting the export skips for its blank account.
    void SkippedPosting(std::int32_t row, std::string_view account);
    // A posting written into #VER block `block` of the voucher. A new block's date is its #VER line's.
    void Written(const WrittenPosting& posting, std::size_t block);
    // The voucher is written: every #VER block must balance on its own.
    void EndVoucher(std::string_view number);

private:
    struct Block {
        std::optional<CalendarDate> Date;  // of its first posting, unset when that date is blank
        ExactSum Amounts;
    };
    bool IsOutsideYear(const CalendarDate& date) const;

    ConversionFindings& findings_;
    AccountSums& posted_;
    // The sums by account serve only the check against a closing-balance file.
    bool sumAccounts_;
    std::optional<std::int32_t> yearStart_;  // yyyymmdd
    std::optional<std::int32_t> yearEnd_;
    std::vector<Block> blocks_;
};
