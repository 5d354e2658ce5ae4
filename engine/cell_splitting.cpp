// CellList and SplitCells: a line cut into its cells, as views wherever a cell needs no copy.
#include "engine/cell_splitting.h"

#include "text/byte_blocks.h"

#include <algorithm>
#include <bit>

void CellList::Clear(std::size_t lineLength)
{
    views_.clear();
    made_.clear();
    made_.reserve(lineLength);
}

void CellList::DropLastMadeChar()
{
    if (made_.size() > madeStart_)
        made_.pop_back();
}

namespace {

// Reads a quoted cell whose opening quote is at line[i]; returns the index after
// its closing quote, or the line's end when it has none (the cell then loses its
// last character).
std::size_t ReadQuotedCell(std::string_view line, std::size_t i, char quote, CellList& cells)
{
    cells.StartMadeCell();
    for (std::size_t j = i + 1; j < line.size(); ++j) {
        if (line[j] != quote) {
            cells.AppendToMadeCell(line[j]);
            continue;
        }
        if (j + 1 < line.size() && line[j + 1] == quote) {
            cells.AppendToMadeCell(quote);
            ++j;
            continue;
        }
        cells.EndMadeCell();
        return j + 1;
    }
    cells.DropLastMadeChar();
    cells.EndMadeCell();
    return line.size();
}

std::size_t ReadPlainCell(std::string_view line, std::size_t i, char separator, CellList& cells)
{
    const std::size_t end = std::min(line.find(separator, i), line.size());
    cells.AddView(line.substr(i, end - i));
    return end;
}

}  // namespace

void SplitCells(std::string_view line, char separator, char quote, CellList& cells)
{
    cells.Clear(line.size());
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n) {
        if (quote != 0 && line[i] == quote) {
            i = ReadQuotedCell(line, i, quote, cells);
            if (i < n && line[i] != separator)
                i = ReadPlainCell(line, i, separator, cells);
        } else {
            i = ReadPlainCell(line, i, separator, cells);
        }
        if (i < n) {
            if (i == n - 1)
                cells.AddView(line.substr(n));  // empty, but in the line, so a grid can refer to it there
            ++i;
        }
    }
}

namespace {

// One pass over the line for both characters: 16 bytes at a time where SSE2 is there,
// the last (partial) 16 read again from the line's end, so no byte outside it is read.
template <bool CheckQuote>
std::size_t FindSeparatorsIn(const char* line, std::size_t n, char separator, char quote, std::uint32_t* offsets)
{
    std::size_t count = 0;
    std::size_t i = 0;
#ifdef TALLOX_SSE2
    if (n >= kByteBlock) {
        const __m128i sep = _mm_set1_epi8(separator);
        const __m128i quo = _mm_set1_epi8(quote);
        auto scan = [&](std::size_t at, unsigned skip) {
            const __m128i bytes = sse2::Load(line + at);
            if (CheckQuote && (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quo))) >> skip) != 0)
                return false;
            unsigned found = (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, sep))) >> skip) << skip;
            while (found != 0) {
                offsets[count++] = static_cast<std::uint32_t>(at + static_cast<std::size_t>(std::countr_zero(found)));
                found &= found - 1;
            }
            return true;
        };
        for (; i + kByteBlock <= n; i += kByteBlock)
            if (!scan(i, 0))
                return HoldsQuote;
        if (i < n && !scan(n - kByteBlock, static_cast<unsigned>(i - (n - kByteBlock))))
            return HoldsQuote;
        return count;
    }
#endif
    for (; i < n; ++i) {
        const char c = line[i];
        if (CheckQuote && c == quote)
            return HoldsQuote;
        offsets[count] = static_cast<std::uint32_t>(i);
        count += c == separator ? 1 : 0;
    }
    return count;
}

}  // namespace

std::size_t FindSeparators(std::string_view line, char separator, char quote, std::uint32_t* offsets)
{
    return quote != 0 ? FindSeparatorsIn<true>(line.data(), line.size(), separator, quote, offsets)
                      : FindSeparatorsIn<false>(line.data(), line.size(), separator, quote, offsets);
}
