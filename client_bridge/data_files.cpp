// Reading the client's UTF-16 data files and rewriting them as reshaped 8-bit text.
#include "client_bridge/data_files.h"

#include "client_bridge/balance_line_reshaping.h"
#include "text/ascii.h"
#include "text/codepage.h"
#include "text/files.h"
#include "text/tstring.h"
#include "text/tstringlist.h"

#include <cstdint>

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

std::string ReadUnicodeTextFile(const std::string& path, const ConvertUtf16& toCodePage)
{
    const LargeString bytes = ReadWholeFile(path);
    return toCodePage(Utf16LeUnitsWithoutBom({bytes.data(), bytes.size()}));
}

void SaveText(const std::string& path, std::string text)
{
    TString whole;
    whole.Value = std::move(text);
    whole.SaveToFile(path);
}

// The client encloses its fields in double quotes, which are no part of the company's number or name.
std::string WithoutEnclosingQuotes(const std::string& field)
{
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        return field.substr(1, field.size() - 2);
    return field;
}

using LineReshaper = std::string (*)(const std::string& line);

// The pre-cleaned text is saved before the lines are reshaped, so a line that fails
// leaves the file in 8-bit text.
void ReshapeLinesOfFile(const std::string& path, const ConvertUtf16& toCodePage, LineReshaper reshape)
{
    SaveText(path, PreClean(ReadUnicodeTextFile(path, toCodePage)));
    TStringList lines;
    lines.LoadFromFile(path);
    for (std::int32_t i = 0; i < lines.Count(); ++i)
        lines.Put(i, reshape(std::string(lines[i])));
    lines.SaveToFile(path);
}

}  // namespace

std::u16string Utf16LeUnitsWithoutBom(std::string_view bytes)
{
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto low = static_cast<unsigned char>(bytes[2 * i]);
        const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(low | (high << 8));
    }
    if (!units.empty() && units.front() == kByteOrderMark)
        units.erase(0, 1);
    return units;
}

std::string DecodeUnicodeFile(std::string_view bytes)
{
    return Utf16ToWindows1252(Utf16LeUnitsWithoutBom(bytes));
}

void ReshapeBalanceFile(const std::string& path, const ConvertUtf16& toCodePage)
{
    ReshapeLinesOfFile(path, toCodePage, ReshapeBalanceLine);
}

void ReshapeOpeningBalanceFile(const std::string& path, const ConvertUtf16& toCodePage)
{
    ReshapeLinesOfFile(path, toCodePage, ReshapeOpeningBalanceLine);
}

std::optional<CompanyFields> ReshapeCompanyFile(const std::string& path, const ConvertUtf16& toCodePage)
{
    TString whole;
    whole.Value = ReadUnicodeTextFile(path, toCodePage);
    whole.SaveToFile(path);
    if (whole.CountFields(";") <= 3)
        return std::nullopt;
    return CompanyFields{WithoutEnclosingQuotes(whole.GetField(1, ";")),
                         WithoutEnclosingQuotes(whole.GetField(2, ";"))};
}

void ReshapePostingsFile(const std::string& path, const ConvertUtf16& toCodePage)
{
    TStringList lines;
    lines.SetText(ReadUnicodeTextFile(path, toCodePage));
    // One pass keeps the same lines as deleting the blank ones from the last down to the
    // second, without moving the rest of a large file once per deleted line.
    std::int32_t index = 0;
    lines.KeepIf([&index](std::string_view line) { return index++ == 0 || !TrimBlanksAndControls(line).empty(); });
    lines.SaveToFile(path);
}
