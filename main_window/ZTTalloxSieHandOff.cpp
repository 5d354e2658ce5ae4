// The main window's hand-off, "Hent SIE fil og åben pelmar": a copy of the SIE file saved
// (never over a file the conversion used), and the portal opened.
#include "main_window/ZTTalloxMainUnit.h"

#include "client_bridge/client_files.h"
#include "import_window/readable_postings_path.h"
#include "main_window/kept_files.h"
#include "platform/os/os.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/text.h"
#include "text/ascii.h"
#include "text/exceptions.h"
#include "text/files.h"
#include "text/tstring.h"

// Saves a copy of the current SIE file under a name the user chooses, then opens the portal.
// Label7Click runs the steps: load, ask, compare the answer with the files to keep, write, open.
// Cancelling the dialog skips only the copy and the portal still opens, while an unusable name or
// a kept file's name ends the action before it.
const char* const PortalAddress = "https://pelmar.zentora.dk/External#!/login";

namespace {

const char* const kCopyNotSavedTitle = "SIE fil ikke gemt";

// The name after the folder part.
std::string FileNameOf(const std::string& path)
{
    // Relies on FolderOf returning a leading piece of path, whose length marks where the name
    // starts.
    return path.substr(FolderOf(path).size());
}

// The CVR number names the copy; without one, the SIE file's own name does.
std::string ProposedCopyName(const std::string& orgNumber, const std::string& sieFile)
{
    // "12345678" proposes "12345678.SE"; a number of blanks only counts as none.
    return TrimBlanksAndControls(orgNumber).empty() ? FileNameOf(sieFile) : orgNumber + ".SE";
}

}  // namespace

void TZTTalloxMainForm::Label7Click()
{
    TString sie;
    // Read before the dialog opens, so the copy holds what the file held at the click.
    sie.LoadFromFile(SieFileName, false);
    std::optional<std::string> chosen;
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
        // Reached only once the copy is written. From here the copy is the current SIE file: the
        // next dialog starts in its folder, and OpenPortal names it.
        SieFileName = *chosen;
    }
    OpenPortal();
}

std::vector<KeptFile> TZTTalloxMainForm::FilesTheCopyKeeps() const
{
    // Paths may be empty, as NamesFile matches no empty path. The order decides the wording of a
    // refusal, since KeptFileNamed returns the first match.
    std::vector<KeptFile> kept = {
        {importedPostingsFile_, "posteringsfilen"},
        {PostingsCsvFile, "posteringsfilen"},
        {BalanceCsvFile, "balancefilen"},
        {OpeningBalanceCsvFile, "filen med indgående balancer"},
        {CompanyCsvFile, "en af Uniconta klientens datafiler"},
    };
    const std::string documents = os::Sys().DocumentsFolder();
    // Without a Documents folder the names would be joined to a bare separator, so none are added.
    if (!documents.empty())
        for (const char* name : kClientFiles)
            kept.push_back({documents + kPathSeparator + name, "en af Uniconta klientens datafiler"});
    return kept;
}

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
    // Lets the user copy the address and the file's path out of the box.
    box.TextSelectable = true;
    ui::ShowMessageBox(box, this);
}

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
