// Mapping the loaded list's lines back to the lines of the file.
#include "engine/file_lines.h"

#include <algorithm>
#include <iterator>

void FileLines::Dropped(const std::vector<std::int32_t>& ListIndexes)
{
    if (ListIndexes.empty())
        return;
    std::vector<std::int32_t> now;
    now.reserve(ListIndexes.size());
    // Both ascend, so one walk over the earlier drops places every new one.
    std::int32_t before = 0;
    const auto earlier = static_cast<std::int32_t>(dropped_.size());
    for (const std::int32_t index : ListIndexes) {
        while (before < earlier && dropped_[static_cast<std::size_t>(before)] <= index + before)
            ++before;
        now.push_back(index + before);
    }
    std::vector<std::int32_t> merged;
    merged.reserve(dropped_.size() + now.size());
    std::merge(dropped_.begin(), dropped_.end(), now.begin(), now.end(), std::back_inserter(merged));
    dropped_ = std::move(merged);
}

// dropped_[k] - k, the list index the k-th drop stood before, never falls as k grows:
// the drops at or before Index's line are a prefix, found by halving.
std::int32_t FileLines::FileLine(std::int32_t Index) const
{
    std::size_t low = 0;
    std::size_t high = dropped_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (dropped_[middle] - static_cast<std::int32_t>(middle) <= Index)
            low = middle + 1;
        else
            high = middle;
    }
    return Index + static_cast<std::int32_t>(low) + 1;
}
