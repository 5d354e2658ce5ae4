// The distinct texts of one grid column in order of first appearance.
#pragma once

#include "engine/string_grid.h"
#include "text/ascii.h"
#include "text/large_buffer.h"

#include <cstdint>
#include <functional>
#include <string_view>

// Open addressing over the texts, each kept as the row it was first seen in, so a
// million rows cost no copy of their texts. A slot holds the text's hash in its top half
// and the entry + 1 below (0: free), so a probe reads the grid only on a likely match.
// The table doubles past half load; made for the number of texts expected, it never
// grows, which spares a large table the smaller copies growing leaves behind. Its buffers
// are large buffers: on small fresh pages the page faults cost more than the hashing.
class DistinctCells {
public:
    DistinctCells(const TStringGrid& grid, std::int32_t col, std::size_t expected);

    // Account and voucher numbers are mostly short: up to eight bytes are taken as one
    // word and mixed as MurmurHash3 finishes, so that every byte reaches every bit.
    static std::uint32_t Hash(std::string_view text)
    {
        if (text.size() > 8)
            return static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
        std::uint64_t word = text.size();
        for (std::size_t i = 0; i < text.size(); ++i)
            word ^= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
        word ^= word >> 33;
        word *= 0xFF51AFD7ED558CCDu;
        word ^= word >> 33;
        word *= 0xC4CEB9FE1A85EC53u;
        return static_cast<std::uint32_t>(word ^ (word >> 33));
    }
    // Asks for the slot a hash starts at before it is needed, so that the cache misses
    // of several look-ups overlap instead of following one another.
    void Prefetch(std::uint32_t hash) const
    {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
#endif
    }
    // The entry of text, the cell of row, whose Hash is hash; a text not seen before
    // becomes the next entry.
    std::int32_t EntryOf(std::string_view text, std::int32_t row, std::uint32_t hash)
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint64_t held = slots_[slot];
            if (held == 0)
                return Add(slot, hash, row);
            const auto entry = static_cast<std::int32_t>(held & UINT32_MAX) - 1;
            if ((held >> 32) == hash &&
                SameBytes(grid_.CellView(col_, firstRows_[static_cast<std::size_t>(entry)]), text))
                return entry;
        }
    }
    std::size_t Count() const
    {
        return firstRows_.size();
    }
    std::int32_t FirstRow(std::size_t entry) const
    {
        return firstRows_[entry];
    }

private:
    std::int32_t Add(std::size_t slot, std::uint32_t hash, std::int32_t row);
    void Grow();

    const TStringGrid& grid_;
    std::int32_t col_;
    LargeVector<std::uint64_t> slots_;
    LargeVector<std::int32_t> firstRows_;
};
