// tallox-convert's conversion run: loading, settings, roles, export, checks and exit code.
#include "cli/convert.h"

#include "cli/failure_report.h"
#include "cli/input_loading.h"
#include "cli/progress.h"
#include "engine/column_role_table.h"
#include "engine/conversion_checks.h"
#include "engine/conversion_settings.h"
#include "engine/format_state.h"
#include "engine/parallel_ranges.h"
#include "engine/string_grid.h"
#include "engine/talloxrec.h"
#include "platform/os/os.h"
#include "report/settings_report.h"
#include "text/exceptions.h"
#include "text/files.h"

#include <filesystem>
#include <optional>

namespace {

// --today holds only for the one run, so runs in one process do not leak into each other.
class TodayScope {
public:
    explicit TodayScope(std::optional<CalendarDate> today) : active_(today.has_value())
    {
        if (active_)
            SetToday(today);
    }
    ~TodayScope()
    {
        if (active_)
            SetToday(std::nullopt);
    }
    TodayScope(const TodayScope&) = delete;
    TodayScope& operator=(const TodayScope&) = delete;

private:
    bool active_;
};

// Said of every failure the postings file's content causes: a file read in an encoding
// it is not in is the likeliest cause of one.
std::string ReadAs(const TALLOXRec& converter)
{
    return std::string(" (read as ") + TextEncodingName(converter.PostingEncoding) + ")";
}

// A role on a column no line reaches would convert into an SIE file without vouchers,
// reported as success; the window refuses such a column too.
void RequireColumnsInFile(const TALLOXRec& converter, const TStringGrid& grid)
{
    const std::optional<ColumnRole> beyond = FirstRoleBeyondLines(converter, grid);
    if (!beyond)
        return;
    const ColumnRoleEntry& role = RoleEntry(*beyond);
    throw Exception(std::string(role.Option) + " " + std::to_string(converter.*role.Column) +
                    " names no column: the widest line has " + std::to_string(grid.ColCount() - 1) + " fields" +
                    ReadAs(converter));
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return !b.empty() && std::filesystem::equivalent(SystemPath(a), SystemPath(b), error);
}

// Checked before anything is deleted or written: the SIE file never takes the place of
// a folder, a device, a pipe or one of the input files.
void RequireSafeOutput(const TALLOXRec& converter, const ConvertOptions& options)
{
    const std::string output = converter.SieOutputPath();
    if (IsSpecialFile(output))
        throw Exception("the output \"" + output + "\" is not a regular file");
    for (const std::string* input : {&options.PostingsFile, &options.BalanceFile, &options.OpeningBalanceFile})
        if (SameFile(output, *input))
            throw Exception("the output \"" + output + "\" is the input file \"" + *input + "\"");
}

// The import window refuses to convert without these roles; so does the command line.
const char* MissingRoleText(ColumnRole role)
{
    switch (role) {
    case ColumnRole::Account:
        return "no column holds the account numbers; give --account-col";
    case ColumnRole::Amount:
        return "no column holds the amounts; give --amount-col";
    case ColumnRole::Date:
        return "no column holds the dates; give --date-col";
    default:
        return "no column holds the voucher numbers; give --voucher-col";
    }
}

void Prepare(TALLOXRec& converter, TStringGrid& grid, const ConvertOptions& options)
{
    LoadInputs(converter, options);
    ApplyReadingSettings(converter, options);
    // The grid holds the file's text a second time.
    LoadWithinMemory(options.PostingsFile, [&] { converter.FillGrid(grid); });
    // FillGrid drops the lines without content; a file in another encoding may have none.
    if (grid.RowCount() <= 1)
        throw Exception("the postings file \"" + options.PostingsFile + "\" holds no postings" + ReadAs(converter));
    ApplyRoleSettings(converter, grid, options);
    if (options.Roles.AnyGiven())
        RequireColumnsInFile(converter, grid);
    ApplyDateSettings(converter, grid, options);
    ApplyOutputSettings(converter, options);
    RequireSafeOutput(converter, options);
}

int Export(TALLOXRec& converter, const TStringGrid& grid, const ConvertOptions& options, std::ostream& err,
           ConversionFindings* findings)
{
    std::optional<ProgressLine> progress;
    if (options.Progress)
        progress.emplace(err);
    ExportCallbacks callbacks;
    callbacks.Findings = findings;
    // The export reports every failure, and only a failure, before it returns.
    int code = 0;
    callbacks.ReportError = [&](const Exception& error) {
        if (progress)
            progress->Clear();
        code = ReportFailure(ExportFailure{error}, err);
    };
    if (progress)
        callbacks.ProcessMessages = [&] {
            if (converter.VoucherHigh > 0)
                progress->Show(converter.VoucherIndex, converter.VoucherHigh);
        };
    converter.ExportSie(grid, callbacks);
    if (progress)
        progress->Clear();
    return code;
}

}  // namespace

int RunConversion(const ConvertOptions& options, std::ostream& out, std::ostream& err)
{
    if (options.Run == ConvertOptions::Action::Help) {
        out << UsageText();
        return 0;
    }
    if (options.Run == ConvertOptions::Action::Version) {
        out << "tallox-convert " << TALLOX_VERSION << '\n';
        return 0;
    }
    TodayScope today(options.Today);
    // Threads and their buffers follow the CPUs this run may use, not the machine's.
    SetAllowedCpus(os::Sys().AllowedCpuCount());
    // Every run starts from the locale's values, as a fresh process would.
    FormatState = TFormatState{};
    TALLOXRec converter;
    TStringGrid grid;
    try {
        Prepare(converter, grid, options);
    } catch (const std::exception& error) {
        // Exception's what() is its message; anything else (out of memory) ends the run the same way.
        return ReportFailure(InputFailure{error.what()}, err);
    }
    if (options.Verbose)
        ReportSettings(converter, out);
    if (const std::optional<ColumnRole> missing = FirstMissingRole(converter)) {
        // Roles the file's content did not give, or the user did not.
        return ReportFailure(
            InputFailure{MissingRoleText(*missing) + (options.Roles.AnyGiven() ? "" : ReadAs(converter))}, err);
    }
    // The grid holds all the export reads; letting the file's lines go, and writing the
    // SIE lines as they are built, keeps the memory of a large conversion near the grid's.
    converter.PostingLines->Clear();
    converter.StreamSieLines = true;
    // The export checks what it writes as it writes it.
    ConversionFindings findings;
    const int code = Export(converter, grid, options, err, options.Check ? &findings : nullptr);
    if (code != 0)
        return code;
    if (options.Check)
        return findings.Any() ? ReportFailure(CheckFindings{findings}, err) : 0;
    // A file no SIE reader takes is never a plain success; the export counted its amounts anyway.
    if (converter.Invalid.Any())
        return ReportFailure(InvalidSieFile{converter.Invalid}, err);
    return 0;
}
