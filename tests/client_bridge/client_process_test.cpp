// The Uniconta route with real processes: the stand-in client in its detached mode,
// whose launcher ends at once while a copy of it delivers later, so the exit wait,
// the appearance wait and the disappearance wait all meet real processes; and the
// client delivering everything at once, which is not waited for.
#include "client_bridge/route_fixture.h"

#include "platform/os/processes_by_name.h"
#include "support/scoped_environment.h"
#include "text/files.h"

#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

// The real system, but with the program folder a test copy of the tool would have.
class SystemInFolder : public os::System {
public:
    explicit SystemInFolder(std::string folder) : folder_(std::move(folder)) {}
    std::string ProgramFolder() const override { return folder_; }

private:
    std::string folder_;
};

const std::string kPostingsAndCompany = "file ZTPostings.csv\n"
                                        "\"1000\";\"Kasse\";\"05-01-2025\";\"-500,00\";\"Husleje januar\";\"1\"\n"
                                        "\"7000\";\"Husleje\";\"05-01-2025\";\"500,00\";\"Husleje januar\";\"1\"\n"
                                        "end\n"
                                        "file ZTCompany.csv nobom\n"
                                        "12345678;Bager Hansen ApS;Bagervej 1;8000 Aarhus C\n"
                                        "end\n";

// A copy of the tool's folders with the stand-in client as its companion client,
// delivering as the scenario says, and the main window over the real system.
class ClientProcess : public testing::Test {
protected:
    TempFolder folder_;
    std::optional<ScopedEnvironment> config_;
    std::optional<SystemInFolder> system_;
    std::optional<os::ScopedSystem> installed_;
    RecordingDialogs dialogs_;

    void InstallClient(const std::string& scenario)
    {
        fs::create_directories(folder_.Root() / "Documents");
        fs::create_directories(folder_.Root() / "config");
        fs::create_directories(folder_.Root() / "program" / "Unic");
        fs::copy_file(TALLOX_TEST_CLIENT, folder_.Root() / "program" / "Unic" / "VIRERIzeror.exe");
        folder_.Write("program/Unic/VIRERIzeror.scenario", scenario);
        folder_.Write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + folder_.Path("Documents") + "\"\n");
        config_.emplace("XDG_CONFIG_HOME", folder_.Path("config"));
        system_.emplace(folder_.Path("program"));
        installed_.emplace(*system_);
    }
};

TEST_F(ClientProcess, TheRouteWaitsForADetachedClientAndImportsWhatItDelivers)
{
    InstallClient("detach\ndelay 1200\n" + kPostingsAndCompany);
    TZTTalloxMainForm form;
    form.show();
    Robot robot(form);

    EXPECT_TRUE(form.ImportFromUniconta());

    EXPECT_TRUE(dialogs_.Boxes.empty());
    EXPECT_EQ(robot.ProposedOrgNumber, "12345678");
    EXPECT_EQ(robot.ProposedCompanyName, "Bager Hansen ApS");
    EXPECT_EQ(form.SieFileName, folder_.Path("Documents/ZTPostings.se"));
    EXPECT_TRUE(fs::exists(form.SieFileName));
    EXPECT_EQ(os::CountProcesses("VIRERIzeror.exe"), 0);
    EXPECT_EQ(dialogs_.Notices.size(), 3u);
    EXPECT_TRUE(dialogs_.OpenNotices().empty());
}

// The launcher is the client itself: it writes all four files and ends before the route
// first looks for a client process. The nine appearance passes alone would take 27 s.
TEST_F(ClientProcess, AClientThatDeliveredAtOnceAndEndedIsNotWaitedFor)
{
    InstallClient(kPostingsAndCompany + "file ZTSaldo.csv\n"
                                        "\"\";\"X1\";\"1000\";\"Kasse\";\"250,00\";\"a\";\"b\";\"c\";\"d\";\"Bank\"\n"
                                        "end\n"
                                        "file ZTib.csv\n"
                                        "\"1000\";\"100,00\";\"\"\n"
                                        "end\n");
    TZTTalloxMainForm form;
    form.show();
    Robot robot(form);
    robot.AnswerImportWindow = false;
    const std::uint32_t pressed = os::Sys().TickCount();

    form.ImportFromUniconta();

    EXPECT_EQ(robot.PanelsAnswered, 1);
    EXPECT_EQ(robot.ProposedOrgNumber, "12345678");
    // A generous bound: the route's own pauses take under 2 s.
    EXPECT_LT(robot.PanelAnsweredAt - pressed, 15000u);
}

}  // namespace
