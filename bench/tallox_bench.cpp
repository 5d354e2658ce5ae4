#include "bench/posting_file.h"
#include "cli/convert.h"
#include "cli/options.h"
#include "engine/fiscal_year.h"
#include "engine/talloxrec.h"
#include "platform/os/os.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <variant>
#include <vector>
#include <string>

namespace {

// One generated file per size, written once per run and removed at exit.
class PostingFiles {
public:
    ~PostingFiles()
    {
        for (const auto& [count, path] : paths_)
            std::filesystem::remove(path);
    }
    const std::string& Path(int postings)
    {
        auto& path = paths_[postings];
        if (path.empty()) {
            const std::string name = "tallox_bench_" + std::to_string(std::random_device()()) + "_" +
                                     std::to_string(postings) + ".csv";
            path = (std::filesystem::temp_directory_path() / name).string();
            std::ofstream(path, std::ios::binary) << GeneratePostingsCsv(postings);
        }
        return path;
    }

private:
    std::map<int, std::string> paths_;
};

PostingFiles files;

void CountBytes(benchmark::State& state, const std::string& path)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_LoadPostingFile(benchmark::State& state)
{
    const std::string& path = files.Path(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TALLOXRec rec;
        rec.LoadPostingFile(path);
        benchmark::DoNotOptimize(rec.PostingLines->Count());
    }
    CountBytes(state, path);
}

void BM_FillGrid(benchmark::State& state)
{
    const std::string& path = files.Path(static_cast<int>(state.range(0)));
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
    for (auto _ : state) {
        TALLOXRec rec;
        TStringGrid grid;
        LoadFillDetect(path, rec, grid);
        benchmark::DoNotOptimize(rec.VoucherCol);
    }
    CountBytes(state, path);
}

// The whole export of a filled grid, written to a file beside the postings.
void BM_ExportSie(benchmark::State& state)
{
    const std::string& path = files.Path(static_cast<int>(state.range(0)));
    TALLOXRec rec;
    TStringGrid grid;
    LoadFillDetect(path, rec, grid);
    rec.AccountNameCol = 1;
    SetCalendarFiscalYear(rec, 2021);
    rec.OutputPath = path + ".se";
    for (auto _ : state) {
        rec.ExportSie(grid);
        if (!rec.Converted)
            state.SkipWithError("export failed");
    }
    std::filesystem::remove(rec.OutputPath);
    CountBytes(state, path);
}

// The whole command line in-process: tallox-convert POSTINGS --output POSTINGS.se.
void BM_TalloxConvert(benchmark::State& state)
{
    const std::string& path = files.Path(static_cast<int>(state.range(0)));
    const std::string output = path + ".se";
    const std::vector<const char*> argv = {"tallox-convert", path.c_str(), "--output", output.c_str()};
    const auto options = std::get<ConvertOptions>(ParseConvertOptions(static_cast<int>(argv.size()), argv.data()));
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (RunConversion(options, out, err) != 0)
            state.SkipWithError(err.str().c_str());
    }
    std::filesystem::remove(output);
    CountBytes(state, path);
}

}  // namespace

#define TALLOX_SIZES ->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_LoadPostingFile) TALLOX_SIZES;
BENCHMARK(BM_FillGrid) TALLOX_SIZES;
BENCHMARK(BM_DetectColumnRoles) TALLOX_SIZES;
BENCHMARK(BM_LoadFillDetect) TALLOX_SIZES;
BENCHMARK(BM_ExportSie) TALLOX_SIZES;
BENCHMARK(BM_TalloxConvert) TALLOX_SIZES;

int main(int argc, char** argv)
{
    os::UseHugePagesForLargeBuffers();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
