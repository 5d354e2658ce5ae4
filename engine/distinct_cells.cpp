// The hash table of a column's distinct cell texts.
#include "engine/distinct_cells.h"

#include <bit>
#include <stdexcept>

// Keeps the slot count a power of two, so a mask can wrap every probe: 3 expected texts get 8
// slots, and new texts go in where EntryOf's probe stopped.
DistinctCells::DistinctCells(const TStringGrid& grid, std::int32_t col, std::size_t expected)
    : grid_(grid), col_(col), slots_(std::bit_ceil(2 * expected + 2), 0)
{
    firstRows_.reserve(expected);
}

std::int32_t DistinctCells::Add(std::size_t slot, std::uint32_t hash, std::int32_t row)
{
    if (firstRows_.size() >= INT32_MAX - 1)
        throw std::length_error("DistinctCells: too many texts");
    const auto entry = static_cast<std::int32_t>(firstRows_.size());
    slots_[slot] = std::uint64_t{hash} << 32 | static_cast<std::uint32_t>(entry + 1);
    firstRows_.push_back(row);
    // Free slots must remain, or EntryOf's probe for a new text would never end; growing moves
    // slots but leaves entry numbers valid.
    if (2 * firstRows_.size() > slots_.size())
        Grow();
    return entry;
}

void DistinctCells::Grow()
{
    LargeVector<std::uint64_t> larger(2 * slots_.size(), 0);
    const std::size_t mask = larger.size() - 1;
    for (const std::uint64_t held : slots_) {
        if (held == 0)
            continue;
        // The kept hash is enough to place a text again: hash 13 starts at slot 5 of 8, then at 13
        // of 16.
        std::size_t slot = (held >> 32) & mask;
        while (larger[slot] != 0)
            slot = (slot + 1) & mask;
        larger[slot] = held;
    }
    slots_.swap(larger);
}
