// How the SIE export reads a posting's date and amount cells, judged one cell at a
// time, without throwing and without touching FormatState. The command line's checks
// and the import window's preview judge cells here, so both see what the export does.
#pragma once

#include "engine/clock.h"
#include "engine/grid_layout.h"
#include "engine/string_grid.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TALLOXRec;

// An exact decimal: Units times 10 to the power -Places.
struct Decimal {
    std::int64_t Units = 0;
    int Places = 0;
};

// How an SIE reader takes an amount as the export writes it (after AmountToSie): an
// optional "-", digits, and optionally "." and more digits, with blanks around. An empty
// amount is no number.
struct SieAmount {
    bool IsNumber = false;
    std::optional<Decimal> Value;  // unset for no number, and for a number of more than 18 digits
};
SieAmount ReadSieAmount(std::string_view written);

// An amount as the export writes it, and how an SIE reader takes that.
struct WrittenAmount {
    std::string Text;
    SieAmount Read;
};
// An amount cell: AmountToSie's text, or where that is no number and the cell is one in
// a ledger's form ("1.234,56-", "(1.234,56)", "1 234,56 kr."), that number.
WrittenAmount WrittenAmountOf(std::string_view cell);
// What WrittenAmountOf gives for a cell in the Danish form nearly every postings file
// writes its amounts in, held without a string: the voucher writer writes a million.
struct ShortAmount {
    std::array<char, 16> Text{};
    std::size_t Size = 0;
    SieAmount Read;
    std::string_view View() const { return {Text.data(), Size}; }
};
// False for a cell in any other form (see WrittenAmountOf), amount then being of no use.
bool ReadDanishFormAmount(std::string_view cell, ShortAmount& amount);

// The columns a posting's amount is read from: the amount column, or with a debit or a
// credit column, debit less credit (an empty cell counts 0).
struct AmountColumns {
    std::int32_t Amount = NoColumn;
    std::int32_t Debit = NoColumn;
    std::int32_t Credit = NoColumn;
    bool DebitAndCredit() const { return Debit != NoColumn || Credit != NoColumn; }
    // A column whose cells make the amount.
    bool Reads(std::int32_t col) const
    {
        return col != NoColumn && (DebitAndCredit() ? col == Debit || col == Credit : col == Amount);
    }
    friend bool operator==(const AmountColumns&, const AmountColumns&) = default;
};
AmountColumns AmountColumnsOf(const TALLOXRec& converter);
// The opposite amount, "-" put before or taken away; a zero keeps its text, and so does
// an amount that is no number, which the checks then name as it stands.
WrittenAmount NegatedAmount(WrittenAmount amount);
// The amount the export writes for the posting in the grid row of cells.
WrittenAmount PostingAmount(const GridRow& cells, const AmountColumns& columns);
// PostingAmount held without a string, when it is an amount column's cell in the Danish
// form (see ReadDanishFormAmount); false for any other posting.
inline bool ShortPostingAmount(const GridRow& cells, const AmountColumns& columns, ShortAmount& amount)
{
    return !columns.DebitAndCredit() && ReadDanishFormAmount(cells.Cell(columns.Amount), amount);
}

// An amount cell as the export writes it, and whether an SIE reader takes that as a number.
struct AmountCell {
    std::string Written;
    bool IsNumber = false;
};
AmountCell ReadAmountCell(std::string_view cell);

// A date cell as the export reads it.
struct DateCell {
    std::string_view Text;             // the cell after the "PR" rule, in the cell or the buffer
    std::optional<CalendarDate> Date;  // unset for a blank Text, and for a Text the export fails on
    // A blank date is written as it is.
    bool Blank() const;
    bool Readable() const { return Date.has_value() || Blank(); }
};
// Reads as ReadSieDate does with layout and the first character of dateSep; an empty
// dateSep reads no date, as the export then fails on every date that is not blank.
DateCell ReadDateCell(std::string_view cell, std::string& buffer, std::string_view layout, std::string_view dateSep);

// The converter's fields that decide which posting cells the export reads, and how.
struct PostingCellRules {
    std::int32_t AccountCol = NoColumn;
    std::int32_t ContraCol = NoColumn;
    std::int32_t TextCol = NoColumn;  // with the first cell, tells total lines
    std::int32_t DateCol = NoColumn;
    AmountColumns Amounts;
    std::int32_t FirstRow = FirstDataRow(false);
    std::string DateFormat;
    std::string DateSep;
    friend bool operator==(const PostingCellRules&, const PostingCellRules&) = default;
};
PostingCellRules PostingCellRulesOf(const TALLOXRec& converter);

enum class CellFault {
    None,
    DateUnreadable,   // the export stops at this date with EConvertError
    AmountNotNumber,  // the export writes an amount that is no number
};

// What the export will make of the grid cell (col, row) as a posting's date or amount (or
// debit or credit: an empty one of those counts 0).
// Other columns, rows before FirstRow and rows the export skips for a blank account are
// None; with no account column every row counts, as no export runs without one.
CellFault JudgePostingCell(const TStringGrid& grid, const PostingCellRules& rules, std::int32_t col, std::int32_t row);
