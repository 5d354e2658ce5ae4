#pragma once

#include "engine/clock.h"
#include "engine/sie_text.h"
#include "text/file_encoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// The six column roles as given on the command line (0-based, -1 for none).
// When none is given, all six are detected from the data.
struct ColumnRoleOptions {
    std::optional<std::int32_t> Account;
    std::optional<std::int32_t> AccountName;
    std::optional<std::int32_t> Date;
    std::optional<std::int32_t> Amount;
    std::optional<std::int32_t> Text;
    std::optional<std::int32_t> Voucher;

    bool AnyGiven() const;
};

// One conversion as asked for on the command line. Texts meant for the engine, file
// paths included, are already Windows-1252, as all engine text is.
struct ConvertOptions {
    enum class Action { Convert, Help, Version };
    Action Run = Action::Convert;

    std::string PostingsFile;
    // Empty: beside the postings file, extension ".se".
    std::string OutputPath;
    std::string BalanceFile;                    // empty: none
    std::string OpeningBalanceFile;             // empty: none
    std::optional<TextEncoding> InputEncoding;  // unset: recognised in each input file

    std::optional<char> Separator;  // unset: the guess made while loading
    char QuoteChar = '"';           // 0: no quoting
    std::optional<bool> HeaderRow;  // unset: detected, or no heading line when roles are given
    ColumnRoleOptions Roles;

    std::optional<std::string> DateFormat;  // unset: detected from the date column
    std::optional<std::string> DateSep;     // unset: detected, else "-"

    // Unset: the first data year (or the current year) from 1 January to 31 December.
    std::optional<std::string> YearStart;  // ddmmyyyy
    std::optional<std::string> YearEnd;    // ddmmyyyy
    std::optional<std::int32_t> TaxYear;

    std::string OrgNumber;
    std::string CompanyName;
    SieCharset Charset = SieCharset::Windows1252;
    std::optional<CalendarDate> Today;  // unset: the system clock

    bool Verbose = false;
    // Have the export check what it writes (see CheckConversion) and report it; exit 3 when it finds anything.
    bool Check = false;
    // Set by the program when standard error is a terminal, never from an option.
    bool Progress = false;
};

struct UsageError {
    std::string Message;
};

std::variant<ConvertOptions, UsageError> ParseConvertOptions(int argc, const char* const* argv);

// The --help text.
std::string UsageText();
