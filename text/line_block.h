// LineBlock: lines as a file holds them, each followed by CR LF, in one buffer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Lines built where they are written out from, so a million-line file goes out in a few
// large writes with no list of its lines in between. A line is built by appending its
// pieces to Text() and ended by EndLine(); no line holds a CR or an LF.
class LineBlock {
public:
    // The bytes, the line being built last.
    std::string& Text() { return bytes_; }
    std::string_view Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }

    void EndLine() { bytes_.append("\r\n", 2); }
    // Room for a line of at most room bytes after the last, to be written at the pointer
    // returned and ended by EndLineAt(where the writing stopped): a line of many fields is
    // put together without a check of room for each.
    char* OpenLine(std::size_t room)
    {
        const std::size_t size = bytes_.size();
        bytes_.resize(size + room + 2);
        return bytes_.data() + size;
    }
    void EndLineAt(char* end)
    {
        end[0] = '\r';
        end[1] = '\n';
        bytes_.resize(static_cast<std::size_t>(end + 2 - bytes_.data()));
    }
    void Add(std::string_view line)
    {
        bytes_.append(line);
        EndLine();
    }
    void Append(const LineBlock& other) { bytes_.append(other.bytes_); }
    // Takes back everything added after the first size bytes.
    void Truncate(std::size_t size) { bytes_.resize(size); }
    // Empties the block but keeps its room: a block filled again and again is sized once.
    void Clear() { bytes_.clear(); }
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }

private:
    std::string bytes_;
};
