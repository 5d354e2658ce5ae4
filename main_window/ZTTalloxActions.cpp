// The main window's actions that import, one at a time: "Forbind til Uniconta...", and a
// postings file opened without the client (dropped, named at start, or chosen with
// "Åbn posteringsfil..."), each ended by its result.
#include "main_window/ZTTalloxMainUnit.h"

#include "import_window/readable_postings_path.h"
#include "platform/os/os.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/label.h"
#include "platform/ui/text.h"
#include "text/ascii.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace {

// Marks an action as running and disables both actions; on every way out it clears
// the mark and re-enables what it disabled, Label7 only while there is an SIE file to
// hand over.
class ActionsDisabled {
public:
    ActionsDisabled(TZTTalloxMainForm& form, bool& running)
        : form_(form),
          running_(running),
          lblWasEnabled_(form.lbl->isEnabled()),
          button3WasEnabled_(form.Button3->isEnabled()),
          label7WasEnabled_(form.Label7->isEnabled())
    {
        running_ = true;
        form_.lbl->setEnabled(false);
        form_.Button3->setEnabled(false);
        form_.Label7->setEnabled(false);
    }
    ~ActionsDisabled()
    {
        running_ = false;
        if (lblWasEnabled_)
            form_.lbl->setEnabled(true);
        if (button3WasEnabled_)
            form_.Button3->setEnabled(true);
        if (label7WasEnabled_ && !TrimBlanksAndControls(form_.SieFileName).empty())
            form_.Label7->setEnabled(true);
    }
    ActionsDisabled(const ActionsDisabled&) = delete;
    ActionsDisabled& operator=(const ActionsDisabled&) = delete;

private:
    TZTTalloxMainForm& form_;
    bool& running_;
    bool lblWasEnabled_;
    bool button3WasEnabled_;
    bool label7WasEnabled_;
};

bool IsCsvFile(const QUrl& url)
{
    return url.isLocalFile() && url.toLocalFile().endsWith(".csv", Qt::CaseInsensitive);
}

}  // namespace

void TZTTalloxMainForm::WithActionsDisabled(const std::function<void()>& Action)
{
    // While one runs, its waits let events through; a second run would start inside the first.
    if (actionRunning_)
        return;
    ActionsDisabled disabled(*this, actionRunning_);
    Action();
}

void TZTTalloxMainForm::lblClick()
{
    WithActionsDisabled([this] { ShowImportResult(ImportFromUniconta()); });
}

void TZTTalloxMainForm::Button3Click()
{
    if (const std::optional<QString> chosen = ChoosePostingsFile())
        ImportPostingsFileNamed(*chosen);
}

void TZTTalloxMainForm::ImportPostingsFile(const std::string& FileName)
{
    WithActionsDisabled([this, &FileName] {
        OrgNumber.clear();
        CompanyName.clear();
        CompanyCsvFile.clear();
        BalanceCsvFile.clear();
        OpeningBalanceCsvFile.clear();
        PostingsCsvFile = FileName;
        if (!ConfirmCompanyData())
            return;
        const bool written = RunImportWindow({}, {});
        UpdatePanelStates();
        ShowImportResult(written);
    });
}

void TZTTalloxMainForm::ShowImportResult(bool Written)
{
    if (Written) {
        ui::ShowMessageBox(
            QString("Import er foretaget med succes.\r\nDu kan nu trykke på \"%1\"").arg(QString(kHandOffCaption)),
            "Import status", ui::MessageIcon::None, this);
        // The keyboard goes on to the next step, enabled again by the import's end.
        Label7->setFocus();
    }
    ShowFilePaths();
}

void TZTTalloxMainForm::ShowFilePaths()
{
    Label4->setText(ui::ToQString(CompanyCsvFile));
    Label5->setText(ui::ToQString(BalanceCsvFile));
    Label6->setText(ui::ToQString(PostingsCsvFile));
    Label15->setText(ui::ToQString(OpeningBalanceCsvFile));
}

std::optional<QString> TZTTalloxMainForm::ChoosePostingsFile()
{
    ui::FileDialogRequest request;
    request.Kind = ui::FileDialogKind::Open;
    request.Filters = {{"CSV", "*.csv"}, {"All Files", "*.*"}};
    request.InitialFolder = ui::ToQString(os::Sys().DocumentsFolder());
    return ui::RunFileDialog(request, this);
}

void TZTTalloxMainForm::dragEnterEvent(QDragEnterEvent* Event)
{
    const QList<QUrl> urls = Event->mimeData()->urls();
    if (urls.size() == 1 && IsCsvFile(urls.front()) && lbl->isEnabled())
        Event->acceptProposedAction();
}

void TZTTalloxMainForm::dropEvent(QDropEvent* Event)
{
    const QList<QUrl> urls = Event->mimeData()->urls();
    if (urls.size() != 1 || !IsCsvFile(urls.front()))
        return;
    Event->acceptProposedAction();
    ImportPostingsFileNamedLater(urls.front().toLocalFile());
}

void TZTTalloxMainForm::OpenFileNamedAtStart(const QStringList& Arguments)
{
    if (Arguments.size() > 1)
        ImportPostingsFileNamedLater(Arguments[1]);
}

void TZTTalloxMainForm::ImportPostingsFileNamedLater(const QString& FileName)
{
    QMetaObject::invokeMethod(
        this, [this, FileName] { ImportPostingsFileNamed(FileName); }, Qt::QueuedConnection);
}

void TZTTalloxMainForm::ImportPostingsFileNamed(const QString& FileName)
{
    if (const std::optional<std::string> path = ReadablePostingsPath(FileName, this))
        ImportPostingsFile(*path);
}
