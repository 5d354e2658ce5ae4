// The six column roles in one table: the converter field each sets, its names in the
// role chooser, the command line and its reports, and the roles an export needs.
#pragma once

#include "engine/talloxrec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// In the order of the role chooser's items.
enum class ColumnRole : std::uint8_t { Account, AccountName, Date, Text, Amount, Voucher };

struct ColumnRoleEntry {
    ColumnRole Role;
    std::int32_t TALLOXRec::*Column;  // the converter's field for the role
    const char* Caption;              // the role chooser's item (Windows-1252)
    const char* Name;                 // as the command line's reports name it
    const char* Option;               // the command line's option
};

// One entry per role, in the order of ColumnRole.
inline constexpr std::array<ColumnRoleEntry, 6> kColumnRoles = {{
    {ColumnRole::Account, &TALLOXRec::AccountCol, "Konto nr.", "account", "--account-col"},
    {ColumnRole::AccountName, &TALLOXRec::AccountNameCol, "Kontonavn", "account name", "--name-col"},
    {ColumnRole::Date, &TALLOXRec::DateCol, "Dato", "date", "--date-col"},
    {ColumnRole::Text, &TALLOXRec::TextCol, "Posteringstekst", "text", "--text-col"},
    {ColumnRole::Amount, &TALLOXRec::AmountCol,
     "Bel\xF8"
     "b",
     "amount", "--amount-col"},
    {ColumnRole::Voucher, &TALLOXRec::VoucherCol, "Bilags nr. ", "voucher", "--voucher-col"},
}};

// The order in which the command line and its reports list the roles.
inline constexpr std::array<ColumnRole, 6> kListedRoles = {ColumnRole::Account, ColumnRole::AccountName,
                                                           ColumnRole::Date,    ColumnRole::Amount,
                                                           ColumnRole::Text,    ColumnRole::Voucher};

// The roles without which nothing is converted, in the order a missing one is reported.
inline constexpr std::array<ColumnRole, 4> kRequiredRoles = {ColumnRole::Account, ColumnRole::Amount, ColumnRole::Date,
                                                             ColumnRole::Voucher};

constexpr const ColumnRoleEntry& RoleEntry(ColumnRole Role)
{
    return kColumnRoles[static_cast<std::size_t>(Role)];
}

// The first of kRequiredRoles that has no column; none when all have one.
std::optional<ColumnRole> FirstMissingRole(const TALLOXRec& Converter);
