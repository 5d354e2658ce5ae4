#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The cells of one line, held in one reusable buffer so that splitting a million
// lines does not allocate per cell.
class CellList {
public:
    void Clear();
    void StartCell() { spans_.emplace_back(text_.size(), 0); }
    void Append(char c) { text_ += c; ++spans_.back().second; }
    void Append(std::string_view s) { text_ += s; spans_.back().second += s.size(); }
    void DropLastChar();
    std::size_t size() const { return spans_.size(); }
    std::string_view operator[](std::size_t i) const { return {text_.data() + spans_[i].first, spans_[i].second}; }
    // Views into this list; valid until it is next changed.
    void ViewsInto(std::vector<std::string_view>& views) const;

private:
    std::string text_;
    std::vector<std::pair<std::size_t, std::size_t>> spans_;
};

// Splits at separator, honouring quote (0: no quoting); see TALLOXRec::SplitLine.
void SplitCells(std::string_view line, char separator, char quote, CellList& cells);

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
