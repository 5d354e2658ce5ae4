#include "text/tstringlist.h"

#include "text/files.h"
#include "text/line_reader.h"

#include <algorithm>
#include <stdexcept>

std::int32_t TStringList::Count() const
{
    const Segment& last = segments_.back();
    return static_cast<std::int32_t>(last.firstLine + last.spans.size());
}

std::pair<const TStringList::Segment*, std::size_t> TStringList::Locate(std::int32_t index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("TStringList: list index out of bounds");
    const auto line = static_cast<std::size_t>(index);
    auto segment = segments_.begin();
    if (segments_.size() > 1)
        segment = std::prev(std::upper_bound(segments_.begin(), segments_.end(), line,
                                             [](std::size_t at, const Segment& s) { return at < s.firstLine; }));
    // Empty segments share their firstLine with the next; step past them.
    while (line - segment->firstLine >= segment->spans.size())
        ++segment;
    return {&*segment, line - segment->firstLine};
}

std::string_view TStringList::operator[](std::int32_t index) const
{
    const auto [segment, at] = Locate(index);
    return segment->View(segment->spans[at]);
}

TStringList::Span TStringList::SpanAt(std::size_t offset, std::size_t length)
{
    if (length > UINT32_MAX)
        throw std::length_error("TStringList: a line longer than 4 GB");
    return {offset, static_cast<std::uint32_t>(length)};
}

void TStringList::Add(std::string_view line)
{
    Segment& last = segments_.back();
    last.spans.push_back(SpanAt(last.text.size(), line.size()));
    last.text.append(line);
}

void TStringList::Put(std::int32_t index, std::string_view line)
{
    const auto [found, at] = Locate(index);
    Segment& segment = segments_[static_cast<std::size_t>(found - segments_.data())];
    const std::string copy(line);  // line may point into the segment's text
    segment.spans[at] = SpanAt(segment.text.size(), copy.size());
    segment.text.append(copy);
}

void TStringList::Delete(std::int32_t index)
{
    const auto [found, at] = Locate(index);
    Segment& segment = segments_[static_cast<std::size_t>(found - segments_.data())];
    segment.spans.erase(segment.spans.begin() + static_cast<std::ptrdiff_t>(at));
    Renumber();
}

void TStringList::Renumber()
{
    std::size_t first = 0;
    for (Segment& segment : segments_) {
        segment.firstLine = first;
        first += segment.spans.size();
    }
}

void TStringList::Clear()
{
    std::vector<Segment>(1).swap(segments_);
}

void TStringList::Reserve(std::size_t lines, std::size_t bytes)
{
    Segment& last = segments_.back();
    last.spans.reserve(last.spans.size() + lines);
    last.text.reserve(last.text.size() + bytes);
}

void TStringList::AdoptBuffer(LargeString bytes)
{
    segments_.resize(1);
    Segment& only = segments_.front();
    only.spans.clear();
    only.text = std::move(bytes);
    only.spans.reserve(static_cast<std::size_t>(std::count(only.text.begin(), only.text.end(), '\n')) + 1);
    const char* base = only.text.data();
    ForEachLine(only.text, [&](std::string_view line) {
        only.spans.push_back(SpanAt(static_cast<std::size_t>(line.data() - base), line.size()));
    });
}

void TStringList::SetText(std::string_view text)
{
    AdoptBuffer(LargeString(text));
}

std::string TStringList::Text() const
{
    std::string result;
    result.reserve(TextBytes() + 2 * static_cast<std::size_t>(Count()));
    for (const Segment& segment : segments_)
        for (const Span& span : segment.spans) {
            result.append(segment.View(span));
            result.append("\r\n");
        }
    return result;
}

void TStringList::LoadFromFile(const std::string& fileName)
{
    AdoptBuffer(ReadWholeFile(fileName));
}

void TStringList::SaveToFile(const std::string& fileName, LineEncoder encode) const
{
    FileWriter writer(fileName);
    WriteTo(writer, encode);
    writer.Close();
}

void TStringList::WriteTo(FileWriter& writer, LineEncoder encode) const
{
    for (const Segment& segment : segments_)
        for (const Span& span : segment.spans) {
            writer.Write(encode != nullptr ? encode(segment.View(span)) : segment.View(span));
            writer.Write("\r\n");
        }
}

void TStringList::AppendList(TStringList&& other)
{
    if (other.Count() == 0)
        return;
    if (Count() == 0)
        segments_.clear();
    for (Segment& segment : other.segments_)
        segments_.push_back(std::move(segment));
    Renumber();
    other.Clear();
}

std::size_t TStringList::TextBytes() const
{
    std::size_t bytes = 0;
    for (const Segment& segment : segments_)
        for (const Span& span : segment.spans)
            bytes += span.length;
    return bytes;
}
