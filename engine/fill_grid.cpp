// TALLOXRec::FillGrid: the postings lines split into the grid, by ranges on threads of their own.
#include "engine/amounts.h"
#include "engine/cell_splitting.h"
#include "engine/number_reading.h"
#include "engine/parallel_ranges.h"
#include "engine/talloxrec.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Lines with 3 or fewer characters besides separators and blanks carry no posting;
// the scan stops at the fourth other character, so a real line costs a few bytes.
bool HasContent(std::string_view line, char separator)
{
    int others = 0;
    for (char c : line)
        if (c != separator && c != ' ' && ++others > 3)
            return true;
    return false;
}

// Scratch buffers reused for every line.
struct LineWork {
    CellList cells;
    std::string joined;
    std::string firstFieldLine;
    std::string firstField;
    std::string rewritten;
};

// The cells joined again. A line without quote characters joins back to itself,
// which spares the copy for almost every line of a real file.
std::string_view JoinedLine(const TALLOXRec& rec, std::string_view line, LineWork& work)
{
    if (rec.QuoteChar == 0 || line.find(rec.QuoteChar) == std::string_view::npos)
        return line;
    JoinCells(work.cells, rec.Separator, rec.QuoteChar, work.joined);
    return work.joined;
}

// Whether a first field ends at p in line: a ";" neither first nor last.
bool HasFirstField(std::string_view line, std::size_t p)
{
    return p != std::string_view::npos && p != 0 && p + 1 < line.size();
}

// What a whole-number first field is rewritten to (without blanks, "+" sign and leading
// zeros); nothing for a field that is no whole number or comes to two characters or fewer.
std::optional<std::string> NormalizedWholeNumber(std::string_view field)
{
    if (!ReadWholeNumber(field))
        return std::nullopt;
    std::string normalized = NormalizeAmount(field);
    if (normalized.size() <= 2)
        return std::nullopt;
    return normalized;
}

// A whole-number first field loses its blanks, "+" sign and leading zeros: the field
// is rewritten in the joined line, and a changed line is split again.
void NormalizeFirstField(const TALLOXRec& rec, std::string_view line, LineWork& work)
{
    const std::string_view joined = JoinedLine(rec, line, work);
    const std::size_t p = joined.find(';');
    if (!HasFirstField(joined, p))
        return;
    std::string_view base = joined;
    std::string_view field = joined.substr(0, p);
    const bool quoted = field.find('"') != std::string_view::npos;
    if (quoted) {  // SplitFirstField changes the line only when a quote comes before the first ";"
        work.firstFieldLine = joined;
        work.firstField = TALLOXRec::SplitFirstField(work.firstFieldLine);
        base = work.firstFieldLine;
        field = work.firstField;
    }
    const std::optional<std::string> normalized = NormalizedWholeNumber(field);
    // Unquoted, the field is the line's start: the line changes only with the field.
    if (!normalized || (!quoted && *normalized == field))
        return;
    work.rewritten = base;
    const std::size_t at = base.find(field);
    if (at != std::string_view::npos)
        work.rewritten.replace(at, field.size(), *normalized);
    if (work.rewritten != joined)
        SplitCells(work.rewritten, rec.Separator, rec.QuoteChar, work.cells);
}

// Whether NormalizeFirstField leaves a line without quote characters as it is, told
// without making a string: the whole-number test comes only after the common first
// fields (an account number, a date) have been let through on their first characters.
bool FirstFieldStays(std::string_view line, char separator, const std::uint32_t* separators, std::size_t count)
{
    const std::size_t p = separator == ';' ? (count > 0 ? separators[0] : std::string_view::npos) : line.find(';');
    if (!HasFirstField(line, p))
        return true;
    const std::string_view field = line.substr(0, p);
    if (field[0] >= '1' && field[0] <= '9' &&
        std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;  // a whole number normalizes to itself
    if (field.find('"') != std::string_view::npos)
        return false;  // SplitFirstField's case
    const std::optional<std::string> normalized = NormalizedWholeNumber(field);
    return !normalized || *normalized == field;
}

// Lines up to this long are scanned for their separators: the scan's room is four bytes
// a byte of the longest, so a file of one huge line goes through SplitCells instead.
constexpr std::size_t MaxScannedLine = 262144;

// Splits lines [range) into rows appended to grid. A line without quote characters whose
// first field stays is cut by one scan for its separators straight into the grid's cell
// ends; any other line goes through SplitCells and NormalizeFirstField. A line without
// content is left out, its index added to dropped: it is looked at here, where its bytes
// are read anyway, not in a pass of its own over the whole file.
void FillRows(const TALLOXRec& rec, const TStringList& lines, ItemRange range, TStringGrid& grid,
              std::vector<std::int32_t>& dropped)
{
    LineWork work;
    const auto first = static_cast<std::int32_t>(range.Begin);
    const auto last = static_cast<std::int32_t>(range.End);
    std::size_t textBytes = 0;
    std::size_t longest = 0;
    lines.ForEachIn(first, last, [&](std::string_view line) {
        textBytes += line.size();
        longest = std::max(longest, line.size());
    });
    const std::size_t rows = range.End - range.Begin;
    grid.Reserve(rows, rows * 8, textBytes);  // room never written costs address space only
    if (rows > 0)
        grid.ShareText(lines.SharedText(first));
    std::vector<std::uint32_t> separators(std::min(longest, MaxScannedLine));
    std::int32_t width = grid.ColCount();
    std::int32_t index = first;
    lines.ForEachIn(first, last, [&](std::string_view line) {
        if (!HasContent(line, rec.Separator)) {
            dropped.push_back(index++);
            return;
        }
        ++index;
        const std::size_t count = line.empty() || line.size() > separators.size()
                                      ? HoldsQuote
                                      : FindSeparators(line, rec.Separator, rec.QuoteChar, separators.data());
        if (count != HoldsQuote && FirstFieldStays(line, rec.Separator, separators.data(), count)) {
            grid.AppendSplitLine(line, separators.data(), count);
            width = std::max(width, static_cast<std::int32_t>(count) + 2);
            return;
        }
        SplitCells(line, rec.Separator, rec.QuoteChar, work.cells);
        NormalizeFirstField(rec, line, work);
        width = std::max(width, static_cast<std::int32_t>(work.cells.size()) + 1);
        grid.AppendRow(work.cells.Views());
    });
    if (width > grid.ColCount())
        grid.SetColCount(width);
}

// Fewer lines are split faster on one thread than the threads take to start.
constexpr std::size_t MinLinesPerRange = 32768;
// Every part's rows and cell ends end in part-used huge pages, up to 4 MB a part, and its
// rows are copied once more when the parts are joined: a part beyond the first two holds
// at least this many lines (about 16 MB of grid), so the grid's memory does not grow with
// the cores.
constexpr std::size_t MinLinesPerExtraPart = 262144;

// Ranges of lines to split, each on a thread of its own.
std::vector<ItemRange> FillRanges(std::size_t lines)
{
    const std::size_t mostParts = std::max<std::size_t>(2, lines / MinItemsPerRange(MinLinesPerExtraPart));
    return SplitIntoRanges(lines, MinLinesPerRange, mostParts);
}

}  // namespace

// Each range of lines is split into a grid of its own; the parts are joined in order.
void TALLOXRec::FillGrid(TStringGrid& Grid)
{
    TStringGrid working;
    if (PostingLines) {
        const std::vector<ItemRange> ranges = FillRanges(static_cast<std::size_t>(PostingLines->Count()));
        working.Reserve(static_cast<std::size_t>(PostingLines->Count()), 0, 0);  // the joined rows too
        std::vector<TStringGrid> parts(ranges.size());
        for (std::size_t i = 1; i < parts.size(); ++i)
            parts[i].SetRowCount(0);
        std::vector<std::vector<std::int32_t>> droppedIn(ranges.size());
        RunRanges(ranges, [&](std::size_t i, ItemRange range) {
            FillRows(*this, *PostingLines, range, i == 0 ? working : parts[i], droppedIn[i]);
        });
        for (std::size_t i = 1; i < parts.size(); ++i)
            working.AppendRows(std::move(parts[i]));
        // The lines without content go for good, as the rows were made without them.
        std::vector<std::int32_t> dropped;
        for (const std::vector<std::int32_t>& some : droppedIn)
            dropped.insert(dropped.end(), some.begin(), some.end());
        if (!dropped.empty()) {
            std::size_t next = 0;
            std::int32_t index = 0;
            PostingLines->KeepIf([&](std::string_view) {
                const bool keep = next == dropped.size() || dropped[next] != index;
                next += keep ? 0 : 1;
                ++index;
                return keep;
            });
        }
        PostingFileLines.Dropped(dropped);
    }
    ColumnCount = working.ColCount();
    Grid.Assign(std::move(working));
}
