#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// A text in SIE double quotes: an inner double quote becomes \" and each control
// character (below 32, and 127) one blank. Plain texts come out as "text".
std::string QuotedSieText(std::string_view text);
// QuotedSieText appended to line, so a line can be built in one reused buffer.
void AppendQuotedSieText(std::string& line, std::string_view text);

// A field of a record appended to line as it is, or in double quotes when it holds
// nothing but blanks: SIE readers take any run of blanks and TABs for one separator, so
// an empty field left bare would vanish and the fields after it would move up one.
// Inline, as the voucher writer appends four fields a posting.
inline void AppendSieField(std::string& line, std::string_view field)
{
    if (!std::all_of(field.begin(), field.end(), [](char c) { return c == ' '; })) {
        line.append(field);
        return;
    }
    line += '"';
    line.append(field);  // blanks need no escaping
    line += '"';
}

// A character no SIE field may hold: below 32 (TAB, line ends), and 127.
inline bool IsSieControlChar(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
}

// How the SIE lines are encoded when saved.
enum class SieCharset {
    Windows1252,  // as held, the bytes the portal reads
    Pc8,          // code page 437, as the #FORMAT line declares
};
