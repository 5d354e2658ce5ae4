// Quoting texts for SIE records.
#include "engine/sie_text.h"

#include <algorithm>

namespace {

bool NeedsEscaping(char c)
{
    return c == '"' || IsSieControlChar(c);
}

}  // namespace

void AppendQuotedSieText(std::string& line, std::string_view text)
{
    line += '"';
    if (std::none_of(text.begin(), text.end(), NeedsEscaping)) {
        line.append(text);
        line += '"';
        return;
    }
    for (char c : text) {
        if (c == '"')
            line += "\\\"";
        else if (IsSieControlChar(c))
            line += ' ';
        else
            line += c;
    }
    line += '"';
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
    if (content && !quote)
        line.append(field);
    else
        AppendQuotedSieText(line, field);
}
