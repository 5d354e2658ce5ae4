#include "text/tstringlist.h"

#include "text/files.h"
#include "text/line_reader.h"

#include <algorithm>
#include <stdexcept>

std::string_view TStringList::operator[](std::int32_t index) const
{
    return View(spans_.at(static_cast<std::size_t>(index)));
}

void TStringList::Add(std::string_view line)
{
    spans_.push_back({buffer_.size(), line.size()});
    buffer_.append(line);
}

void TStringList::Put(std::int32_t index, std::string_view line)
{
    Span& span = spans_.at(static_cast<std::size_t>(index));
    const std::string copy(line);  // line may point into buffer_
    span = {buffer_.size(), copy.size()};
    buffer_.append(copy);
}

void TStringList::Delete(std::int32_t index)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("TStringList::Delete: list index out of bounds");
    spans_.erase(spans_.begin() + index);
}

void TStringList::Clear()
{
    LargeString().swap(buffer_);
    std::vector<LargeString>().swap(joined_);
    LargeVector<Span>().swap(spans_);
}

void TStringList::Reserve(std::size_t lines, std::size_t bytes)
{
    spans_.reserve(spans_.size() + lines);
    buffer_.reserve(buffer_.size() + bytes);
}

void TStringList::AdoptBuffer(LargeString bytes)
{
    spans_.clear();
    joined_.clear();
    buffer_ = std::move(bytes);
    spans_.reserve(static_cast<std::size_t>(std::count(buffer_.begin(), buffer_.end(), '\n')) + 1);
    const char* base = buffer_.data();
    ForEachLine(buffer_, [&](std::string_view line) {
        spans_.push_back({static_cast<std::size_t>(line.data() - base), line.size()});
    });
}

void TStringList::SetText(std::string_view text)
{
    AdoptBuffer(LargeString(text));
}

std::string TStringList::Text() const
{
    std::string result;
    result.reserve(TextBytes() + 2 * spans_.size());
    for (const Span& span : spans_) {
        result.append(View(span));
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
    for (const Span& span : spans_) {
        writer.Write(encode != nullptr ? encode(View(span)) : View(span));
        writer.Write("\r\n");
    }
}

void TStringList::AppendList(TStringList&& other)
{
    // Joined buffer k is numbered k + 1; other's own buffer comes first, then its joined ones.
    const std::uint64_t shift = joined_.size() + 1;
    if (shift + other.joined_.size() >= (std::uint64_t{1} << (64 - JoinedShift)))
        throw std::length_error("TStringList: too many joined lists");
    spans_.reserve(spans_.size() + other.spans_.size());
    for (Span span : other.spans_) {
        span.offset += shift << JoinedShift;
        spans_.push_back(span);
    }
    joined_.push_back(std::move(other.buffer_));
    for (LargeString& text : other.joined_)
        joined_.push_back(std::move(text));
    other.Clear();
}

std::size_t TStringList::TextBytes() const
{
    std::size_t bytes = 0;
    for (const Span& span : spans_)
        bytes += span.length;
    return bytes;
}
