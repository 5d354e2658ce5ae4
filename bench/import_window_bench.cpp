// How long the import window takes to open on a large postings file, to refresh its
// preview with unchanged options and after a separator change, and to convert with the
// checks it makes (against the same export without them).
#include "bench/posting_file.h"
#include "import_window/TFormTALLOX.h"
#include "import_window/cell_marks.h"
#include "import_window/postings_grid.h"
#include "platform/os/os.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>

#include <map>
#include <memory>
#include <string>

namespace {

TempFolder folder;

// One generated file per size, written the first time a benchmark asks for it.
const std::string& PostingsFile(int postings)
{
    static std::map<int, std::string> paths;
    std::string& path = paths[postings];
    if (path.empty())
        path = folder.Write("postings_" + std::to_string(postings) + ".csv", GeneratePostingsCsv(postings));
    return path;
}

// A box would wait for a person; the title of the first one ends the benchmark instead.
class NoBoxes : public ui::DialogHook {
public:
    void ShowMessageBox(QWidget*, const ui::MessageBoxRequest& Request) override
    {
        if (firstTitle_.empty())
            firstTitle_ = "a box appeared: " + Request.Title.toStdString();
    }
    std::optional<QString> RunFileDialog(QWidget*, const ui::FileDialogRequest&) override { return std::nullopt; }

    // After the timed loop, so a box that appeared marks the figures as not valid.
    void Check(benchmark::State& state) const
    {
        if (!firstTitle_.empty())
            state.SkipWithError(firstTitle_.c_str());
    }

private:
    std::string firstTitle_;
    ui::ScopedDialogHook installed_{*this};
};

// The window as the route opens it, on the file of state.range(0) postings.
std::unique_ptr<TFormTALLOX> ShowWindow(benchmark::State& state)
{
    auto form = std::make_unique<TFormTALLOX>();
    form->PostingsFileName = PostingsFile(static_cast<int>(state.range(0)));
    form->show();
    ui::Application::ProcessMessages();
    return form;
}

// A window that did not load the whole file would give fast figures that mean nothing.
void CheckWholeFileShown(benchmark::State& state, const TFormTALLOX& form)
{
    if (form.StringGrid1->RowCount() <= state.range(0))
        state.SkipWithError("the preview grid does not hold every posting");
}

// Construction, FormShow (load, fill, first refresh), the pending events, destruction.
void BM_OpenWindow(benchmark::State& state)
{
    PostingsFile(static_cast<int>(state.range(0)));  // written before the timing starts
    NoBoxes boxes;
    for (auto _ : state)
        ShowWindow(state);
    boxes.Check(state);
}

// With the options unchanged the grid is kept; only settings, fiscal year and choosers are redone.
void BM_RefreshUnchanged(benchmark::State& state)
{
    NoBoxes boxes;
    const auto form = ShowWindow(state);
    for (auto _ : state) {
        form->RefreshPreview(false);
        ui::Application::ProcessMessages();
    }
    boxes.Check(state);
    CheckWholeFileShown(state, *form);
}

// Each new separator refills the grid from the loaded lines.
void BM_RefreshAfterSeparatorChange(benchmark::State& state)
{
    NoBoxes boxes;
    const auto form = ShowWindow(state);
    bool comma = false;
    for (auto _ : state) {
        comma = !comma;
        form->edtAndet->setText(comma ? "," : ";");
        ui::Application::ProcessMessages();
    }
    boxes.Check(state);
    CheckWholeFileShown(state, *form);
}

// The reading of the date column that OK starts while the fiscal-year confirmation waits
// for a person: it must take less time than a person takes to press the panel's OK.
void BM_WindowDateCheck(benchmark::State& state)
{
    NoBoxes boxes;
    const auto form = ShowWindow(state);
    for (auto _ : state)
        if (FirstUnreadableDateRow(form->StringGrid1->Cells(), PostingCellRulesOf(*form->Converter)))
            state.SkipWithError("a date of the generated file did not read");
    boxes.Check(state);
    CheckWholeFileShown(state, *form);
}

// What the user waits for once the fiscal year is confirmed, as OK runs it (the date
// column read meanwhile): the export with the checks it makes as it writes.
void BM_WindowExport(benchmark::State& state)
{
    NoBoxes boxes;
    const auto form = ShowWindow(state);
    for (auto _ : state)
        if (!form->ConvertConfirmed(std::nullopt))
            state.SkipWithError("no SIE file was written");
    boxes.Check(state);
    CheckWholeFileShown(state, *form);
}

// The same export with the window's turns of the message loop but without its checks:
// their cost is BM_WindowExport less this.
void BM_WindowExportUnchecked(benchmark::State& state)
{
    NoBoxes boxes;
    const auto form = ShowWindow(state);
    ExportCallbacks callbacks;
    callbacks.ProcessMessages = [] { ui::Application::ProcessMessages(); };
    for (auto _ : state) {
        form->Converter->ExportSie(form->StringGrid1->Cells(), callbacks);
        if (!form->Converter->Converted)
            state.SkipWithError("no SIE file was written");
    }
    boxes.Check(state);
    CheckWholeFileShown(state, *form);
}

}  // namespace

// The figures to read are the medians over the repetitions.
#define TALLOX_WINDOW_SIZES \
    ->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly()
BENCHMARK(BM_OpenWindow) TALLOX_WINDOW_SIZES->Iterations(1);
BENCHMARK(BM_RefreshUnchanged) TALLOX_WINDOW_SIZES->Iterations(20);
// An even count, so both directions of the change weigh the same.
BENCHMARK(BM_RefreshAfterSeparatorChange) TALLOX_WINDOW_SIZES->Iterations(2);
BENCHMARK(BM_WindowExportUnchecked) TALLOX_WINDOW_SIZES->Iterations(2);
BENCHMARK(BM_WindowExport) TALLOX_WINDOW_SIZES->Iterations(2);
BENCHMARK(BM_WindowDateCheck) TALLOX_WINDOW_SIZES->Iterations(2);

int main(int argc, char** argv)
{
    os::UseHugePagesForLargeBuffers();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
