// The main window's actions: "Forbind til Uniconta..." with its result, a postings
// file opened without the client (dropped, or chosen with "Åbn posteringsfil..."), and
// "Hent SIE fil og åben pelmar", which saves a copy of the SIE file (never over a file
// the conversion used) and opens the portal.
#include "main_window/ZTTalloxMainUnit.h"

#include "client_bridge/client_files.h"
#include "import_window/readable_postings_path.h"
#include "main_window/kept_files.h"
#include "platform/os/os.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/label.h"
#include "platform/ui/text.h"
#include "text/ascii.h"
#include "text/exceptions.h"
#include "text/files.h"
#include "text/tstring.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

// Used twice by OpenPortal: to open the browser, and as text the user can copy if that fails.
const char* const PortalAddress = "https://pelmar.zentora.dk/External#!/login";

namespace {

// Shared by the box for an unusable name and the box for a name that belongs to a kept file.
const char* const kCopyNotSavedTitle = "SIE fil ikke gemt";

// Marks an action as running and disables both actions; on every way out it clears
// the mark and re-enables what it disabled, Label7 only while there is an SIE file to
// hand over.
class ActionsDisabled {
public:
    // The initialisers record each enabled state before the body switches it off, so a control
    // that was already disabled is not enabled by the destructor.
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
        // SieFileName is read now, not at construction, because the action may have changed it.
        if (label7WasEnabled_ && !TrimBlanksAndControls(form_.SieFileName).empty())
            form_.Label7->setEnabled(true);
    }
    // A copy would clear the mark and enable the controls a second time, possibly while the action
    // still runs.
    ActionsDisabled(const ActionsDisabled&) = delete;
    ActionsDisabled& operator=(const ActionsDisabled&) = delete;

private:
    TZTTalloxMainForm& form_;
    bool& running_;
    bool lblWasEnabled_;
    bool button3WasEnabled_;
    bool label7WasEnabled_;
};

// The name after the folder part.
std::string FileNameOf(const std::string& path)
{
    // Relies on FolderOf returning a leading part of path, whose length is where the name starts.
    return path.substr(FolderOf(path).size());
}

// The CVR number names the copy; without one, the SIE file's own name does.
std::string ProposedCopyName(const std::string& orgNumber, const std::string& sieFile)
{
    // "12345678" gives "12345678.SE"; an empty or blank number gives the name of sieFile.
    return TrimBlanksAndControls(orgNumber).empty() ? FileNameOf(sieFile) : orgNumber + ".SE";
}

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
    // A named object lives until the function returns or throws, so the controls stay disabled
    // throughout Action.
    ActionsDisabled disabled(*this, actionRunning_);
    Action();
}

void TZTTalloxMainForm::lblClick()
{
    // A false result still reaches ShowImportResult, which then skips the message and only
    // refreshes the paths.
    WithActionsDisabled([this] { ShowImportResult(ImportFromUniconta()); });
}

void TZTTalloxMainForm::Button3Click()
{
    // The dialog and the file checks run before the actions are disabled; that happens in
    // ImportPostingsFile.
    if (const std::optional<QString> chosen = ChoosePostingsFile())
        ImportPostingsFileNamed(*chosen);
}

// Clears what an earlier import left behind, so its company data and balances are not mixed with
// these postings. The company panel therefore opens with empty fields. Capturing FileName by
// reference works because the action runs before this method returns.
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
        // Both balance files are left empty here, whereas ImportDeliveredData passes those whose
        // check boxes are ticked.
        const bool written = RunImportWindow({}, {});
        UpdatePanelStates();
        ShowImportResult(written);
    });
}

void TZTTalloxMainForm::ShowImportResult(bool Written)
{
    if (Written) {
        ui::ShowMessageBox("Import er foretaget med succes.\r\nDu kan nu trykke på \"Hent SIE fil og åben pelmar\"",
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

void TZTTalloxMainForm::Label7Click()
{
    TString sie;
    // The text is read before a name is asked for, and the copy is later written from memory.
    sie.LoadFromFile(SieFileName, false);
    std::optional<std::string> chosen;
    // Cancelling the dialog leaves chosen empty, so no copy is made but the portal still opens. A
    // name that cannot be used ends the whole action instead.
    if (const std::optional<QString> answer = ChooseSieFile(SieFileName)) {
        chosen = UsableFileName(*answer, kCopyNotSavedTitle, this);
        if (!chosen)
            return;
    }
    // The SIE file itself chosen (the name proposed without a CVR number): it is already there.
    if (chosen && !NamesFile(*chosen, SieFileName)) {
        const std::vector<KeptFile> kept = FilesTheCopyKeeps();
        if (const KeptFile* named = KeptFileNamed(*chosen, kept)) {
            RefuseCopyOver(*chosen, *named);
            return;
        }
        ReplaceFileWhole(*chosen, [&](FileWriter& temporary) { sie.WriteTo(temporary); });
        // Set only after the copy is written; if writing throws, SieFileName still names the
        // earlier file. From here on the copy is the SIE file, both in OpenPortal's box and for
        // the next click.
        SieFileName = *chosen;
    }
    OpenPortal();
}

// importedPostingsFile_ is what the last import window run reported, while PostingsCsvFile can
// since have been replaced, so both are listed. Names may be empty, as after ImportPostingsFile
// has cleared them.
std::vector<KeptFile> TZTTalloxMainForm::FilesTheCopyKeeps() const
{
    std::vector<KeptFile> kept = {
        {importedPostingsFile_, "posteringsfilen"},
        {PostingsCsvFile, "posteringsfilen"},
        {BalanceCsvFile, "balancefilen"},
        {OpeningBalanceCsvFile, "filen med indgående balancer"},
        {CompanyCsvFile, "en af Uniconta klientens datafiler"},
    };
    const std::string documents = os::Sys().DocumentsFolder();
    // With an empty folder the names below would begin with the separator and point at the root.
    if (!documents.empty())
        for (const char* name : kClientFiles)
            kept.push_back({documents + kPathSeparator + name, "en af Uniconta klientens datafiler"});
    return kept;
}

// Kept.Description is put in the middle of a Danish sentence, so it must be a noun phrase without
// a full stop.
void TZTTalloxMainForm::RefuseCopyOver(const std::string& Chosen, const KeptFile& Kept)
{
    ui::ShowMessageBox(QString("Kopien af SIE filen kan ikke gemmes som\r\n") + ui::ToQString(Chosen) +
                           "\r\nda det er " + Kept.Description + ". Vælg et andet navn.",
                       kCopyNotSavedTitle, ui::MessageIcon::None, this);
}

void TZTTalloxMainForm::OpenPortal()
{
    if (os::Sys().OpenUrl(PortalAddress))
        return;
    ui::MessageBoxRequest box;
    box.Title = "Kunne ikke åbne pelmar";
    box.Text = QString("pelmar kunne ikke åbnes i en browser.\r\nÅbn selv denne adresse i en browser, og upload "
                       "SIE filen der:\r\n\r\n") +
               PortalAddress + "\r\n\r\nSIE filen: " + ui::ToQString(SieFileName);
    // Lets the user copy the address out of the box.
    box.TextSelectable = true;
    ui::ShowMessageBox(box, this);
}

// Starts in the folder of the current SIE file. The proposed name uses OrgNumber as last confirmed
// in the company panel.
std::optional<QString> TZTTalloxMainForm::ChooseSieFile(const std::string& Current)
{
    ui::FileDialogRequest request;
    request.Kind = ui::FileDialogKind::Save;
    request.Filters = {{"SIE files", "*.SE"}};
    request.FilterIndex = 1;
    request.InitialFolder = ui::ToQString(Current.empty() ? std::string() : FolderOf(Current));
    request.FileName = ui::ToQString(ProposedCopyName(OrgNumber, Current));
    request.DefaultSuffix = "SE";
    return ui::RunFileDialog(request, this);
}

// The second filter admits names without .csv, which a drop refuses; ReadablePostingsPath then
// judges the content.
std::optional<QString> TZTTalloxMainForm::ChoosePostingsFile()
{
    ui::FileDialogRequest request;
    request.Kind = ui::FileDialogKind::Open;
    request.Filters = {{"CSV", "*.csv"}, {"All Files", "*.*"}};
    request.InitialFolder = ui::ToQString(os::Sys().DocumentsFolder());
    return ui::RunFileDialog(request, this);
}

// lbl is disabled while an action runs, so a drag that enters meanwhile is not accepted.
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

// The first argument is by convention the program itself, so the file is the second; further ones
// are ignored.
void TZTTalloxMainForm::OpenFileNamedAtStart(const QStringList& Arguments)
{
    if (Arguments.size() > 1)
        ImportPostingsFileNamedLater(Arguments[1]);
}

// The import waits on boxes and panels, so it is queued: a drop handler can return first, and a
// file named at start waits for the event loop. FileName is captured by value because the caller's
// string may be gone by then. With this as context, Qt discards the call if the window is
// destroyed first.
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
