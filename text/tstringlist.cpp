// TStringList: lines added, edited, located, joined and written out.
#include "text/tstringlist.h"

#include "text/files.h"
#include "text/line_block.h"
#include "text/line_reader.h"

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>

std::int32_t TStringList::Count() const
{
    const Segment& last = segments_.back();
    return static_cast<std::int32_t>(last.firstLine + last.Count());
}

LargeString& TStringList::Segment::Writable()
{
    if (text.use_count() > 1)
        text = std::make_shared<LargeString>(*text);
    return *text;
}

void TStringList::Segment::Spread()
{
    if (spread)
        return;
    spans.reserve(ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const std::uint32_t start = StartOf(i);
        spans.push_back({start, ends[i] - start});
    }
    LargeVector<std::uint32_t>().swap(ends);
    spread = true;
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
    while (line - segment->firstLine >= segment->Count())
        ++segment;
    return {&*segment, line - segment->firstLine};
}

std::string_view TStringList::operator[](std::int32_t index) const
{
    const auto [segment, at] = Locate(index);
    return segment->Line(at);
}

TStringList::Span TStringList::SpanAt(std::size_t offset, std::size_t length)
{
    if (length > UINT32_MAX)
        throw std::length_error("TStringList: a line longer than 4 GB");
    return {offset, static_cast<std::uint32_t>(length)};
}

// A packed segment's text stays below 4 GB, so its ends fit four bytes; a longer text
// goes on in a new segment.
void TStringList::Add(std::string_view line)
{
    if (line.size() > UINT32_MAX)
        throw std::length_error("TStringList: a line longer than 4 GB");
    if (!segments_.back().spread && segments_.back().text->size() + line.size() + segments_.back().gap > UINT32_MAX) {
        const auto first = static_cast<std::size_t>(Count());
        segments_.emplace_back().firstLine = first;
    }
    Segment& last = segments_.back();
    LargeString& text = last.Writable();
    if (last.spread)
        last.spans.push_back(SpanAt(text.size(), line.size()));
    text.append(line);
    if (!last.spread)
        last.ends.push_back(static_cast<std::uint32_t>(text.size()));
    if (last.HoldsFileBytes())
        text.append("\r\n");
}

void TStringList::Put(std::int32_t index, std::string_view line)
{
    const auto [found, at] = Locate(index);
    Segment& segment = SegmentAt(found);
    const std::string copy(line);  // line may point into the segment's text
    segment.Spread();
    LargeString& text = segment.Writable();
    segment.spans[at] = SpanAt(text.size(), copy.size());
    text.append(copy);
}

void TStringList::Delete(std::int32_t index)
{
    const auto [found, at] = Locate(index);
    Segment& segment = SegmentAt(found);
    if (!segment.spread && at + 1 == segment.ends.size()) {
        // The last line of a packed segment is its text's end.
        segment.ends.pop_back();
        segment.Writable().resize(segment.ends.empty() ? 0 : segment.ends.back() + segment.gap);
    } else {
        segment.Spread();
        segment.spans.erase(segment.spans.begin() + static_cast<std::ptrdiff_t>(at));
    }
    Renumber();
}

void TStringList::Renumber()
{
    std::size_t first = 0;
    for (Segment& segment : segments_) {
        segment.firstLine = first;
        first += segment.Count();
    }
}

void TStringList::Clear()
{
    std::vector<Segment>(1).swap(segments_);
    FreeSpareRoom();
}

// Text others share is theirs: the segment takes none of its room.
void TStringList::EmptyKeepingRoom(Segment& segment)
{
    if (segment.text.use_count() > 1)
        segment.text = std::make_shared<LargeString>();
    segment.text->clear();
    segment.ends.clear();
    segment.spans.clear();
    segment.spread = false;
    segment.gap = 0;
    segment.firstLine = 0;
}

void TStringList::ClearKeepingRoom()
{
    for (std::size_t i = 1; i < segments_.size(); ++i) {
        if (segments_[i].text.use_count() > 1)
            continue;
        EmptyKeepingRoom(segments_[i]);
        spare_.push_back(std::move(segments_[i]));
    }
    segments_.resize(1);
    EmptyKeepingRoom(segments_.front());
}

TStringList TStringList::SpareRoom()
{
    TStringList list;
    if (!spare_.empty()) {
        list.segments_.front() = std::move(spare_.back());
        spare_.pop_back();
    }
    return list;
}

void TStringList::FreeSpareRoom()
{
    std::vector<Segment>().swap(spare_);
}

void TStringList::Reserve(std::size_t lines, std::size_t bytes)
{
    Segment& last = segments_.back();
    if (last.spread)
        last.spans.reserve(last.spans.size() + lines);
    else
        last.ends.reserve(last.ends.size() + lines);
    LargeString& text = last.Writable();
    text.reserve(text.size() + bytes);
}

namespace {

// Where a text is cut into parts read on threads of their own: after an LF, so a part
// never ends between the CR and the LF of a line end; no cut where no LF follows.
std::vector<std::size_t> CutsOf(std::string_view text, std::size_t parts)
{
    std::vector<std::size_t> cuts = {0};
    for (std::size_t k = 1; k < parts; ++k) {
        const std::size_t from = std::max(cuts.back(), text.size() / parts * k);
        const std::size_t lf = text.find('\n', from);
        if (lf == std::string_view::npos)
            break;
        if (lf + 1 < text.size())
            cuts.push_back(lf + 1);
    }
    cuts.push_back(text.size());
    return cuts;
}

}  // namespace

void TStringList::AdoptBuffer(LargeString bytes, std::size_t mostParts, const PartsRunner& run)
{
    const auto text = std::make_shared<LargeString>(std::move(bytes));
    // A part from 1 MB a part: fewer bytes are read faster than a thread starts.
    constexpr std::size_t MinPartBytes = std::size_t{1} << 20;
    const std::vector<std::size_t> cuts =
        CutsOf(*text, run ? std::clamp<std::size_t>(text->size() / MinPartBytes, 1, mostParts) : 1);
    std::vector<Segment> parts(cuts.size() - 1);
    std::vector<char> endedByZero(parts.size(), 0);
    const auto read = [&](std::size_t k) {
        Segment& part = parts[k];
        part.spread = true;  // a file's lines lie apart, between their line ends
        part.text = text;
        // Room for lines of 32 bytes and more, which postings files nearly always have:
        // counting the lines first would cost another pass, and room not written costs
        // address space only.
        part.spans.reserve((cuts[k + 1] - cuts[k]) / 32 + 16);
        const char* base = text->data();
        endedByZero[k] =
            !ForEachLine(std::string_view(*text).substr(cuts[k], cuts[k + 1] - cuts[k]), [&](std::string_view line) {
                part.spans.push_back(SpanAt(static_cast<std::size_t>(line.data() - base), line.size()));
            });
    };
    if (parts.size() > 1)
        run(parts.size(), read);
    else
        read(0);
    // A zero byte ends the text: the parts after the one it stands in hold no lines.
    const auto zero = std::find(endedByZero.begin(), endedByZero.end(), 1);
    parts.erase(parts.begin() +
                    std::min<std::ptrdiff_t>(zero - endedByZero.begin() + 1, static_cast<std::ptrdiff_t>(parts.size())),
                parts.end());
    segments_ = std::move(parts);
    Renumber();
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
        segment.ForEach([&](std::string_view line) {
            result.append(line);
            result.append("\r\n");
        });
    return result;
}

void TStringList::AddLines(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\r'), text.size());
        Add(text.substr(0, end));
        text.remove_prefix(std::min(end + 2, text.size()));
    }
}

void TStringList::AddBlock(const LineBlock& block)
{
    const std::string_view bytes = block.Bytes();
    if (bytes.empty())
        return;
    if (!block.KeepsLineEnds() || bytes.size() > UINT32_MAX) {  // ends of four bytes do not reach past 4 GB
        AddLines(bytes);
        return;
    }
    const std::span<const std::size_t> ends = block.LineEnds();
    const Segment& room = segments_.front();
    const bool intoRoom = Count() == 0 && segments_.size() == 1 && room.text.use_count() == 1 &&
                          room.text->capacity() >= bytes.size() && room.ends.capacity() >= ends.size();
    if (!intoRoom) {
        if (Count() == 0)
            segments_.clear();
        // An eighth to spare, so the room fits the next block of about this size as well.
        Segment& added = segments_.emplace_back();
        added.text->reserve(bytes.size() + bytes.size() / 8);
        added.ends.reserve(ends.size() + ends.size() / 8);
    }
    Segment& added = segments_.back();
    added.spread = false;
    added.spans.clear();
    added.gap = 2;
    added.text->assign(bytes);
    added.ends.assign(ends.begin(), ends.end());
    Renumber();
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
    for (const Segment& segment : segments_) {
        if (encode == nullptr && segment.HoldsFileBytes()) {
            writer.Write(*segment.text);
            continue;
        }
        segment.ForEach([&](std::string_view line) {
            if (encode != nullptr)
                writer.WriteLine(encode(line));
            else
                writer.WriteLine(line);
        });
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

std::shared_ptr<const LargeString> TStringList::SharedText(std::int32_t index) const
{
    return Locate(index).first->text;
}

std::size_t TStringList::TextBytes() const
{
    std::size_t bytes = 0;
    for (const Segment& segment : segments_) {
        if (!segment.spread) {
            bytes += segment.ends.empty() ? 0 : segment.ends.back() - segment.gap * (segment.ends.size() - 1);
            continue;
        }
        for (const Span& span : segment.spans)
            bytes += span.length;
    }
    return bytes;
}
