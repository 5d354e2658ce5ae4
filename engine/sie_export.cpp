// TALLOXRec's export: ExportSie builds the SIE lines and saves the file; its output path and error text.
#include "engine/conversion_checks.h"
#include "engine/parallel_ranges.h"
#include "engine/talloxrec.h"
#include "engine/voucher_groups.h"
#include "engine/worker_pool.h"
#include "text/codepage.h"
#include "text/files.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <new>
#include <optional>
#include <system_error>

namespace {

void GiveMessagesATurn(const ExportCallbacks& callbacks)
{
    if (callbacks.ProcessMessages)
        callbacks.ProcessMessages();
}

void Report(const ExportCallbacks& callbacks, const Exception& error)
{
    if (callbacks.ReportError)
        callbacks.ReportError(error);
}

// The file appears whole or not at all. Errors name the final path, which the user chose.
void SaveSieLines(const TStringList& lines, SieCharset charset, const std::string& path)
{
    ReplaceFileWhole(path, [&](FileWriter& temporary) {
        lines.WriteTo(temporary, charset == SieCharset::Pc8 ? &Windows1252ToPc8 : nullptr);
    });
}

// At most a voucher head, "{" and "}" besides each posting line, each line no longer
// than its cells plus the fixed fields.
void ReserveForExport(TStringList& lines, const TStringGrid& grid)
{
    const auto rows = static_cast<std::size_t>(grid.RowCount());
    lines.Reserve(4 * rows + 64, grid.TextBytes() + 96 * rows + 4096);
}

// The vouchers' grouping of the rows needs nothing the header, the account list and the
// balances write, so a thread of the pool makes it meanwhile; WriteVouchers finds it made.
// The grouping kept from an earlier export is handed over, so it is never held twice. It
// reads the grid, so it is waited for however the export ends.
class BackgroundGrouping {
public:
    BackgroundGrouping(TALLOXRec& rec, const TStringGrid& grid)
    {
        if (rec.VoucherCol == NoColumn)
            return;
        auto group = [known = std::move(rec.VoucherGrouping), &grid, col = rec.VoucherCol,
                      row = FirstDataRow(rec.HeaderRow)]() mutable { return GroupsOf(std::move(known), grid, col, row); };
        // On one CPU a second thread would only take turns with this one.
        made_ = ThreadsAllowed() > 1 ? WorkerPool::Shared().Run(std::move(group))
                                     : std::async(std::launch::deferred, std::move(group));
    }
    ~BackgroundGrouping()
    {
        if (made_.valid() && made_.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
            made_.wait();
    }
    BackgroundGrouping(const BackgroundGrouping&) = delete;
    BackgroundGrouping& operator=(const BackgroundGrouping&) = delete;

    // Into rec, once made.
    void TakeInto(TALLOXRec& rec)
    {
        if (!made_.valid())
            return;
        rec.VoucherGrouping = made_.get();
    }

private:
    std::future<std::shared_ptr<const VoucherGroups>> made_;
};

}  // namespace

std::string ExportErrorText(const Exception& error)
{
    return error.ClassName() + " error raised, with message : " + error.Message();
}

std::string TALLOXRec::SieOutputPath() const
{
    if (!OutputPath.empty())
        return OutputPath;
    const std::size_t nameStart = PostingFile.find_last_of("/\\") + 1;  // npos + 1 is 0
    const std::size_t dot = PostingFile.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    return PostingFile.substr(0, hasExtension ? dot : PostingFile.size()) + ".se";
}

namespace {

// Builds the SIE lines into SieLines; with flush, what the header, the accounts and the
// balances wrote goes to it first, then the vouchers' lines batch by batch.
void BuildSieLines(TALLOXRec& rec, const TStringGrid& grid, const ExportCallbacks& callbacks,
                   const std::function<void(std::string_view)>& flush)
{
    // The room of the lines an earlier export kept is used again: a window exporting
    // once more touches no fresh page for them.
    rec.SieLines->ClearKeepingRoom();
    rec.Invalid = {};
    if (!flush)
        ReserveForExport(*rec.SieLines, grid);
    BackgroundGrouping grouping(rec, grid);
    rec.WriteHeader();
    GiveMessagesATurn(callbacks);
    rec.WriteAccounts(grid);
    GiveMessagesATurn(callbacks);
    if (rec.OpeningBalanceLines)
        rec.WriteOpeningBalances();
    if (rec.BalanceLines)
        rec.WriteClosingBalances();
    GiveMessagesATurn(callbacks);
    grouping.TakeInto(rec);
    std::optional<PostingChecks> checks;
    if (callbacks.Findings)
        checks.emplace(PostingChecks{*callbacks.Findings, {}});
    rec.WriteVouchers(grid, callbacks.ProcessMessages, checks ? &*checks : nullptr, flush);
    if (checks)
        CompleteFindings(rec, *checks);
    if (flush) {
        flush(rec.SieLines->Text());
        rec.SieLines->Clear();
    }
}

// The SIE file written as its lines are built. A file that cannot be created or written
// is reported only once the lines are all built, so that an error in the postings comes
// first, as when the lines were saved whole at the end.
// The earlier file is gone before the new one takes its name.
void StreamSieFile(TALLOXRec& rec, const TStringGrid& grid, const ExportCallbacks& callbacks, const std::string& path,
                   FileRemoval& earlier)
{
    const bool pc8 = rec.Charset == SieCharset::Pc8;
    bool built = false;
    try {
        ReplaceFileWhole(path, [&](FileWriter& temporary) {
            std::exception_ptr writeFailure;
            BuildSieLines(rec, grid, callbacks, [&](std::string_view lines) {
                if (writeFailure)
                    return;
                try {
                    // Code page 437 keeps CR and LF where they are: the lines are encoded whole.
                    if (pc8)
                        temporary.Write(Windows1252ToPc8(lines));
                    else
                        temporary.Write(lines);
                } catch (const EFCreateError&) {
                    writeFailure = std::current_exception();
                }
            });
            built = true;
            earlier.Wait();
            if (writeFailure)
                std::rethrow_exception(writeFailure);
        });
    } catch (const EFCreateError&) {
        // The temporary file could not be made: the lines are built without it.
        if (!built)
            BuildSieLines(rec, grid, callbacks, [](std::string_view) {});
        throw;
    }
}

}  // namespace

bool TALLOXRec::SieFolderWritable() const
{
    return SieSink || CanCreateFileBeside(SieOutputPath());
}

void TALLOXRec::ExportSie(const TStringGrid& Grid, const ExportCallbacks& Callbacks)
{
    Converted = false;
    try {
        const std::string path = SieOutputPath();
        if (!SieLines)
            SieLines = std::make_unique<TStringList>();
        // A folder, a device or a pipe under the SIE file's name is never deleted or replaced.
        if (IsSpecialFile(path))
            throw EFCreateError(path, std::make_error_code(std::errc::invalid_argument));
        // Deleted meanwhile, and gone before ExportSie returns, whatever happens.
        FileRemoval earlier(path);
        if (StreamSieLines && !SieSink) {
            StreamSieFile(*this, Grid, Callbacks, path, earlier);
        } else {
            BuildSieLines(*this, Grid, Callbacks, {});
            earlier.Wait();
            if (SieSink)
                SieSink(*SieLines);
            else
                SaveSieLines(*SieLines, Charset, path);
        }
        Converted = true;
        SieFile = path;
    } catch (const Exception& error) {
        Report(Callbacks, error);
    } catch (const std::bad_alloc&) {
        Report(Callbacks, Exception("Out of memory"));
    } catch (const std::exception& error) {
        Report(Callbacks, Exception(error.what()));
    } catch (...) {
        Report(Callbacks, Exception("Unknown error"));
    }
}
