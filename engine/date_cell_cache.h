// The dates an export has read, by their cells: read once each, written many times.
#pragma once

#include "engine/clock.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// A postings file holds a few hundred distinct dates among a million postings, in any
// order: each cell is read once and then found by its bytes. A cell is held as its size and
// two words, its first and its last eight bytes (or its bytes, when it has fewer than
// eight), which say every byte of a cell of up to sixteen; longer cells are not held.
// Open addressing up to half load, enough for the dates of several years; cells beyond
// that are read every time.
class DateCellCache {
public:
    struct Entry {
        CalendarDate Date;
        std::array<char, 8> SieDate;  // yyyymmdd
        std::string_view SieText() const { return {SieDate.data(), SieDate.size()}; }
    };

    DateCellCache() : places_(kPlaces) {}

    // What the cell gave when it was read, or null.
    const Entry* Find(std::string_view cell) const
    {
        const Key key = KeyOf(cell);
        if (key.Size == 0)
            return nullptr;
        for (std::size_t at = PlaceOf(key);; at = (at + 1) % kPlaces) {
            const Place& place = places_[at];
            if (place.Held == key)
                return &place.Read;
            if (place.Held.Size == 0)
                return nullptr;
        }
    }
    // Holds what a cell not held yet gave, while there is room.
    void Remember(std::string_view cell, const Entry& read)
    {
        const Key key = KeyOf(cell);
        if (key.Size == 0 || 2 * (held_ + 1) > kPlaces)
            return;
        std::size_t at = PlaceOf(key);
        while (places_[at].Held.Size != 0)
            at = (at + 1) % kPlaces;
        places_[at] = {key, read};
        ++held_;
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
        Key Held;
        Entry Read;
    };

    static Key KeyOf(std::string_view cell)
    {
        Key key;
        if (cell.empty() || cell.size() > 16)
            return key;
        key.Size = cell.size();
        if (cell.size() >= 8) {
            std::memcpy(&key.First, cell.data(), 8);
            std::memcpy(&key.Last, cell.data() + cell.size() - 8, 8);
        } else {
            for (std::size_t i = 0; i < cell.size(); ++i)
                key.First |= std::uint64_t{static_cast<unsigned char>(cell[i])} << (8 * i);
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
