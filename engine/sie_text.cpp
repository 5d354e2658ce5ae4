// Quoting texts for SIE records.
#include "engine/sie_text.h"

namespace {

// Appends what put writes, in room for room bytes.
template <typename Put>
void AppendPut(std::string& line, std::size_t room, Put put)
{
    // Kept as an index because growing line may move its buffer. The last resize cuts line back to
    // where put stopped, so put must write no more than room bytes.
    const std::size_t size = line.size();
    line.resize(size + room);
    char* const start = line.data();
    line.resize(static_cast<std::size_t>(put(start + size) - start));
}

}  // namespace

char* PutEscapedSieText(char* out, std::string_view text)
{
    *out++ = '"';
    for (char c : text) {
        // A quote takes two bytes: a"b goes out as "a\"b", six bytes from three, within the eight
        // QuotedRoom allows.
        if (c == '"') {
            *out++ = '\\';
            *out++ = '"';
        } else {
            *out++ = IsSieControlChar(c) ? ' ' : c;
        }
    }
    *out++ = '"';
    return out;
}

void AppendQuotedSieText(std::string& line, std::string_view text)
{
    AppendPut(line, QuotedRoom(text), [text](char* out) { return PutQuotedSieText(out, text); });
}

std::string QuotedSieText(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    AppendQuotedSieText(quoted, text);
    return quoted;
}

void AppendCheckedSieField(std::string& line, std::string_view field)
{
    AppendPut(line, QuotedRoom(field), [field](char* out) { return PutCheckedSieField(out, field); });
}

// Blanks at either end leave a field bare, as they merge with the separators around it. In "1000
// 0" the blank sets blankAfterContent and the 0 after it asks for quotes; a field of blanks alone
// never sets content, so it is quoted too.
char* PutCheckedSieField(char* out, std::string_view field)
{
    bool content = false;
    bool blankAfterContent = false;
    bool quote = false;
    for (char c : field) {
        if (c == ' ') {
            blankAfterContent = content;
            continue;
        }
        if (IsSieControlChar(c) || c == '"' || blankAfterContent) {
            quote = true;
            break;
        }
        content = true;
    }
    return content && !quote ? PutBytes(out, field) : PutQuotedSieText(out, field);
}
