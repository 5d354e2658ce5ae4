// The roles a heading line names: "Konto", "Dato", "Beløb", "Debet" and the like, in
// Danish and English, as other bookkeeping systems head their exported columns.
#pragma once

#include "engine/column_role_table.h"
#include "engine/string_grid.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A heading cell as it is compared: without double quotes, blanks at the ends and one
// trailing "." or ":", runs of blanks as one, A-Z and ÆØÅ in lower case.
std::string HeadingKey(std::string_view Cell);

// The role a heading cell names; none for a heading such as "Saldo" or "Moms".
std::optional<ColumnRole> RoleNamedBy(std::string_view Cell);

// The column each role's heading stands in, NoColumn where none names it: the leftmost
// cell wins when two name the same role.
struct NamedColumns {
    std::array<std::int32_t, kColumnRoles.size()> Columns;

    std::int32_t operator[](ColumnRole Role) const { return Columns[static_cast<std::size_t>(Role)]; }
    bool Any() const;
    // True when some role's heading stands in Col.
    bool Names(std::int32_t Col) const;
};

// The roles grid row 1's cells name, columns 0 to LastColumn.
NamedColumns ColumnsNamedInRow1(const TStringGrid& Grid, std::int32_t LastColumn);
