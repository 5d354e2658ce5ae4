// Reading one value of an INI text.
#include "platform/os/ini_file.h"

#include "text/ascii.h"
#include "text/files.h"
#include "text/line_reader.h"

namespace os {
namespace {

// Looks up one value in INI text already in memory. ReadIniValue walks the lines, tracks whether
// it is inside the wanted section and keeps the first match, using the helpers to trim, to compare
// names regardless of ASCII case and to strip quotes.
std::string_view TrimSpacesAndTabs(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameName(std::string_view a, std::string_view b)
{
    return UpperAscii(a) == UpperAscii(b);
}

std::string_view Unquoted(std::string_view value)
{
    // The size test stops a single quote mark from counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

std::optional<std::string> ReadIniValue(std::string_view Content, std::string_view Section, std::string_view Name)
{
    // An empty Section matches from the start, so names above the first heading are found.
    bool inSection = Section.empty();
    std::optional<std::string> value;
    ForEachLine(Content, [&](std::string_view rawLine) {
        const std::string_view line = TrimSpacesAndTabs(rawLine);
        // Testing value here makes the first match win.
        if (value || line.empty() || line.front() == ';' || line.front() == '#') {
            return;
        }
        if (line.front() == '[' && line.back() == ']') {
            inSection = SameName(TrimSpacesAndTabs(line.substr(1, line.size() - 2)), Section);
            return;
        }
        // Splits at the first '=', so a=b=c gives "b=c".
        const auto equals = line.find('=');
        if (inSection && equals != std::string_view::npos &&
            SameName(TrimSpacesAndTabs(line.substr(0, equals)), Name)) {
            value = std::string(Unquoted(TrimSpacesAndTabs(line.substr(equals + 1))));
        }
    });
    return value;
}

}  // namespace os
