// LineBlock: lines as a file holds them, each followed by CR LF, in one buffer.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

// Lines built where they are written out from, so a million-line file goes out in a few
// large writes with no list of its lines in between. No line holds a CR or an LF. The
// room is the block's own, so making room for a line writes nothing into it.
class LineBlock {
public:
    std::string_view Bytes() const { return {data_.get(), size_}; }
    std::size_t Size() const { return size_; }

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
        size_ = static_cast<std::size_t>(end + 2 - data_.get());
    }
    void Add(std::string_view line)
    {
        char* out = OpenLine(line.size());
        if (!line.empty())
            std::memcpy(out, line.data(), line.size());
        EndLineAt(out + line.size());
    }
    void Append(const LineBlock& other);
    // Takes back everything added after the first size bytes.
    void Truncate(std::size_t size) { size_ = size; }
    // Empties the block but keeps its room: a block filled again and again is sized once.
    void Clear() { size_ = 0; }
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
};
