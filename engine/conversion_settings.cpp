// Applying a conversion's settings to a converter, step by step.
#include "engine/conversion_settings.h"

#include "engine/fiscal_year.h"

// Carries a settings value into a converter in steps that build on each other: loading guesses the
// separator, the grid is filled with the final one, roles are detected in the filled grid, and
// dates are read through the chosen date column. Explicit choices are assigned after the detected
// ones, so they win.
bool GivenRoles::AnyGiven() const
{
    // A role given as NoColumn still counts as given and so turns detection off.
    for (const auto& column : Columns)
        if (column)
            return true;
    return false;
}

void LoadSettingsFiles(TALLOXRec& Converter, const ConversionSettings& Settings, const FileLoad& Around)
{
    const auto load = [&](const std::string& path, void (TALLOXRec::*loader)(const std::string&)) {
        // The step holds path and loader by reference, so Around has to run it before returning
        // and must not keep it for later.
        const auto step = [&] { (Converter.*loader)(path); };
        if (Around)
            Around(path, step);
        else
            step();
    };
    Converter.InputEncoding = Settings.InputEncoding;
    load(Settings.PostingsFile, &TALLOXRec::LoadPostingFile);
    Converter.DateSep.assign(1, '-');
    if (!Settings.BalanceFile.empty())
        load(Settings.BalanceFile, &TALLOXRec::LoadBalanceFile);
    if (!Settings.OpeningBalanceFile.empty())
        load(Settings.OpeningBalanceFile, &TALLOXRec::LoadOpeningBalanceFile);
}

void ApplyReadingSettings(TALLOXRec& Converter, const ConversionSettings& Settings)
{
    if (Settings.Separator)
        Converter.Separator = *Settings.Separator;
    Converter.QuoteChar = Settings.QuoteChar;
}

void ApplyRoleSettings(TALLOXRec& Converter, const TStringGrid& Grid, const ConversionSettings& Settings)
{
    // Detection assigns only the columns it finds, so without clearing, a role from an earlier run
    // would survive.
    Converter.ClearRoles();
    if (!Settings.Roles.AnyGiven()) {
        Converter.DetectColumnRoles(Grid);
    } else {
        for (const ColumnRoleEntry& role : kColumnRoles)
            Converter.*role.Column = Settings.Roles[role.Role].value_or(NoColumn);
        // No detection has run on this path, so HeaderRow would otherwise keep its previous value.
        Converter.HeaderRow = false;
    }
    if (Settings.HeaderRow)
        Converter.HeaderRow = *Settings.HeaderRow;
}

std::optional<ColumnRole> FirstRoleBeyondLines(const TALLOXRec& Converter, const TStringGrid& Grid)
{
    // The grid has one column more than the widest line.
    const std::int32_t fields = Grid.ColCount() - 1;
    // With a widest line of 5 fields the grid has 6 columns: column 4 passes, column 5 is
    // reported.
    for (const ColumnRole role : kListedRoles)
        if (Converter.*RoleEntry(role).Column >= fields)
            return role;
    return std::nullopt;
}

void ApplyDateSettings(TALLOXRec& Converter, const TStringGrid& Grid, const ConversionSettings& Settings)
{
    // Loading a postings file clears DateFormat, and with given roles nothing has detected it
    // since, so it is read here.
    if (Converter.DateFormat.empty())
        Converter.DetectDateColumnFormat(Grid);
    if (Settings.DateFormat)
        Converter.DateFormat = *Settings.DateFormat;
    if (Settings.DateSep)
        Converter.DateSep = *Settings.DateSep;
    // The whole calendar year goes in first, so a given YearStart alone still leaves the end at 31
    // December.
    SetCalendarFiscalYear(Converter, DefaultFiscalYear(Converter.FirstDataYear(Grid)));
    if (Settings.YearStart)
        Converter.YearStart = *Settings.YearStart;
    if (Settings.YearEnd)
        Converter.YearEnd = *Settings.YearEnd;
    if (Settings.TaxYear)
        Converter.TaxYear = *Settings.TaxYear;
}

void ApplyOutputSettings(TALLOXRec& Converter, const ConversionSettings& Settings)
{
    Converter.OrgNumber = Settings.OrgNumber;
    Converter.CompanyName = Settings.CompanyName;
    Converter.Charset = Settings.Charset;
    Converter.OutputPath = Settings.OutputPath;
}

void SetUpConversion(TALLOXRec& Converter, TStringGrid& Grid, const ConversionSettings& Settings)
{
    LoadSettingsFiles(Converter, Settings);
    ApplyReadingSettings(Converter, Settings);
    Converter.FillGrid(Grid);
    ApplyRoleSettings(Converter, Grid, Settings);
    ApplyDateSettings(Converter, Grid, Settings);
    ApplyOutputSettings(Converter, Settings);
}
