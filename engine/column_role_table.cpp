// The roles an export needs, checked in the order a missing one is reported.
#include "engine/column_role_table.h"

std::optional<ColumnRole> FirstMissingRole(const TALLOXRec& Converter)
{
    for (const ColumnRole role : kRequiredRoles)
        if (Converter.*RoleEntry(role).Column == NoColumn)
            return role;
    return std::nullopt;
}
