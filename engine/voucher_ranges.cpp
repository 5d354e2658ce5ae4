// The year a range of vouchers starts from.
#include "engine/voucher_ranges.h"

#include "engine/posting_cells.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"

#include <span>
#include <string>

// Searches backwards from the voucher before first, last row to first, so the nearest dated
// posting settles the year and the earlier rows go unread.
std::optional<int> YearBeforeEntry(const TALLOXRec& rec, const TStringGrid& grid, const VoucherGroups& groups,
                                   std::size_t first)
{
    std::string prDate;
    // The test comes before the decrement: first = 3 visits 2, 1, 0, and first = 0 visits none,
    // with no unsigned wrap.
    for (std::size_t k = first; k-- > 0;) {
        const std::span<const std::int32_t> rows = groups.Rows(k);
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            if (TrimBlanks(grid.CellView(rec.AccountCol, *row)).empty())
                continue;
            const DateCell date = ReadDateCell(grid.CellView(rec.DateCol, *row), prDate, rec.DateFormat, rec.DateSep);
            // A blank date has no year of its own, so the search goes on further back.
            if (date.Blank())
                continue;
            if (!date.Date)
                return std::nullopt;
            return date.Date->Year;
        }
    }
    return std::nullopt;
}
