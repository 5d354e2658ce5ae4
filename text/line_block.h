// LineBlock: lines as a file holds them, each followed by CR LF, in one buffer.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

// Lines built where they are written out from, so a million-line file goes out in a few
// large writes with no list of its lines in between. No line holds a CR or an LF. The
// room is the block's own, so making room for a line writes nothing into it.
class LineBlock {
public:
    std::string_view Bytes() const { return {data_.get(), size_}; }
    std::size_t Size() const { return size_; }
    // From now on the block keeps where each line ends, so a list takes its lines over
    // without a search; a block written out only keeps nothing. A block keeping its line
    // ends is appended only blocks that keep theirs.
    void KeepLineEnds() { keepsEnds_ = true; }
    bool KeepsLineEnds() const { return keepsEnds_; }
    // Where each line ends, before its CR LF, once the block keeps its line ends.
    std::span<const std::size_t> LineEnds() const { return ends_; }

    // Room for a line of at most room bytes after the last, to be written at the pointer
    // returned and ended by EndLineAt(where the writing stopped): a line of many fields is
    // put together without a check of room for each.
    char* OpenLine(std::size_t room)
    {
        MakeRoom(room + 2);
        return data_.get() + size_;
    }
    void EndLineAt(char* end)
    {
        end[0] = '\r';
        end[1] = '\n';
        const auto at = static_cast<std::size_t>(end - data_.get());
        if (keepsEnds_)
            ends_.push_back(at);
        size_ = at + 2;
    }
    void Add(std::string_view line)
    {
        char* out = OpenLine(line.size());
        if (!line.empty())
            std::memcpy(out, line.data(), line.size());
        EndLineAt(out + line.size());
    }
    void Append(const LineBlock& other);
    // Takes back the lines added after the first size bytes, which end a line.
    void Truncate(std::size_t size)
    {
        while (!ends_.empty() && ends_.back() >= size)
            ends_.pop_back();
        size_ = size;
    }
    // Empties the block but keeps its room: a block filled again and again is sized once.
    void Clear()
    {
        size_ = 0;
        ends_.clear();
    }
    void Reserve(std::size_t bytes)
    {
        if (bytes > capacity_)
            Grow(bytes);
    }

private:
    void MakeRoom(std::size_t more)
    {
        if (capacity_ - size_ < more)
            Grow(size_ + more);
    }
    void Grow(std::size_t atLeast);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool keepsEnds_ = false;
    std::vector<std::size_t> ends_;
};
