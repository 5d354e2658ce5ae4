// TStringList: an ordered list of 8-bit lines in a few large buffers.
#pragma once

#include "text/large_buffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// An ordered list of 8-bit lines. All lines live in one buffer so that a file of a
// million lines costs one allocation, not a million; a list joined from lists built in
// parts keeps one buffer per part, without copying.
class FileWriter;
class LineBlock;

class TStringList {
public:
    TStringList() : segments_(1) {}

    std::int32_t Count() const;
    // Valid until the list is next changed.
    std::string_view operator[](std::int32_t index) const;
    void Add(std::string_view line);
    void Put(std::int32_t index, std::string_view line);
    void Delete(std::int32_t index);
    // Empties the list and gives its memory back.
    void Clear();
    // Empties the list but keeps the room of its parts, so a list filled and written out
    // again and again is sized once and touches no fresh memory: the first part's for the
    // lines added next, the others' spare, for the lists SpareRoom gives.
    void ClearKeepingRoom();
    // An empty list holding the room of a part this list keeps spare, if any: a block
    // added to it (AddBlock) takes that room when it is large enough, and the list is then
    // joined after this one's lines (AppendList).
    TStringList SpareRoom();
    // Gives back the room kept spare that no list took.
    void FreeSpareRoom();
    // Room for lines and bytes to be added, so a growing list is never copied. Room not
    // yet written costs address space only, so a generous guess is cheap.
    void Reserve(std::size_t lines, std::size_t bytes);

    // Replaces the content by the lines of text (CR, LF or CR LF; a zero byte ends it).
    void SetText(std::string_view text);
    // Runs read(k) for every k below parts and returns once all have run, on threads of
    // their own or not.
    using PartsRunner = std::function<void(std::size_t parts, const std::function<void(std::size_t)>& read)>;
    // The same, taking the bytes as the list's own instead of copying them. Given a
    // runner, a large text is read in up to mostParts parts, each a part of the list.
    void AdoptBuffer(LargeString bytes, std::size_t mostParts = 1, const PartsRunner& run = {});
    // Every line followed by CR LF.
    std::string Text() const;
    // Adds the lines of text, which holds them as Text() gives them: each followed by CR LF.
    void AddLines(std::string_view text);
    // Adds a block's lines after the last with one copy of its bytes, CR LF and all, so
    // they are written out again in one piece; a block that keeps its line ends is not
    // searched for them. Added to an empty list, the block takes the list's room when it
    // is large enough.
    void AddBlock(const LineBlock& block);
    void LoadFromFile(const std::string& fileName);
    // Writes every line, passed through encode when given, followed by CR LF.
    using LineEncoder = std::string (*)(std::string_view line);
    void SaveToFile(const std::string& fileName, LineEncoder encode = nullptr) const;
    // What SaveToFile writes, into an open writer.
    void WriteTo(FileWriter& writer, LineEncoder encode = nullptr) const;

    // Adds other's lines after the last, taking them over without copying; other is
    // left empty.
    void AppendList(TStringList&& other);

    // Bytes held, lines' text only.
    std::size_t TextBytes() const;
    // The buffer holding the line at index (which must exist), shared so that views into
    // it outlive the list: a grid's cells point into the file's bytes instead of copying
    // them. The list copies the buffer before changing it while it is shared.
    std::shared_ptr<const LargeString> SharedText(std::int32_t index) const;
    // Calls onLine(line) for the lines [first, last) in order, a step each, where
    // operator[] would look every one up.
    template <typename OnLine>
    void ForEachIn(std::int32_t first, std::int32_t last, OnLine onLine) const
    {
        if (first >= last)
            return;
        if (last > Count())
            throw std::out_of_range("TStringList: list index out of bounds");
        auto [segment, at] = Locate(first);
        auto left = static_cast<std::size_t>(last - first);
        for (; left > 0; ++segment, at = 0)
            for (const std::size_t count = segment->Count(); at < count && left > 0; ++at, --left)
                onLine(segment->Line(at));
    }
    // Keeps, in order, only the lines for which keep(line) is true.
    template <typename Keep>
    void KeepIf(Keep keep)
    {
        std::size_t first = 0;
        for (Segment& segment : segments_) {
            std::size_t out = 0;
            const std::size_t count = segment.Count();
            for (std::size_t i = 0; i < count; ++i) {
                if (!keep(segment.Line(i))) {
                    segment.Spread();
                    continue;
                }
                if (out != i)  // a line was taken out before, so the segment is spread
                    segment.spans[out] = segment.spans[i];
                ++out;
            }
            if (segment.spread)
                segment.spans.resize(out);
            segment.firstLine = first;
            first += out;
        }
    }

private:
    // Twelve bytes: where a line starts and how long it is.
#pragma pack(push, 4)
    struct Span {
        std::uint64_t offset;
        std::uint32_t length;
    };
#pragma pack(pop)
    // Consecutive lines with their own buffer; firstLine is the list index of the first.
    // Lines added one after another lie back to back in the text, each followed by gap
    // bytes (the CR LF of a block's lines, else none), and ends[i] says where line i ends:
    // four bytes a line, as a million-line SIE file's index is a good part of its memory.
    // Putting a line in place, taking one out before the last, or a text whose lines lie
    // apart (a file's) spreads the segment: spans[i] then says where line i is.
    struct Segment {
        std::shared_ptr<LargeString> text = std::make_shared<LargeString>();
        LargeVector<std::uint32_t> ends;
        LargeVector<Span> spans;
        std::size_t firstLine = 0;
        bool spread = false;
        std::uint32_t gap = 0;

        std::size_t Count() const { return spread ? spans.size() : ends.size(); }
        std::uint32_t StartOf(std::size_t i) const { return i == 0 ? 0 : ends[i - 1] + gap; }
        // A segment whose text is its lines each followed by CR LF, as a file holds them.
        bool HoldsFileBytes() const { return !spread && gap == 2; }
        // The text to change, copied first when others share it.
        LargeString& Writable();
        std::string_view Line(std::size_t i) const
        {
            if (spread)
                return {text->data() + spans[i].offset, spans[i].length};
            const std::uint32_t start = StartOf(i);
            return {text->data() + start, ends[i] - start};
        }
        void Spread();
        // Calls onLine(line) for every line in order.
        template <typename OnLine>
        void ForEach(OnLine onLine) const
        {
            if (spread) {
                for (const Span& span : spans)
                    onLine(std::string_view(text->data() + span.offset, span.length));
                return;
            }
            std::uint32_t start = 0;
            for (const std::uint32_t end : ends) {
                onLine(std::string_view(text->data() + start, end - start));
                start = end + gap;
            }
        }
    };
    // The segment holding line index (which must exist) and the line's place in it.
    std::pair<const Segment*, std::size_t> Locate(std::int32_t index) const;
    Segment& SegmentAt(const Segment* found)
    {
        return segments_[static_cast<std::size_t>(found - segments_.data())];
    }
    void Renumber();
    static Span SpanAt(std::size_t offset, std::size_t length);

    static void EmptyKeepingRoom(Segment& segment);

    std::vector<Segment> segments_;  // never empty; Add writes to the last
    std::vector<Segment> spare_;     // emptied parts whose room ClearKeepingRoom kept
};
