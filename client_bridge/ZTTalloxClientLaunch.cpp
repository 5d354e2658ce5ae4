// The companion-client route of the main window, first half: clearing out the last
// run, starting the client, waiting for it to finish, and checking its delivery.
#include "main_window/ZTTalloxMainUnit.h"

#include "client_bridge/client_files.h"
#include "platform/os/os.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/text.h"
#include "platform/ui/wait.h"
#include "text/ascii.h"
#include "text/files.h"

namespace {

constexpr int CSIDL_PERSONAL = 5;

// How long the old client gets to end after it was asked to, before its files go.
constexpr std::uint32_t kStopOldClientMilliseconds = 5000;
constexpr int kAppearancePasses = 9;
constexpr std::int32_t kAppearancePassMilliseconds = 3000;
// A pass of the exit and disappearance waits: short, so the window stays responsive.
constexpr std::int32_t kPollMilliseconds = 5;

const char* const kTimeoutText =
    "Kan ikke starte Uniconta Klient indenfor rimlig tid.\r\n"
    "Hvis det er første gang Uniconta Klient forsøges startet, skal den først installeres på din maskine\r\n"
    "Installation startes automatisk. Hvis der bliver vist en installatione dialog, så trykkes install.\r\n"
    "Når UniConta klienten er installeret kan import forsøges igen";
const char* const kNoDataText =
    "Online data blev ikke modtaget. Der kan være flere fejl muligheder men sikre dig at maskinen har internet "
    "adgang, før andet fortages.\r\n"
    "Hvis det er første gang du starter import fra uniconta eller der er kommet en ny version af uniconta modulet "
    "kan denne fejl forekomme da uniconta programmet lige skal installeres.\r\n"
    "Tryk ja til at installere hvis den sprøger om det og prøv import igen.";

// A process whose image is Name, by its file name or its whole path, ASCII case ignored.
bool Matches(const os::ProcessInfo& process, const std::string& name)
{
    const std::string wanted = UpperAscii(name);
    return UpperAscii(process.ImageName) == wanted || UpperAscii(process.ImagePath) == wanted;
}

}  // namespace

bool TZTTalloxMainForm::RouteAbandoned()
{
    return ui::Application::Terminated();
}

std::string TZTTalloxMainForm::GetSpecialFolder(int FolderId, bool)
{
    // Only the Documents folder is ever asked for; it is never created.
    return FolderId == CSIDL_PERSONAL ? os::Sys().DocumentsFolder() : std::string();
}

std::int32_t TZTTalloxMainForm::CountProcesses(const std::string& Name)
{
    std::int32_t count = 0;
    for (const os::ProcessInfo& process : os::Sys().ListProcesses())
        count += Matches(process, Name) ? 1 : 0;
    return count;
}

bool TZTTalloxMainForm::KillProcesses(const std::string& Name)
{
    bool outcome = false;
    for (const os::ProcessInfo& process : os::Sys().ListProcesses())
        if (Matches(process, Name))
            outcome = os::Sys().TerminateProcess(process);
    return outcome;
}

bool TZTTalloxMainForm::RunAndWaitForExit(const std::string& FileName)
{
    ui::Notice started(this, {"UniConta klient er startet. Afventer data fra UniConta Klient..."});
    ui::WaitWithMessages(100);
    const std::optional<os::StartedProgram> program = os::Sys().StartProgram(FileName);
    if (!program)
        return false;
    ui::WaitUntil([&] { return os::Sys().ProgramExitCode(*program).has_value(); }, kPollMilliseconds);
    os::Sys().ReleaseProgram(*program);
    return true;
}

bool TZTTalloxMainForm::ImportFromUniconta()
{
    CompanyName.clear();
    OrgNumber.clear();
    const std::string documents = GetSpecialFolder(CSIDL_PERSONAL, false);
    // An unknown folder would turn the deletions below into deletions at the root.
    if (documents.empty() || !os::Sys().FolderExists(documents)) {
        ui::ShowMessageBox("Dokumentmappen kunne ikke findes.", ui::Application::Title(), ui::MessageIcon::None, this);
        return false;
    }
    if (!LaunchClient(documents) || !WaitForClientToFinish())
        return false;
    if (!AnyDataDelivered(documents)) {
        ui::ShowMessageBox(kNoDataText, "Data blev ikke hentet", ui::MessageIcon::None, this);
        return false;
    }
    return ImportDeliveredData(documents);
}

// Stops a client left running (so it cannot deliver into this run), deletes the last
// run's files, and runs the launcher until it ends.
bool TZTTalloxMainForm::LaunchClient(const std::string& Documents)
{
    KillProcesses(kClientImage);
    const std::uint32_t start = os::Sys().TickCount();
    ui::WaitUntil(
        [&] {
            return CountProcesses(kClientImage) == 0 || os::Sys().TickCount() - start >= kStopOldClientMilliseconds;
        },
        kPollMilliseconds);
    if (RouteAbandoned())
        return false;
    for (const char* name : kClientFiles)
        os::Sys().DeleteFile(Documents + kPathSeparator + name);

    const std::string folder = os::Sys().ProgramFolder();
    // "\Unic\VIRERIzeror.exe" below the program's folder.
    const std::string launcher = folder + kPathSeparator + "Unic" + kPathSeparator + kClientImage;
    if (folder.empty() || !os::Sys().FileExists(launcher)) {
        ui::ShowMessageBox("Fejl. Kunne ikke starte Klient program!", ui::Application::Title(), ui::MessageIcon::None,
                           this);
        return false;
    }
    ui::Notice starting(this, {"Uniconta klient startes..."});
    ui::WaitWithMessages(500);
    if (RouteAbandoned())
        return false;
    if (!RunAndWaitForExit(launcher)) {
        starting.Close();
        ui::ShowMessageBox(kTimeoutText, "Timeout for Smart Client", ui::MessageIcon::None, this);
        return false;
    }
    return !RouteAbandoned();
}

// The launcher may hand over to a client process of the same name: wait for one to
// appear, then for every one to end.
bool TZTTalloxMainForm::WaitForClientToFinish()
{
    ui::Notice waiting(this, {"Afventer Uniconta klient ...", true});
    ui::WaitWithMessages(500);
    int pass = 0;
    ui::WaitUntil([&] { return pass++ == kAppearancePasses || CountProcesses(kClientImage) > 0; },
                  kAppearancePassMilliseconds);
    if (RouteAbandoned())
        return false;
    ui::WaitWithMessages(500);
    ui::WaitUntil([this] { return CountProcesses(kClientImage) == 0; }, kPollMilliseconds);
    return !RouteAbandoned();
}
