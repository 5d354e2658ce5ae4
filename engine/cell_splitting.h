// The cells of one line: CellList, SplitCells and JoinCells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The cells of one line as views: a plain cell points into the line itself, a quoted
// cell into text made here. Splitting a million lines thus copies and allocates
// nothing per cell. The views are valid while the line lives and the list is unchanged.
class CellList {
public:
    // Starts over for a line; quoted cells never make more text than the line holds,
    // so the made text is never moved while the views point into it.
    void Clear(std::size_t lineLength);
    void AddView(std::string_view cell) { views_.push_back(cell); }
    void StartMadeCell() { madeStart_ = made_.size(); }
    void AppendToMadeCell(char c) { made_ += c; }
    void DropLastMadeChar();
    void EndMadeCell() { views_.emplace_back(made_.data() + madeStart_, made_.size() - madeStart_); }

    std::size_t size() const { return views_.size(); }
    std::string_view operator[](std::size_t i) const { return views_[i]; }
    const std::vector<std::string_view>& Views() const { return views_; }

private:
    std::vector<std::string_view> views_;
    std::string made_;
    std::size_t madeStart_ = 0;
};

// Splits at separator, honouring quote (0: no quoting); see TALLOXRec::SplitLine.
void SplitCells(std::string_view line, char separator, char quote, CellList& cells);

// Where separator occurs in line, in order, written to offsets (room for line.size()
// of them); their count. A line holding quote (0: no quoting) is left to SplitCells:
// HoldsQuote then, offsets unspecified. Otherwise line's cells as SplitCells cuts them
// are the pieces between the separators found (a non-empty line has count + 1 cells).
// line must be shorter than 4 GB.
inline constexpr std::size_t HoldsQuote = SIZE_MAX;
std::size_t FindSeparators(std::string_view line, char separator, char quote, std::uint32_t* offsets);

// Joins cells with separator, enclosing those that hold quote or separator.
template <typename Cells>
void JoinCells(const Cells& cells, char separator, char quote, std::string& out)
{
    out.clear();
    if (quote != 0 && cells.size() == 1 && std::string_view(cells[0]).empty()) {
        out.append(2, quote);
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string_view cell = cells[i];
        if (i > 0)
            out += separator;
        const bool enclose = quote != 0 && (cell.find(quote) != std::string_view::npos ||
                                            cell.find(separator) != std::string_view::npos);
        if (!enclose) {
            out += cell;
            continue;
        }
        out += quote;
        for (char c : cell) {
            if (c == quote)
                out += quote;
            out += c;
        }
        out += quote;
    }
}
