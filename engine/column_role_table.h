// The column roles in one table: the converter field each sets, its names in the role
// chooser, the command line and its reports, and the roles an export needs.
#pragma once

#include "engine/talloxrec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// In the order of the role chooser's items; the chooser's blank item stands between Voucher
// and Debit, so the items of the first six keep their numbers.
enum class ColumnRole : std::uint8_t { Account, AccountName, Date, Text, Amount, Voucher, Debit, Credit, Contra };

struct ColumnRoleEntry {
    ColumnRole Role;
    std::int32_t TALLOXRec::*Column;  // the converter's field for the role
    const char* Caption;              // the role chooser's item (Windows-1252)
    const char* Name;                 // as the command line's reports name it
    const char* Option;               // the command line's option
};

// One entry per role, in the order of ColumnRole.
inline constexpr std::array<ColumnRoleEntry, 9> kColumnRoles = {{
    {ColumnRole::Account, &TALLOXRec::AccountCol, "Konto nr.", "account", "--account-col"},
    {ColumnRole::AccountName, &TALLOXRec::AccountNameCol, "Kontonavn", "account name", "--name-col"},
    {ColumnRole::Date, &TALLOXRec::DateCol, "Dato", "date", "--date-col"},
    {ColumnRole::Text, &TALLOXRec::TextCol, "Posteringstekst", "text", "--text-col"},
    {ColumnRole::Amount, &TALLOXRec::AmountCol,
     "Bel\xF8"
     "b",
     "amount", "--amount-col"},
    {ColumnRole::Voucher, &TALLOXRec::VoucherCol, "Bilags nr. ", "voucher", "--voucher-col"},
    {ColumnRole::Debit, &TALLOXRec::DebitCol, "Debet", "debit", "--debit-col"},
    {ColumnRole::Credit, &TALLOXRec::CreditCol, "Kredit", "credit", "--credit-col"},
    {ColumnRole::Contra, &TALLOXRec::ContraCol, "Modkonto", "contra account", "--contra-col"},
}};

// The order in which the command line and its reports list the roles.
inline constexpr std::array<ColumnRole, 9> kListedRoles = {
    ColumnRole::Account, ColumnRole::AccountName, ColumnRole::Contra, ColumnRole::Date,   ColumnRole::Amount,
    ColumnRole::Debit,   ColumnRole::Credit,      ColumnRole::Text,   ColumnRole::Voucher};

// The roles without which nothing is converted, in the order a missing one is reported.
// The amount is there when a debit or a credit column is (see HasAmountColumns).
inline constexpr std::array<ColumnRole, 4> kRequiredRoles = {ColumnRole::Account, ColumnRole::Amount, ColumnRole::Date,
                                                             ColumnRole::Voucher};

constexpr const ColumnRoleEntry& RoleEntry(ColumnRole Role)
{
    return kColumnRoles[static_cast<std::size_t>(Role)];
}

// The role chooser's items: the first six roles, the blank item (no role), then Debit,
// Credit and Contra.
inline constexpr int kBlankChooserItem = static_cast<int>(ColumnRole::Debit);
constexpr int ChooserItemOf(ColumnRole Role)
{
    const int role = static_cast<int>(Role);
    return role < kBlankChooserItem ? role : role + 1;
}
// The role a chooser item stands for; none for the blank item and for no item.
std::optional<ColumnRole> RoleOfChooserItem(int Item);
// Every chooser item's caption in item order, the blank one empty (Windows-1252).
std::array<const char*, kColumnRoles.size() + 1> ChooserCaptions();

// A posting's amount comes from the amount column, or from debit less credit when a
// debit or a credit column is given.
bool HasDebitOrCredit(const TALLOXRec& Converter);
bool HasAmountColumns(const TALLOXRec& Converter);

// The first of kRequiredRoles that has no column; none when all have one.
std::optional<ColumnRole> FirstMissingRole(const TALLOXRec& Converter);
