// Short cells found again by their bytes, without reading the grid: dates, accounts.
#pragma once

#include "text/ascii.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A column of a million rows mostly holds a few hundred distinct short cells (its dates,
// its accounts), in any order. Each cell of up to sixteen bytes is held as its size and
// two words, its first and its last eight bytes (its first and last four in one word,
// or its bytes, when it has fewer than eight), which with its size say every one of its
// bytes; longer and empty cells are not held. Open
// addressing up to half load: a cell beyond that is not held, and its reader takes the
// slow way.
template <typename Value>
class ShortCellTable {
public:
    ShortCellTable() : places_(kPlaces) {}

    // The value held for cell, or null.
    const Value* Find(std::string_view cell) const
    {
        const Key key = KeyOf(cell);
        if (key.Size == 0)
            return nullptr;
        for (std::size_t at = PlaceOf(key);; at = (at + 1) % kPlaces) {
            const Place& place = places_[at];
            if (place.Cell == key)
                return &place.Held;
            if (place.Cell.Size == 0)
                return nullptr;
        }
    }
    // Holds value for a cell not held yet, while there is room; false when it is not held.
    bool Hold(std::string_view cell, const Value& value)
    {
        const Key key = KeyOf(cell);
        if (key.Size == 0 || 2 * (held_ + 1) > kPlaces)
            return false;
        std::size_t at = PlaceOf(key);
        while (places_[at].Cell.Size != 0)
            at = (at + 1) % kPlaces;
        places_[at] = {key, value};
        ++held_;
        return true;
    }

private:
    static constexpr std::size_t kPlaces = 2048;  // PlaceOf takes a hash's top eleven bits
    struct Key {
        std::uint64_t First = 0;
        std::uint64_t Last = 0;
        std::size_t Size = 0;  // 0: not held
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Place {
        Key Cell;
        Value Held;
    };

    static Key KeyOf(std::string_view cell)
    {
        Key key;
        if (cell.empty() || cell.size() > 16)
            return key;
        key.Size = cell.size();
        const char* bytes = cell.data();
        const std::size_t size = cell.size();
        if (size >= 8) {
            key.First = BytesAt<std::uint64_t>(bytes);
            key.Last = BytesAt<std::uint64_t>(bytes + size - 8);
        } else if (size >= 4) {
            key.First = std::uint64_t{BytesAt<std::uint32_t>(bytes + size - 4)} << 32 | BytesAt<std::uint32_t>(bytes);
        } else {
            for (std::size_t i = 0; i < size; ++i)
                key.First |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
        }
        return key;
    }
    static std::size_t PlaceOf(const Key& key)
    {
        std::uint64_t word = key.First * 0x9E3779B97F4A7C15u ^ key.Last * 0xC2B2AE3D27D4EB4Fu ^ key.Size;
        word ^= word >> 29;
        word *= 0xBF58476D1CE4E5B9u;
        return static_cast<std::size_t>(word >> 53);
    }

    std::vector<Place> places_;
    std::size_t held_ = 0;
};
