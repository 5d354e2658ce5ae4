// The engine's benchmarks: loading, filling the grid, detection, the export and whole command-line runs.
#include "bench/posting_file.h"
#include "cli/convert.h"
#include "cli/options.h"
#include "engine/conversion_checks.h"
#include "engine/conversion_settings.h"
#include "engine/parallel_ranges.h"
#include "engine/talloxrec.h"
#include "engine/voucher_groups.h"
#include "platform/os/os.h"
#include "text/codepage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

// The bytes of a generated file: as generated (Windows-1252), as UTF-8, as UTF-16LE with
// its mark, or with every byte beyond ASCII made a plain letter.
enum class FileText { Windows1252, Utf8, Utf16LE, Ascii };

std::string Utf16LE(const std::string& csv)
{
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 * csv.size() + 2);
    for (const char c : csv) {
        const char32_t unit = Windows1252ToCodePoint(static_cast<unsigned char>(c));
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::string Encoded(std::string csv, FileText text)
{
    if (text == FileText::Utf8)
        return Windows1252ToUtf8(csv);
    if (text == FileText::Utf16LE)
        return Utf16LE(csv);
    if (text == FileText::Ascii)
        for (char& c : csv)
            c = static_cast<unsigned char>(c) < 0x80 ? c : 'o';
    return csv;
}

// One generated file per size and text, written once per run and removed at exit.
class PostingFiles {
public:
    ~PostingFiles()
    {
        for (const auto& [key, path] : paths_)
            std::filesystem::remove(path);
    }
    const std::string& Path(int postings, FileText text = FileText::Windows1252)
    {
        auto& path = paths_[{postings, text}];
        if (path.empty()) {
            const std::string name = "tallox_bench_" + std::to_string(std::random_device()()) + "_" +
                                     std::to_string(postings) + "_" + std::to_string(static_cast<int>(text)) + ".csv";
            path = (std::filesystem::temp_directory_path() / name).string();
            std::ofstream(path, std::ios::binary) << Encoded(GeneratePostingsCsv(postings), text);
        }
        return path;
    }

private:
    std::map<std::pair<int, FileText>, std::string> paths_;
};

PostingFiles files;

void CountBytes(benchmark::State& state, const std::string& path)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// Loading a file in one of the texts: an ASCII file is read whole by the encoding
// test, UTF-8 and UTF-16 files are converted.
void BM_LoadPostingFileAs(benchmark::State& state, FileText text)
{
    const std::string& path = files.Path(static_cast<int>(state.range(0)), text);
    for (auto _ : state) {
        TALLOXRec rec;
        rec.LoadPostingFile(path);
        benchmark::DoNotOptimize(rec.PostingLines->Count());
    }
    CountBytes(state, path);
}

void BM_LoadPostingFile(benchmark::State& state)
{
    BM_LoadPostingFileAs(state, FileText::Windows1252);
}

// The second argument is the number of threads, 0 for one per CPU the process may use.
ScopedParallelism ThreadsOf(const benchmark::State& state)
{
    return ScopedParallelism({static_cast<std::size_t>(state.range(1)), 0});
}

void BM_FillGrid(benchmark::State& state)
{
    const std::string& path = files.Path(static_cast<int>(state.range(0)));
    const ScopedParallelism threads = ThreadsOf(state);
    TALLOXRec rec;
    rec.LoadPostingFile(path);
    rec.QuoteChar = '"';
    for (auto _ : state) {
        TStringGrid grid;
        rec.FillGrid(grid);
        benchmark::DoNotOptimize(grid.RowCount());
    }
    CountBytes(state, path);
}

void BM_DetectColumnRoles(benchmark::State& state)
{
    const std::string& path = files.Path(static_cast<int>(state.range(0)));
    TALLOXRec rec;
    rec.LoadPostingFile(path);
    TStringGrid grid;
    rec.FillGrid(grid);
    for (auto _ : state) {
        rec.ClearRoles();
        rec.DetectColumnRoles(grid);
        benchmark::DoNotOptimize(rec.VoucherCol);
    }
}

// What the import window does when a file is chosen.
void LoadFillDetect(const std::string& path, TALLOXRec& rec, TStringGrid& grid)
{
    rec.ClearRoles();
    rec.LoadPostingFile(path);
    rec.QuoteChar = '"';
    rec.FillGrid(grid);
    rec.DetectColumnRoles(grid);
}

void BM_LoadFillDetect(benchmark::State& state)
{
    const std::string& path = files.Path(static_cast<int>(state.range(0)));
    const ScopedParallelism threads = ThreadsOf(state);
    for (auto _ : state) {
        TALLOXRec rec;
        TStringGrid grid;
        LoadFillDetect(path, rec, grid);
        benchmark::DoNotOptimize(rec.VoucherCol);
    }
    CountBytes(state, path);
}

// The generated file as a user would set it up: its heading line, its six columns,
// fiscal year 2021, the SIE file beside it.
ConversionSettings GeneratedFileSettings(const std::string& path)
{
    ConversionSettings settings;
    settings.PostingsFile = path;
    settings.OutputPath = path + ".se";
    settings.HeaderRow = true;
    const ColumnRole columns[] = {ColumnRole::Account, ColumnRole::AccountName, ColumnRole::Date,
                                  ColumnRole::Amount,  ColumnRole::Text,        ColumnRole::Voucher};
    for (std::int32_t col = 0; col < 6; ++col)
        settings.Roles[columns[col]] = col;
    settings.YearStart = "01012021";
    settings.YearEnd = "31122021";
    settings.TaxYear = 2021;
    return settings;
}

// A filled grid with every role and the fiscal year, to be exported beside the postings.
void PrepareExport(const std::string& path, TALLOXRec& rec, TStringGrid& grid)
{
    SetUpConversion(rec, grid, GeneratedFileSettings(path));
}

// The whole export of a filled grid, written to a file beside the postings, again and
// again; with newList, each into a new list of SIE lines, as a window's first export
// writes, else into the room the lines of the export before left.
void RunExports(benchmark::State& state, bool newList)
{
    const std::string& path = files.Path(static_cast<int>(state.range(0)));
    const ScopedParallelism threads = ThreadsOf(state);
    TALLOXRec rec;
    TStringGrid grid;
    PrepareExport(path, rec, grid);
    for (auto _ : state) {
        rec.VoucherGrouping.reset();  // each export groups the rows, as a first one does
        if (newList)
            rec.SieLines.reset();
        rec.ExportSie(grid);
        if (!rec.Converted)
            state.SkipWithError("export failed");
    }
    std::filesystem::remove(rec.OutputPath);
    CountBytes(state, path);
}

void BM_ExportSie(benchmark::State& state)
{
    RunExports(state, false);
}

void BM_ExportSieFirst(benchmark::State& state)
{
    RunExports(state, true);
}

// Grouping the rows by voucher, which the export and the checks each start with.
void BM_VoucherGroups(benchmark::State& state)
{
    const std::string& path = files.Path(static_cast<int>(state.range(0)));
    TALLOXRec rec;
    TStringGrid grid;
    PrepareExport(path, rec, grid);
    for (auto _ : state)
        benchmark::DoNotOptimize(VoucherGroups(grid, rec.VoucherCol, FirstDataRow(rec.HeaderRow)).Count());
    CountBytes(state, path);
}

// The whole command line in-process: tallox-convert POSTINGS --output POSTINGS.se, and
// the options given.
void RunTalloxConvert(benchmark::State& state, std::vector<const char*> options)
{
    const std::string& path = files.Path(static_cast<int>(state.range(0)));
    const ScopedParallelism threads = ThreadsOf(state);
    const std::string output = path + ".se";
    std::vector<const char*> argv = {"tallox-convert", path.c_str(), "--output", output.c_str()};
    argv.insert(argv.end(), options.begin(), options.end());
    const auto parsed = std::get<ConvertOptions>(ParseConvertOptions(static_cast<int>(argv.size()), argv.data()));
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunConversion(parsed, out, err);
        if (code != 0 && code != 3)
            state.SkipWithError(err.str().c_str());
    }
    std::filesystem::remove(output);
    CountBytes(state, path);
}

void BM_TalloxConvert(benchmark::State& state)
{
    RunTalloxConvert(state, {});
}

// With --check, which the export makes as it writes: its cost is this less BM_TalloxConvert.
void BM_TalloxConvertChecked(benchmark::State& state)
{
    RunTalloxConvert(state, {"--check"});
}

}  // namespace

#define TALLOX_SIZES ->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)
// One thread, then one per CPU the process may use.
#define TALLOX_SIZES_AND_THREADS                          \
    ->ArgsProduct({{10'000, 100'000, 1'000'000}, {1, 0}}) \
        ->ArgNames({"postings", "threads"})               \
        ->Unit(benchmark::kMillisecond)
BENCHMARK(BM_LoadPostingFile) TALLOX_SIZES;
BENCHMARK_CAPTURE(BM_LoadPostingFileAs, ascii, FileText::Ascii) TALLOX_SIZES;
BENCHMARK_CAPTURE(BM_LoadPostingFileAs, utf8, FileText::Utf8) TALLOX_SIZES;
BENCHMARK_CAPTURE(BM_LoadPostingFileAs, utf16le, FileText::Utf16LE) TALLOX_SIZES;
BENCHMARK(BM_FillGrid) TALLOX_SIZES_AND_THREADS;
BENCHMARK(BM_DetectColumnRoles) TALLOX_SIZES;
BENCHMARK(BM_LoadFillDetect) TALLOX_SIZES_AND_THREADS;
BENCHMARK(BM_ExportSie) TALLOX_SIZES_AND_THREADS;
BENCHMARK(BM_ExportSieFirst) TALLOX_SIZES_AND_THREADS;
BENCHMARK(BM_VoucherGroups) TALLOX_SIZES;
BENCHMARK(BM_TalloxConvert) TALLOX_SIZES_AND_THREADS;
// How the whole command line's cost grows with the file, up to 4,000,000 postings (220 MB).
BENCHMARK(BM_TalloxConvert)
    ->ArgsProduct({{400'000, 4'000'000}, {0}})
    ->ArgNames({"postings", "threads"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TalloxConvertChecked) TALLOX_SIZES_AND_THREADS;

int main(int argc, char** argv)
{
    os::UseHugePagesForLargeBuffers();
    SetAllowedCpus(os::Sys().AllowedCpuCount());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
