#pragma once

#include <string>
#include <string_view>

// A text in SIE double quotes: an inner double quote becomes \" and each control
// character (below 32, and 127) one blank. Plain texts come out as "text".
std::string QuotedSieText(std::string_view text);
// QuotedSieText appended to line, so a line can be built in one reused buffer.
void AppendQuotedSieText(std::string& line, std::string_view text);

// How the SIE lines are encoded when saved.
enum class SieCharset {
    Windows1252,  // as held, the bytes the portal reads
    Pc8,          // code page 437, as the #FORMAT line declares
};
