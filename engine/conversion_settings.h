// A conversion's settings in one value, as the command line, tallox-preview, the fuzz
// target and the benchmarks fill it, and the steps that apply it to a converter.
#pragma once

#include "engine/column_role_table.h"
#include "engine/sie_text.h"
#include "engine/string_grid.h"
#include "engine/talloxrec.h"
#include "text/file_encoding.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The role columns as given (0-based, NoColumn for none), one per ColumnRole. With none
// given, all six are detected from the data ("Find Felt typer"); with any given, the
// rest have no column and nothing is detected.
struct GivenRoles {
    std::array<std::optional<std::int32_t>, kColumnRoles.size()> Columns;

    std::optional<std::int32_t>& operator[](ColumnRole Role) { return Columns[static_cast<std::size_t>(Role)]; }
    const std::optional<std::int32_t>& operator[](ColumnRole Role) const
    {
        return Columns[static_cast<std::size_t>(Role)];
    }
    bool AnyGiven() const;
};

// Every choice of one conversion; an unset choice is left to the converter's detection.
// Texts are Windows-1252, as all engine text is, file paths included.
struct ConversionSettings {
    std::string PostingsFile;
    std::string OutputPath;                     // empty: beside the postings file, extension ".se"
    std::string BalanceFile;                    // empty: none
    std::string OpeningBalanceFile;             // empty: none
    std::optional<TextEncoding> InputEncoding;  // unset: recognised in each input file

    std::optional<char> Separator;  // unset: the guess made while loading
    char QuoteChar = '"';           // 0: no quoting
    std::optional<bool> HeaderRow;  // unset: detected, or no heading line when roles are given
    GivenRoles Roles;

    std::optional<std::string> DateFormat;  // unset: detected from the date column
    std::optional<std::string> DateSep;     // unset: detected, else "-"

    // Unset: the first data year (or the current year) from 1 January to 31 December.
    std::optional<std::string> YearStart;  // ddmmyyyy
    std::optional<std::string> YearEnd;    // ddmmyyyy
    std::optional<std::int32_t> TaxYear;

    std::string OrgNumber;
    std::string CompanyName;
    SieCharset Charset = SieCharset::Windows1252;
};

// The steps of a conversion before its export, in this order; FillGrid comes between
// ApplyReadingSettings and ApplyRoleSettings.

// Runs one file's load; the command line wraps it to name a file too large for the memory.
using FileLoad = std::function<void(const std::string& Path, const std::function<void()>& Load)>;
// Loads the postings file and the balance files the settings name, each through Around
// when given. Files that do not exist read as empty.
void LoadSettingsFiles(TALLOXRec& Converter, const ConversionSettings& Settings, const FileLoad& Around = {});
// The separator and quote character FillGrid reads the lines with.
void ApplyReadingSettings(TALLOXRec& Converter, const ConversionSettings& Settings);
// The role columns, given or detected, and the heading line.
void ApplyRoleSettings(TALLOXRec& Converter, const TStringGrid& Grid, const ConversionSettings& Settings);
// The first role (in kListedRoles order) on a column no line of the grid reaches; none
// when every role's column holds cells or is NoColumn.
std::optional<ColumnRole> FirstRoleBeyondLines(const TALLOXRec& Converter, const TStringGrid& Grid);
// The date layout and separator, given or detected, and the fiscal year.
void ApplyDateSettings(TALLOXRec& Converter, const TStringGrid& Grid, const ConversionSettings& Settings);
// The company data, the SIE file's bytes and where it goes.
void ApplyOutputSettings(TALLOXRec& Converter, const ConversionSettings& Settings);

// All of the steps above with FillGrid between them, for a caller that needs nothing
// checked on the way (the command line checks between the steps).
void SetUpConversion(TALLOXRec& Converter, TStringGrid& Grid, const ConversionSettings& Settings);
