// What a finished conversion wrote that the systems importing the SIE file will refuse
// or that the export left out silently, found in one pass over the grid.
#pragma once

#include "engine/string_grid.h"

#include <cstdint>
#include <string>
#include <vector>

class TALLOXRec;

// A written #VER whose amounts do not sum to zero, summed exactly in decimals. A voucher
// with postings in several calendar years is written as one #VER for each year.
struct UnbalancedVoucher {
    std::string Number;      // the voucher cell; empty for the postings without a number
    std::string Date;        // yyyy-mm-dd of the #VER line; empty when its first posting has a blank date
    std::string Difference;  // the sum, with the most decimals any of its amounts has, e.g. "-0.01"
};

// A posting the checks found something in: its grid row and the cell concerned.
struct PostingFinding {
    std::int32_t Row = 0;
    std::string Cell;
};

// A written balance line whose amount is no number.
struct BalanceFinding {
    bool Opening = false;   // from the opening-balance file, else the closing-balance file
    std::int32_t Line = 0;  // its line in that file, from 1
    std::string Amount;     // as written, after AmountToSie
};

struct ConversionFindings {
    std::vector<UnbalancedVoucher> Unbalanced;
    std::vector<PostingFinding> OutsideYear;      // Cell: the date cell
    std::vector<PostingFinding> AmountNotNumber;  // Cell: the amount as written
    std::vector<PostingFinding> EmptyAccount;     // Cell: the account cell
    std::vector<BalanceFinding> BalanceNotNumber;

    bool Any() const;
};

// Checks what ExportSie writes from grid, reading accounts, amounts and dates as the
// export does (it runs the export's voucher writer, whose lines it drops; an export
// given ExportCallbacks::Findings finds the same while it writes). A date that does not
// read throws as it does there. A date is outside the year when YearStart and YearEnd
// both read as ddmmyyyy and it lies before or after them; otherwise dates are not
// compared. A #VER holding an amount that is no number, or one of more than 18 digits
// (which is a number), is not summed.
ConversionFindings CheckConversion(const TALLOXRec& converter, const TStringGrid& grid);

// Adds the balance lines' findings and puts the postings' findings in row order: what
// an export given findings does once its vouchers are written.
void CompleteFindings(const TALLOXRec& converter, ConversionFindings& findings);
