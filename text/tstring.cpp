// TString's operations: finding, deleting, fields and numbers.
#include "text/tstring.h"

#include "text/ascii.h"
#include "text/files.h"
#include "text/line_reader.h"

#include <algorithm>

// Searches, edits, splits and stores the text in Value. Find goes through FindFrom, which turns
// 1-based positions into 0-based ones and back, leaving 0 free to mean not found. The editing
// methods change Value itself and return a copy, while the field methods work on a copy with the
// delimiter appended. Loading and saving pass through WithCrLfLines, so a zero byte cuts off what
// follows it.
std::int32_t FindFrom(std::string_view text, std::string_view pattern, std::int32_t offset)
{
    if (offset < 1)
        offset = 1;
    if (pattern.empty() || text.empty())
        return 0;
    const auto start = static_cast<std::size_t>(offset - 1);
    // The start is checked first, as the unsigned subtraction would wrap for a start past the end.
    if (start >= text.size() || text.size() - start < pattern.size())
        return 0;
    const auto at = text.find(pattern, start);
    return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at + 1);
}

std::string TString::Delete(std::int32_t Index, std::int32_t Count)
{
    // A Count past the end stops there: on "abcdef", Index 5 and Count 10 leave "abcd".
    if (Index >= 1 && Index <= Length() && Count > 0)
        Value.erase(static_cast<std::size_t>(Index - 1), static_cast<std::size_t>(Count));
    return Value;
}

std::int32_t TString::Find(std::string_view SubText, bool CaseSensitive, std::int32_t Offset) const
{
    if (CaseSensitive)
        return FindFrom(Value, SubText, Offset);
    return FindFrom(UpperAscii(Value), UpperAscii(SubText), Offset);
}

bool TString::Contains(std::string_view SubText) const
{
    // An empty SubText counts as absent, though std::string::find would report it at 0.
    if (Value.empty() || SubText.empty() || SubText.size() > Value.size())
        return false;
    return Value.find(SubText) != std::string::npos;
}

bool TString::IsNumeric(std::string_view Text)
{
    if (!Text.empty())
        Value = Text;
    if (Value.empty())
        return false;
    // A lone sign must fail here: the all_of below accepts an empty rest.
    if (Value.size() == 1)
        return IsDigit(Value[0]);
    const char first = Value[0];
    if (first != '+' && first != '-' && !IsDigit(first))
        return false;
    return std::all_of(Value.begin() + 1, Value.end(), [](char c) { return IsDigit(c) || c == ',' || c == '.'; });
}

std::string TString::RemoveChar(char Ch)
{
    Value.erase(std::remove(Value.begin(), Value.end(), Ch), Value.end());
    return Value;
}

std::string TString::ReplaceChar(char FromCh, char ToCh)
{
    std::replace(Value.begin(), Value.end(), FromCh, ToCh);
    return Value;
}

std::string TString::GetField(std::int32_t Index, std::string_view Delimiter) const
{
    if (Delimiter.empty())
        return {};
    const std::string delimiter = UpperAscii(Delimiter);
    // The added delimiter closes the last field: "a;b" becomes "a;b;", Index 2 drops "a;" and
    // returns "b", Index 3 finds nothing left and returns an empty string.
    std::string work = Value + delimiter;
    for (std::int32_t i = 1; i < Index && !work.empty(); ++i) {
        const auto at = UpperAscii(work).find(delimiter);
        work = at == std::string::npos ? std::string() : work.substr(at + delimiter.size());
    }
    const auto end = UpperAscii(work).find(delimiter);
    return end == std::string::npos ? std::string() : work.substr(0, end);
}

// Runs of spaces count as one delimiter, but the appended last space never merges.
static void CollapseSpaceRuns(std::string& work)
{
    if (work.size() < 2)
        return;
    std::size_t i = 1;  // 0-based index of the examined character (position 2)
    do {
        // After an erase i stays put, so the next space of a longer run is tested too.
        if (work[i - 1] == ' ' && work[i] == ' ')
            work.erase(i, 1);
        else
            ++i;
    } while (i + 1 < work.size());
}

std::int32_t TString::CountFields(std::string_view Delimiter) const
{
    if (Delimiter.empty())
        return 0;
    // With the delimiter appended, an empty Value counts as one field.
    std::string work = Value + std::string(Delimiter);
    if (Delimiter == " ")
        CollapseSpaceRuns(work);
    std::int32_t count = 0;
    std::size_t from = 0;
    std::size_t at;
    while ((at = work.find(Delimiter, from)) != std::string::npos) {
        ++count;
        from = at + 1;
    }
    return count;
}

void TString::LoadFromFile(const std::string& FileName, bool Append)
{
    std::string joined = WithCrLfLines(ReadWholeFile(FileName));
    // Nothing is put between the two: a Value without a final line end runs into the first loaded
    // line.
    if (Append)
        Value += joined;
    else
        Value = std::move(joined);
}

void TString::SaveToFile(const std::string& FileName) const
{
    WriteWholeFile(FileName, WithCrLfLines(Value));
}

void TString::WriteTo(FileWriter& Writer) const
{
    Writer.Write(WithCrLfLines(Value));
}
