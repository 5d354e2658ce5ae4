// Closing the program while the Uniconta route waits ends the route: no box, no
// notice left, no panel, nothing imported. Each case runs in a process of its own,
// since a program asked to end stays so.
#include "client_bridge/route_fixture.h"

#include "platform/ui/application.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct Stage {
    const char* name;
    // True once the route waits where the program is to be closed.
    std::function<bool(const RecordingDialogs&, const TZTTalloxMainForm&)> reached;
};

bool NoticeOpen(const RecordingDialogs& dialogs, const char* text)
{
    const auto open = dialogs.OpenNotices();
    return std::find(open.begin(), open.end(), QString(text)) != open.end();
}

// Ends the death-test process at once: its windows are still open.
[[noreturn]] void ExitWith(bool ok)
{
    std::fflush(nullptr);
    std::_Exit(ok ? 0 : 1);
}

class RouteClosing : public MainWindowActions {
protected:
    // Runs the route, closes the program at the stage, and exits 0 when the route
    // ended as it should.
    [[noreturn]] void CloseDuring(const Stage& stage)
    {
        InstallLauncher();
        system_.EndingTakes = 2000;
        system_.RunClientProcess("VIRERIzeror.exe", 0, 60000);  // an old client, ending slowly
        ClientDelivers({{"ZTPostings.csv", "1000;Kasse;05-01-2021;-500,00;x;1\r\n7000;Bank;05-01-2021;500,00;x;1\r\n"}},
                       5000);
        bool closed = false;
        system_.OnSleep = [&] {
            if (!closed && stage.reached(dialogs_, *form_)) {
                closed = true;
                ui::Application::Terminate();  // as closing the last window does
            }
        };
        const bool result = form_->ImportFromUniconta();
        const bool ok = closed && !result && dialogs_.Boxes.empty() && dialogs_.OpenNotices().empty() &&
                        !form_->Panel6->isVisible() && form_->SieFileName.empty();
        ExitWith(ok);
    }
};

TEST_F(RouteClosing, EveryWaitGivesUpWhenTheProgramIsClosed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Stage stages[] = {
        {"stopping the old client",
         [](const RecordingDialogs& d, const TZTTalloxMainForm&) { return d.Notices.empty(); }},
        {"starting notice", [](const RecordingDialogs& d,
                               const TZTTalloxMainForm&) { return NoticeOpen(d, "Uniconta klient startes..."); }},
        {"waiting for the launcher to end",
         [](const RecordingDialogs& d, const TZTTalloxMainForm&) {
             return NoticeOpen(d, "UniConta klient er startet. Afventer data fra UniConta Klient...");
         }},
        {"waiting for the client to end",
         [](const RecordingDialogs& d, const TZTTalloxMainForm&) {
             return NoticeOpen(d, "Afventer Uniconta klient ...");
         }},
        {"company data", [](const RecordingDialogs&, const TZTTalloxMainForm& f) { return f.Panel6->isVisible(); }},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        EXPECT_EXIT(CloseDuring(stage), testing::ExitedWithCode(0), "");
    }
}

TEST_F(RouteClosing, TheLauncherWaitEndsWhenTheProgramIsClosed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto closeDuringExitWait = [this] {
        InstallLauncher();
        system_.LauncherNeverEnds = true;
        system_.OnSleep = [this] {
            if (NoticeOpen(dialogs_, "UniConta klient er startet. Afventer data fra UniConta Klient..."))
                ui::Application::Terminate();
        };
        const bool result = form_->ImportFromUniconta();
        ExitWith(!result && dialogs_.Boxes.empty() && dialogs_.OpenNotices().empty());
    };
    EXPECT_EXIT(closeDuringExitWait(), testing::ExitedWithCode(0), "");
}

}  // namespace
