#pragma once

#include "text/large_buffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An ordered list of 8-bit lines. All lines live in one buffer so that a file of a
// million lines costs one allocation, not a million.
class FileWriter;

class TStringList {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(spans_.size()); }
    // Valid until the list is next changed.
    std::string_view operator[](std::int32_t index) const;
    void Add(std::string_view line);
    void Put(std::int32_t index, std::string_view line);
    void Delete(std::int32_t index);
    // Empties the list and gives its memory back.
    void Clear();
    // Room for lines and bytes to be added, so a growing list is never copied. Room not
    // yet written costs address space only, so a generous guess is cheap.
    void Reserve(std::size_t lines, std::size_t bytes);

    // Replaces the content by the lines of text (CR, LF or CR LF; a zero byte ends it).
    void SetText(std::string_view text);
    // The same, taking the bytes as the list's own instead of copying them.
    void AdoptBuffer(LargeString bytes);
    // Every line followed by CR LF.
    std::string Text() const;
    void LoadFromFile(const std::string& fileName);
    // Writes every line, passed through encode when given, followed by CR LF.
    using LineEncoder = std::string (*)(std::string_view line);
    void SaveToFile(const std::string& fileName, LineEncoder encode = nullptr) const;
    // What SaveToFile writes, into an open writer.
    void WriteTo(FileWriter& writer, LineEncoder encode = nullptr) const;

    // Adds other's lines after the last, taking their text over without copying it.
    // Lists built in parts are joined so.
    void AppendList(TStringList&& other);

    // Bytes held, lines' text only.
    std::size_t TextBytes() const;
    // Keeps, in order, only the lines for which keep(line) is true.
    template <typename Keep>
    void KeepIf(Keep keep)
    {
        std::size_t out = 0;
        for (const Span& span : spans_)
            if (keep(View(span)))
                spans_[out++] = span;
        spans_.resize(out);
    }

private:
    struct Span {
        std::uint64_t offset;  // in buffer_, or with a number in the top byte, in that joined buffer
        std::size_t length;
    };
    static constexpr int JoinedShift = 56;
    static constexpr std::uint64_t OffsetMask = (std::uint64_t{1} << JoinedShift) - 1;
    std::string_view View(const Span& span) const
    {
        const std::uint64_t joined = span.offset >> JoinedShift;
        const LargeString& text = joined == 0 ? buffer_ : joined_[joined - 1];
        return {text.data() + (span.offset & OffsetMask), span.length};
    }

    LargeString buffer_;  // where Add writes
    std::vector<LargeString> joined_;  // the text of lists joined after this one's
    LargeVector<Span> spans_;
};
