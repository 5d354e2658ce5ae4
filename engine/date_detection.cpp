// TALLOXRec's date reading: the layout of the date column and the first year in it.
#include "engine/date.h"
#include "engine/format_state.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"
#include "text/tstring.h"

#include <algorithm>

namespace {

// FirstDataYear reads no further down the date column than this row.
constexpr std::int32_t LastYearRow = 999;

// The window's format choices write the year letter as "å".
constexpr char ShownYearLetter = '\xE5';

// Reading depends only on the order letter, so in effect: year first, then day first.
constexpr std::string_view DetectionLayouts[] = {"yyyy-mm-dd", "yy-mm-dd", "dd-mm-yyyy", "dd-mm-yy"};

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
    for (std::string_view layout : DetectionLayouts) {
        FormatState.DateLayout = layout;
        if (!TryParseDateText(text.Value))
            continue;
        Sep = separator;
        DateFormat = ReplaceAll(layout, '-', separator[0]);
        DateSep = separator;
        FormatState.DateLayout = ReplaceAll(DateFormat, 'y', ShownYearLetter);
        ShownFormat = FormatState.DateLayout;
        return;
    }
}

std::int32_t TALLOXRec::FirstDataYear(const TStringGrid& Grid)
{
    if (!PostingsLoaded || !PostingLines || PostingLines->Count() < 1 || DateCol == NoColumn)
        return 0;
    const std::int32_t lastRow = std::min(PostingLines->Count(), LastYearRow);
    for (std::int32_t row = 1; row <= lastRow; ++row) {
        TString text;
        text.SetValue(TrimBlanks(Grid.CellView(DateCol, row)));
        text.ReplaceChar('/', '-');
        text.ReplaceChar('.', '-');
        text.ReplaceChar(' ', '-');
        if (const auto date = ParseWithFallbackLayouts(text.Value)) {
            if (date->Year == 0 || date->Year >= 2100)
                return Today().Year;
            return date->Year;
        }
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
