/*
 * Checks how a heading cell is matched to a column role. HeadingKey brings the cell to a plain
 * form, and RoleNamedBy gives the role for a cell or nothing, so a heading counts only when the
 * whole cell is a known name.
 */
#include "engine/heading_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct HeadingCase {
    std::string name;
    std::string cell;
    std::optional<ColumnRole> role;
};

TEST(HeadingNames, CellsNameRolesAsLedgersHeadThem)
{
    // BEL\xD8 and B are separate literals because B is a hexadecimal digit and would be taken into
    // the escape.
    const std::vector<HeadingCase> cases = {
        {"Danish with a full stop", "Konto nr.", ColumnRole::Account},
        {"upper case with \xD8",
         "BEL\xD8"
         "B",
         ColumnRole::Amount},
        {"a colon and blanks at the ends", "  Bilags nr: ", ColumnRole::Voucher},
        {"runs of blanks as one", "Account   No.", ColumnRole::Account},
        {"in double quotes", "\"Dato\"", ColumnRole::Date},
        {"\xF8 in a longer name", "Bogf\xF8ringsdato", ColumnRole::Date},
        {"the account's name", "Kontonavn", ColumnRole::AccountName},
        {"English text", "Description", ColumnRole::Text},
        {"debit", "Debet", ColumnRole::Debit},
        {"credit", "Credit", ColumnRole::Credit},
        {"a running balance names nothing", "Saldo", std::nullopt},
        {"VAT names nothing", "Moms", std::nullopt},
        {"currency names nothing", "Valuta", std::nullopt},
        {"a name inside a longer text is no heading", "Konto for husleje", std::nullopt},
        {"two full stops are one too many", "Konto nr..", std::nullopt},
        {"an empty cell", "", std::nullopt},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoleNamedBy(c.cell), c.role);
    }
}

TEST(HeadingNames, KeyFoldsOnlyAsciiAndDanishCapitals)
{
    EXPECT_EQ(HeadingKey(" \"Konto  Nr.\" "), "konto nr");
    // The single-byte capitals \xC6, \xD8 and \xC5 each become the small letter 0x20 higher; \xC9,
    // an accented E, is not Danish and stays.
    EXPECT_EQ(HeadingKey("\xC6\xD8\xC5\xC9"), "\xE6\xF8\xE5\xC9");
}

}  // namespace
