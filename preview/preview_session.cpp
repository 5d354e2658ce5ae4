// tallox-preview: options, the balance files beside the postings file, and the run
// of the import window, by a person or pressed through without one.
#include "preview/preview_session.h"

#include "client_bridge/client_files.h"
#include "import_window/TFormTALLOX.h"
#include "platform/os/os.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"
#include "platform/ui/wait.h"
#include "report/settings_report.h"
#include "text/codepage.h"
#include "text/files.h"

#include <QEvent>
#include <QPixmap>
#include <QTimer>

#include <filesystem>
#include <memory>

namespace {

// How long each step stays on screen when pictures are taken, so it can be watched.
constexpr std::int32_t kStepHoldMilliseconds = 1500;

// The route's names first, then the bundled example's.
constexpr const char* kBalanceNames[] = {kBalanceFile, "saldo.csv"};
constexpr const char* kOpeningBalanceNames[] = {kOpeningBalanceFile, "ib.csv"};

// Gives the first of names that exists in the postings file's folder, as engine text, or an empty
// string when none does. The order of names decides when several exist.
template <std::size_t N>
std::string BesidePostings(const std::string& postings, const char* const (&names)[N])
{
    const std::string folder = SystemPath(postings).parent_path().string();
    for (const char* name : names) {
        // A postings path without a folder gives the bare name, looked up in the current
        // directory; a "/" before it would point at the root.
        const std::string candidate = Utf8ToWindows1252(folder.empty() ? name : folder + "/" + name);
        if (os::Sys().PathExists(candidate))
            return candidate;
    }
    return {};
}

// Every box answered with OK and written down; file dialogs are cancelled.
class AnsweringDialogs : public ui::DialogHook {
public:
    explicit AnsweringDialogs(std::ostream& err) : err_(err) {}

    void ShowMessageBox(QWidget*, const ui::MessageBoxRequest& Request) override
    {
        // std::endl flushes each line, so a reader of err sees the box while the run goes on.
        err_ << "box \"" << Request.Title.toStdString() << "\": " << Request.Text.toStdString() << std::endl;
    }
    std::optional<QString> RunFileDialog(QWidget*, const ui::FileDialogRequest&) override { return std::nullopt; }

private:
    std::ostream& err_;
    // Declared last: err_ is bound before this object is handed over as the hook.
    ui::ScopedDialogHook installed_{*this};
};

// Pictures of the window's steps, each taken after the window has painted itself.
class StepPictures : public QObject {
public:
    StepPictures(TFormTALLOX& form, std::string folder) : form_(form), folder_(std::move(folder))
    {
        std::filesystem::create_directories(SystemPath(folder_));
        // The progress picture cannot be taken by Take from PressThrough, which is inside
        // Button1Click while Panel3 shows; the filter catches the panel's Show event instead.
        form_.Panel3->installEventFilter(this);
    }

    void Take(const char* name, QWidget& widget)
    {
        // The wait handles messages, so pending painting is done before the grab, and it holds the
        // step on screen.
        ui::WaitWithMessages(kStepHoldMilliseconds);
        widget.grab().save(QString::fromStdString((SystemPath(folder_) / name).string()));
    }

    // Puts the picture off with a zero timer, so it is taken when messages are next handled and
    // not in the middle of the Show event. Returning false lets the panel handle the event itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The export lets messages through right after the panel appears.
        if (watched == form_.Panel3 && event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] {
                form_.Timer1Timer();
                form_.grab().save(QString::fromStdString((SystemPath(folder_) / "progress.png").string()));
            });
        return false;
    }

private:
    TFormTALLOX& form_;
    std::string folder_;
};

// After FormShow: Find Felt typer when asked, OK, then the confirmation's OK.
void PressThrough(TFormTALLOX& form, const PreviewOptions& options, StepPictures* pictures)
{
    if (!form.DataValid)
        return;
    if (options.FindRoles)
        form.Button3Click();
    if (pictures != nullptr) {
        pictures->Take("preview.png", form);
        pictures->Take("date-panel.png", *form.Panel2);
    }
    // Queued before Button1Click, which waits for the confirmation's answer: the timer fires from
    // the messages handled during that wait and presses Button6. Placed after the call, it would
    // come too late. With the form as context, the lambda is dropped if the form is destroyed
    // first.
    QTimer::singleShot(0, &form, [&form, pictures] {
        if (pictures != nullptr)
            pictures->Take("confirmation.png", form);
        form.Button6Click();
    });
    form.Button1Click();
    // Nobody is there to close a window still open after the export.
    if (form.isVisible())
        form.close();
}

}  // namespace

// Reads the words from left to right and returns at the first one it cannot take. Rules about the
// options together are checked after the loop, so --find-roles may stand before --accept.
std::variant<PreviewOptions, PreviewUsageError> ParsePreviewOptions(int argc, const char* const* argv)
{
    PreviewOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--accept") {
            options.Accept = true;
        } else if (word == "--find-roles") {
            options.FindRoles = true;
        } else if (word == "--screenshots" && i + 1 < argc) {
            // Takes the next word as the folder, whatever it begins with. A --screenshots that
            // comes last fails the i + 1 < argc test and ends as an unexpected argument.
            options.ScreenshotFolder = Utf8ToWindows1252(argv[++i]);
        } else if (word.starts_with("--") || !options.PostingsFile.empty()) {
            // A second file name lands here as well as an unknown option.
            return PreviewUsageError{"unexpected argument \"" + std::string(word) + "\""};
        } else {
            // Must convert exactly: a "?" in place of a lost character would name another file.
            const std::optional<std::string> path = Utf8ToWindows1252Exactly(word);
            if (!path)
                return PreviewUsageError{"the path holds a character Windows-1252 lacks"};
            options.PostingsFile = *path;
        }
    }
    if (options.PostingsFile.empty())
        return PreviewUsageError{"no postings file given"};
    if (options.FindRoles && !options.Accept)
        return PreviewUsageError{"--find-roles goes with --accept"};
    return options;
}

int RunPreview(const PreviewOptions& Options, std::ostream& out, std::ostream& err)
{
    // Stands before the form, so the hook is in place for a box shown while the form is built and
    // remains until the form is gone.
    std::optional<AnsweringDialogs> answering;
    if (Options.Accept)
        answering.emplace(err);

    TFormTALLOX form;
    // Declared after the form it refers to, so it is destroyed first.
    std::unique_ptr<StepPictures> pictures;
    if (!Options.ScreenshotFolder.empty())
        pictures = std::make_unique<StepPictures>(form, Options.ScreenshotFolder);
    // RunImport returns only when the window is done, so the presses are queued ahead and run from
    // its message handling. The captured references hold because the options, form and pictures
    // all outlive that call.
    if (Options.Accept)
        QTimer::singleShot(0, &form, [&] { PressThrough(form, Options, pictures.get()); });
    const bool written =
        form.RunImport({.PostingsFile = Options.PostingsFile,
                        .BalanceFile = BesidePostings(Options.PostingsFile, kBalanceNames),
                        .OpeningBalanceFile = BesidePostings(Options.PostingsFile, kOpeningBalanceNames),
                        .OrgNumber = {},
                        .CompanyName = {},
                        .CentreOver = nullptr});
    // Reported whether or not a file was written, so a failed run shows its settings too.
    if (Options.Accept)
        ReportSettings(*form.Converter, out);
    if (written)
        out << "SIE file: " << Windows1252ToUtf8(form.GetSieFileName()) << '\n';
    // As tallox-convert: 3 for a written file no SIE reader takes.
    if (!written && form.Converter->Converted && form.Converter->Invalid.Any())
        return 3;
    return written ? 0 : 1;
}
