// TALLOXRec's date reading: the layout of the date column and the first year in it.
#include "engine/date.h"
#include "engine/format_state.h"
#include "engine/posting_cells.h"
#include "engine/shown_date_layout.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"
#include "text/tstring.h"

#include <algorithm>

namespace {

// FirstDataYear reads no further down the date column than this row.
constexpr std::int32_t LastYearRow = 999;

// Reading depends only on the order letter, so in effect: year first, then day first;
// a date whose first part has one or two digits is tried day first ("05-01-24" is
// 5 January 2024), as ledgers write short dates.
constexpr std::string_view YearFirstLayouts[] = {"yyyy-mm-dd", "yy-mm-dd", "dd-mm-yyyy", "dd-mm-yy"};
constexpr std::string_view DayFirstLayouts[] = {"dd-mm-yyyy", "dd-mm-yy", "yyyy-mm-dd", "yy-mm-dd"};

// The digits the date's first part starts with, blanks before it passed over.
std::size_t LeadingDigits(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return 0;
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end - start;
}

// Tried in turn after the layout in force fails; each one stays set for the next row.
constexpr std::string_view YearLayouts[] = {"yyyy-mm-dd", "yy-mm-dd", "dd mm yyyy", "yyyy mm dd"};

// The first of ".", "-", "/", " " that splits text into three parts; empty if none does.
std::string DateSeparatorOf(const TString& text)
{
    for (std::string_view separator : {".", "-", "/", " "})
        if (text.CountFields(separator) == 3)
            return std::string(separator);
    return {};
}

std::optional<CalendarDate> ParseWithFallbackLayouts(std::string_view text)
{
    if (const auto date = TryParseDateText(text))
        return date;
    for (std::string_view layout : YearLayouts) {
        FormatState.DateLayout = layout;
        if (const auto date = TryParseDateText(text))
            return date;
    }
    return std::nullopt;
}

}  // namespace

void TALLOXRec::DetectDateFormat(std::string_view Text, std::string& Sep, std::string& ShownFormat)
{
    TString text;
    text.SetValue(TrimBlanks(Text));
    text.RemoveChar('"');
    ShownFormat.clear();
    const std::string separator = DateSeparatorOf(text);
    if (separator.empty())
        return;
    text.ReplaceChar(separator[0], '-');
    const std::size_t firstDigits = LeadingDigits(text.Value);
    const auto& layouts = firstDigits == 1 || firstDigits == 2 ? DayFirstLayouts : YearFirstLayouts;
    for (std::string_view layout : layouts) {
        if (!TryParseDateText(text.Value, layout, FormatState.DateSepChar))
            continue;
        Sep = separator;
        DateFormat = ReplaceAll(layout, '-', separator[0]);
        DateSep = separator;
        // The shown form stays the process-wide layout, as the window's choice reads it.
        FormatState.DateLayout = ShownDateLayout(DateFormat);
        ShownFormat = FormatState.DateLayout;
        return;
    }
    // A text that is no date leaves "dd-mm-yy", whichever order was tried first.
    FormatState.DateLayout = YearFirstLayouts[std::size(YearFirstLayouts) - 1];
}

namespace {

// The year proposed from the data: a year 0 or past 2099 stands for the current one.
std::int32_t ProposedYear(const CalendarDate& date)
{
    return date.Year == 0 || date.Year >= 2100 ? Today().Year : date.Year;
}

// The first date the export itself reads in the date column with the converter's layout.
std::optional<CalendarDate> FirstExportDate(const TALLOXRec& rec, const TStringGrid& grid, std::int32_t lastRow)
{
    std::string buffer;
    for (std::int32_t row = 1; row <= lastRow; ++row)
        if (const auto date = ReadDateCell(grid.CellView(rec.DateCol, row), buffer, rec.DateFormat, rec.DateSep).Date)
            return date;
    return std::nullopt;
}

}  // namespace

// With a layout found, the year is read as the export will read the dates, so the fiscal
// year proposed and the dates written agree; the fallback layouts serve a column whose
// layout is not known.
std::int32_t TALLOXRec::FirstDataYear(const TStringGrid& Grid)
{
    if (!PostingsLoaded || !PostingLines || PostingLines->Count() < 1 || DateCol == NoColumn)
        return 0;
    const std::int32_t lastRow = std::min(PostingLines->Count(), LastYearRow);
    if (!DateFormat.empty() && !DateSep.empty())
        if (const auto date = FirstExportDate(*this, Grid, lastRow))
            return ProposedYear(*date);
    for (std::int32_t row = 1; row <= lastRow; ++row) {
        TString text;
        text.SetValue(TrimBlanks(Grid.CellView(DateCol, row)));
        text.ReplaceChar('/', '-');
        text.ReplaceChar('.', '-');
        text.ReplaceChar(' ', '-');
        if (const auto date = ParseWithFallbackLayouts(text.Value))
            return ProposedYear(*date);
    }
    return 0;
}

bool TALLOXRec::DetectDateColumnFormat(const TStringGrid& Grid)
{
    if (DateCol == NoColumn || Grid.RowCount() <= 1)
        return false;
    std::string shown;
    DetectDateFormat(TrimBlanks(Grid.CellView(DateCol, 1)), DateSep, shown);
    if (shown.empty() && Grid.RowCount() >= 3)
        DetectDateFormat(TrimBlanks(Grid.CellView(DateCol, Grid.RowCount() / 2)), DateSep, shown);
    return !shown.empty();
}
