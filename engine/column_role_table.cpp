// The roles an export needs, and the role chooser's items.
#include "engine/column_role_table.h"

// Maps role chooser items to roles and captions, and tests whether a converter's columns cover
// what an export needs, all by the numbering of the ColumnRole table.
std::optional<ColumnRole> RoleOfChooserItem(int Item)
{
    // The blank item takes a place of its own, so items run from 0 to 9 for nine roles and 9
    // itself is valid.
    if (Item < 0 || Item == kBlankChooserItem || Item > static_cast<int>(kColumnRoles.size()))
        return std::nullopt;
    // Items past the blank one stand one above their role: item 7 gives role 6, Debit.
    return static_cast<ColumnRole>(Item < kBlankChooserItem ? Item : Item - 1);
}

std::array<const char*, kColumnRoles.size() + 1> ChooserCaptions()
{
    std::array<const char*, kColumnRoles.size() + 1> captions{};
    captions[kBlankChooserItem] = "";
    for (const ColumnRoleEntry& role : kColumnRoles)
        captions[static_cast<std::size_t>(ChooserItemOf(role.Role))] = role.Caption;
    return captions;
}

bool HasDebitOrCredit(const TALLOXRec& Converter)
{
    return Converter.DebitCol != NoColumn || Converter.CreditCol != NoColumn;
}

bool HasAmountColumns(const TALLOXRec& Converter)
{
    return Converter.AmountCol != NoColumn || HasDebitOrCredit(Converter);
}

std::optional<ColumnRole> FirstMissingRole(const TALLOXRec& Converter)
{
    for (const ColumnRole role : kRequiredRoles) {
        const bool missing =
            role == ColumnRole::Amount ? !HasAmountColumns(Converter) : Converter.*RoleEntry(role).Column == NoColumn;
        if (missing)
            return role;
    }
    return std::nullopt;
}
