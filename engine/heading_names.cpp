// Reading a heading line's cells as role names.
#include "engine/heading_names.h"

#include "text/ascii.h"

#include <algorithm>

namespace {

// Key is matched whole and byte for byte against what HeadingKey returns, so a key with a capital,
// a double quote or a closing "." or ":" could never match. A hex escape takes in every hex digit
// after it, so a letter a to f following one must start a new literal, as the "b" after "bel\xF8"
// does.
struct HeadingName {
    std::string_view Key;
    ColumnRole Role;
};

// Keys as HeadingKey makes them, Windows-1252 ("\xF8" is ø).
constexpr HeadingName kHeadingNames[] = {
    {"konto", ColumnRole::Account},
    {"kontonr", ColumnRole::Account},
    {"konto nr", ColumnRole::Account},
    {"kontonummer", ColumnRole::Account},
    {"account", ColumnRole::Account},
    {"account no", ColumnRole::Account},
    {"account number", ColumnRole::Account},
    {"kontonavn", ColumnRole::AccountName},
    {"navn", ColumnRole::AccountName},
    {"konto navn", ColumnRole::AccountName},
    {"account name", ColumnRole::AccountName},
    {"name", ColumnRole::AccountName},
    {"dato", ColumnRole::Date},
    {"bogf\xF8ringsdato", ColumnRole::Date},
    {"posteringsdato", ColumnRole::Date},
    {"bilagsdato", ColumnRole::Date},
    {"date", ColumnRole::Date},
    {"posting date", ColumnRole::Date},
    {"tekst", ColumnRole::Text},
    {"posteringstekst", ColumnRole::Text},
    {"beskrivelse", ColumnRole::Text},
    {"text", ColumnRole::Text},
    {"description", ColumnRole::Text},
    {"bel\xF8"
     "b",
     ColumnRole::Amount},
    {"amount", ColumnRole::Amount},
    {"bilag", ColumnRole::Voucher},
    {"bilagsnr", ColumnRole::Voucher},
    {"bilags nr", ColumnRole::Voucher},
    {"bilagsnummer", ColumnRole::Voucher},
    {"voucher", ColumnRole::Voucher},
    {"voucher no", ColumnRole::Voucher},
    {"debet", ColumnRole::Debit},
    {"debit", ColumnRole::Debit},
    {"kredit", ColumnRole::Credit},
    {"credit", ColumnRole::Credit},
    {"modkonto", ColumnRole::Contra},
    {"mod konto", ColumnRole::Contra},
    {"contra account", ColumnRole::Contra},
    {"offset account", ColumnRole::Contra},
};

// A-Z, and Æ, Ø, Å (0xC6, 0xD8, 0xC5 in Windows-1252), to lower case.
char LowerHeadingLetter(char c)
{
    // Where char is signed, c would be negative for the Danish letters and never equal 0xC6, so
    // the byte is compared unsigned.
    const auto byte = static_cast<unsigned char>(c);
    // Upper and lower case lie 0x20 apart for both groups: "K" 0x4B becomes 0x6B, Ø 0xD8 becomes
    // 0xF8.
    if ((c >= 'A' && c <= 'Z') || byte == 0xC6 || byte == 0xD8 || byte == 0xC5)
        return static_cast<char>(byte + 0x20);
    return c;
}

}  // namespace

std::string HeadingKey(std::string_view Cell)
{
    std::string text(Cell);
    // Quotes go first, wherever they stand, so blanks just inside them are at the ends when the
    // trimming comes.
    std::erase(text, '"');
    std::string_view trimmed = TrimBlanks(text);
    // Trimmed again after the mark, since "Konto :" would otherwise keep the blank before the
    // colon.
    if (!trimmed.empty() && (trimmed.back() == '.' || trimmed.back() == ':'))
        trimmed = TrimBlanks(trimmed.substr(0, trimmed.size() - 1));
    std::string key;
    key.reserve(trimmed.size());
    for (char c : trimmed) {
        if (c == ' ' && !key.empty() && key.back() == ' ')
            continue;
        key += LowerHeadingLetter(c);
    }
    return key;
}

// The length limit counts the raw cell, quotes and blanks included, before any key is built.
std::optional<ColumnRole> RoleNamedBy(std::string_view Cell)
{
    // No heading is longer; a long cell is a text, not a heading.
    if (Cell.size() > 40)
        return std::nullopt;
    const std::string key = HeadingKey(Cell);
    for (const HeadingName& name : kHeadingNames)
        if (name.Key == key)
            return name.Role;
    return std::nullopt;
}

bool NamedColumns::Any() const
{
    return std::any_of(Columns.begin(), Columns.end(), [](std::int32_t col) { return col != NoColumn; });
}

bool NamedColumns::Names(std::int32_t Col) const
{
    // Roles without a heading hold NoColumn, so without the first test asking for NoColumn would
    // find one of them.
    return Col != NoColumn && std::find(Columns.begin(), Columns.end(), Col) != Columns.end();
}

NamedColumns ColumnsNamedInRow1(const TStringGrid& Grid, std::int32_t LastColumn)
{
    NamedColumns named;
    // Columns has no initial value of its own, and 0 would be a real column.
    named.Columns.fill(NoColumn);
    for (std::int32_t col = 0; col <= LastColumn; ++col) {
        const std::optional<ColumnRole> role = RoleNamedBy(Grid.CellView(col, 1));
        // With "Konto" in column 0 and "Kontonr" in column 3, Account is already 0 at column 3 and
        // stays so.
        if (role && named[*role] == NoColumn)
            named.Columns[static_cast<std::size_t>(*role)] = col;
    }
    return named;
}
