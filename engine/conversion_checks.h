// What a finished conversion wrote that the systems importing the SIE file will refuse
// or that the export left out silently, found in one pass over the grid.
#pragma once

#include "engine/account_sums.h"
#include "engine/string_grid.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

// An account of the closing-balance file that the written postings do not add up to:
// for a balance-sheet account (#UB) its opening balance (#IB, none is 0) plus its
// postings of the fiscal year, for a result account (#RES) its postings of the fiscal
// year. The postings file is then incomplete or of another period, or a balance is off.
// Amounts are exact, all three with the most decimals any of them has, e.g. "-100.00".
struct BalanceMismatch {
    std::string Account;     // as written: field 3 of the closing-balance file without quotes
    bool Result = false;     // a result account (#RES), else a balance-sheet account (#UB)
    std::int32_t Line = 0;   // its first line in the closing-balance file, from 1
    std::string Expected;    // its closing balance or result (of all its lines)
    std::string Found;       // what the postings, and for #UB the opening balance, give
    std::string Difference;  // Found less Expected
};

struct ConversionFindings {
    std::vector<UnbalancedVoucher> Unbalanced;
    std::vector<PostingFinding> OutsideYear;      // Cell: the date cell
    std::vector<PostingFinding> AmountNotNumber;  // Cell: the amount as written
    std::vector<PostingFinding> EmptyAccount;     // Cell: the account cell
    std::vector<BalanceFinding> BalanceNotNumber;
    std::vector<BalanceMismatch> BalancesOff;  // in the closing-balance file's order

    bool Any() const;
};

// The amounts that make a written SIE file invalid for every reader: a posting's amount
// that is no number, and a balance amount holding a control character (a TAB splits the
// field). Every export counts them as it writes, with or without the checks.
struct InvalidAmounts {
    std::size_t Postings = 0;
    PostingFinding FirstPosting;  // the lowest row; Cell: the amount as written
    std::size_t Balances = 0;
    BalanceFinding FirstBalance;  // the first written: the opening-balance file's come first

    bool Any() const { return Postings > 0 || Balances > 0; }
    void AddPosting(std::int32_t row, std::string_view amount);
    void AddBalance(bool opening, std::int32_t line, std::string_view amount);
    void Join(const InvalidAmounts& other);
};

// What the checks gather while the vouchers are written: the findings, and the sums of
// the postings of the fiscal year by account, which the balance files are checked
// against once every voucher is written.
struct PostingChecks {
    ConversionFindings& Findings;
    AccountSums Posted;
};

// Checks what ExportSie writes from grid, reading accounts, amounts and dates as the
// export does (it runs the export's voucher writer, whose lines it drops; an export
// given ExportCallbacks::Findings finds the same while it writes). A date that does not
// read throws as it does there. A date is outside the year when YearStart and YearEnd
// both read as ddmmyyyy and it lies before or after them; otherwise dates are not
// compared, and every posting counts as one of the fiscal year. A #VER or an account
// holding an amount that is no number, or one of more than 18 digits (which is a
// number), is not summed.
ConversionFindings CheckConversion(const TALLOXRec& converter, const TStringGrid& grid);

// Checks the balance lines, against checks.Posted too, and puts the postings' findings
// in row order: what an export given findings does once its vouchers are written.
void CompleteFindings(const TALLOXRec& converter, PostingChecks& checks);
