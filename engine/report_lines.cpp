// Finding a report's heading line and its total lines.
#include "engine/report_lines.h"

#include "engine/heading_names.h"
#include "text/ascii.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The title lines above a heading are few; a heading further down is no report's.
constexpr std::int32_t kHeadingSearchLines = 20;
constexpr std::size_t kRolesAHeadingNames = 3;

std::optional<char> SeparatorLine(std::string_view line)
{
    const std::string_view text = TrimBlanks(line);
    if (text.size() != 5 || UpperAscii(text.substr(0, 4)) != "SEP=")
        return std::nullopt;
    return text[4];
}

// The distinct roles the cells of line name when split at separator (quotes are no
// matter: a heading cell is compared without them).
std::size_t RolesNamed(std::string_view line, char separator)
{
    std::vector<ColumnRole> roles;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find(separator, start), line.size());
        if (const std::optional<ColumnRole> role = RoleNamedBy(line.substr(start, end - start));
            role && std::find(roles.begin(), roles.end(), *role) == roles.end())
            roles.push_back(*role);
        start = end + 1;
    }
    return roles.size();
}

bool IsHeadingLine(std::string_view line, std::optional<char> separator)
{
    const std::array<char, 4> candidates = {';', ',', ':', '\t'};
    if (separator)
        return RolesNamed(line, *separator) >= kRolesAHeadingNames;
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](char candidate) { return RolesNamed(line, candidate) >= kRolesAHeadingNames; });
}

// Asked of every posting's account, so most cells are turned down by their first letter.
bool IsTotalWord(std::string_view cell)
{
    const std::string_view text = TrimBlanks(cell);
    if (text.empty())
        return false;
    switch (text.front()) {
    case 'I':
    case 'i':
    case 'T':
    case 't':
    case 'S':
    case 's':
    case '"':
        break;
    default:
        return false;
    }
    const std::string key = HeadingKey(text);
    return key == "i alt" || key == "total" || key == "sum" || key == "saldo";
}

}  // namespace

ReportStart FindReportStart(const TStringList& Lines)
{
    ReportStart start;
    start.Separator = Lines.Count() > 0 ? SeparatorLine(Lines[0]) : std::nullopt;
    const std::int32_t first = start.Separator ? 1 : 0;
    start.LinesBefore = first;
    const std::int32_t last = std::min(Lines.Count(), first + kHeadingSearchLines);
    for (std::int32_t i = first; i < last; ++i) {
        if (IsHeadingLine(Lines[i], start.Separator)) {
            start.LinesBefore = i;
            break;
        }
    }
    return start;
}

bool IsTotalLineOfWords(std::string_view AccountCell, const GridRow& Cells, std::int32_t TextCol)
{
    if (!TrimBlanks(AccountCell).empty())
        return IsTotalWord(AccountCell);
    return IsTotalWord(Cells.Cell(0)) || IsTotalWord(Cells.Cell(TextCol));
}
