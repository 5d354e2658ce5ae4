// The companion client started and awaited, with the notices the user sees meanwhile.
#include "client_bridge/client_launch.h"

#include "client_bridge/client_files.h"
#include "client_bridge/client_install.h"
#include "platform/os/os.h"
#include "platform/os/processes_by_name.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait.h"
#include "text/files.h"

#include <QWidget>

namespace {

// How long the old client gets to end after it was asked to, before its files go.
constexpr std::uint32_t kStopOldClientMilliseconds = 5000;
// Looks are counted from 0, so pass++ == 9 holds at the tenth look, after nine passes of 3000 ms
// or about 27 seconds.
constexpr int kAppearancePasses = 9;
constexpr std::int32_t kAppearancePassMilliseconds = 3000;
// A pass of the exit and disappearance waits: short, so the window stays responsive.
constexpr std::int32_t kPollMilliseconds = 5;

const char* const kTimeoutText =
    "Kan ikke starte Uniconta Klient indenfor rimlig tid.\r\n"
    "Hvis det er første gang Uniconta Klient forsøges startet, skal den først installeres på din maskine\r\n"
    "Installation startes automatisk. Hvis der bliver vist en installatione dialog, så trykkes install.\r\n"
    "Når UniConta klienten er installeret kan import forsøges igen";

// A wait also returns when the program is asked to end, so callers ask this afterwards to tell
// that from a condition that was met.
bool Abandoned()
{
    return ui::Application::Terminated();
}

void StopOldClient()
{
    os::KillProcesses(kClientImage);
    const std::uint32_t start = os::Sys().TickCount();
    ui::WaitUntil(
        [&] {
            // A client still running after 5000 ms ends the wait too, and LaunchClient then goes
            // on to delete the files.
            return os::CountProcesses(kClientImage) == 0 || os::Sys().TickCount() - start >= kStopOldClientMilliseconds;
        },
        kPollMilliseconds);
}

}  // namespace

bool RunAndWaitForExit(QWidget& Window, const std::string& FileName)
{
    ui::Notice started(&Window, {"UniConta klient er startet. Afventer data fra UniConta Klient..."});
    ui::WaitWithMessages(100);
    const std::optional<os::StartedProgram> program = os::Sys().StartProgram(FileName);
    if (!program)
        return false;
    ui::WaitUntil([&] { return os::Sys().ProgramExitCode(*program).has_value(); }, kPollMilliseconds);
    os::Sys().ReleaseProgram(*program);
    // Also reached when the wait gave up because the program was asked to end, so LaunchClient
    // checks Abandoned once more before it reports success.
    return true;
}

bool LaunchClient(QWidget& Window, const std::string& Documents)
{
    StopOldClient();
    if (Abandoned())
        return false;
    // Comes after stopping the old client and before starting the new one, so that files found
    // later can be taken as this run's.
    for (const char* name : kClientFiles)
        os::Sys().DeleteFile(Documents + kPathSeparator + name);

    const std::string folder = os::Sys().ProgramFolder();
    const std::string launcher = ClientLauncherPath(folder);
    // An empty folder would make the launcher path begin with the separator, so it is refused
    // before the file is looked for.
    if (folder.empty() || !os::Sys().FileExists(launcher)) {
        ui::ShowMessageBox("Fejl. Kunne ikke starte Klient program!", ui::Application::Title(), ui::MessageIcon::None,
                           &Window);
        return false;
    }
    ui::Notice starting(&Window, {"Uniconta klient startes..."});
    ui::WaitWithMessages(500);
    if (Abandoned())
        return false;
    if (!RunAndWaitForExit(Window, launcher)) {
        // Closed first, so the notice does not stay up together with the box.
        starting.Close();
        ui::ShowMessageBox(kTimeoutText, "Timeout for Smart Client", ui::MessageIcon::None, &Window);
        return false;
    }
    return !Abandoned();
}

// The launcher may hand over to a client process of the same name.
bool WaitForClientToFinish(QWidget& Window, const std::string& Documents)
{
    ui::Notice waiting(&Window, {"Afventer Uniconta klient ...", true});
    ui::WaitWithMessages(500);
    int pass = 0;
    ui::WaitUntil(
        [&] {
            // pass++ stands first so that every look is counted; the files are checked only while
            // no client process is seen.
            return pass++ == kAppearancePasses || os::CountProcesses(kClientImage) > 0 || AllDataDelivered(Documents);
        },
        kAppearancePassMilliseconds);
    if (Abandoned())
        return false;
    ui::WaitWithMessages(500);
    // If no client process has been seen and none has come since, this ends at its first look and
    // the result is still true.
    ui::WaitUntil([] { return os::CountProcesses(kClientImage) == 0; }, kPollMilliseconds);
    return !Abandoned();
}
