// The Uniconta route with real processes: the stand-in client in its detached mode,
// whose launcher ends at once while a copy of it delivers later, so the exit wait,
// the appearance wait and the disappearance wait all meet real processes.
#include "client_bridge/route_fixture.h"

#include "platform/os/processes_by_name.h"
#include "support/scoped_environment.h"
#include "text/files.h"

#include <filesystem>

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

const char* const kScenario = "detach\n"
                              "delay 1200\n"
                              "file ZTPostings.csv\n"
                              "\"1000\";\"Kasse\";\"05-01-2025\";\"-500,00\";\"Husleje januar\";\"1\"\n"
                              "\"7000\";\"Husleje\";\"05-01-2025\";\"500,00\";\"Husleje januar\";\"1\"\n"
                              "end\n"
                              "file ZTCompany.csv nobom\n"
                              "12345678;Bager Hansen ApS;Bagervej 1;8000 Aarhus C\n"
                              "end\n";

TEST(ClientProcess, TheRouteWaitsForADetachedClientAndImportsWhatItDelivers)
{
    TempFolder folder;
    fs::create_directories(folder.Root() / "Documents");
    fs::create_directories(folder.Root() / "config");
    fs::create_directories(folder.Root() / "program" / "Unic");
    const fs::path client = folder.Root() / "program" / "Unic" / "VIRERIzeror.exe";
    fs::copy_file(TALLOX_TEST_CLIENT, client);
    folder.Write("program/Unic/VIRERIzeror.scenario", kScenario);
    folder.Write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + folder.Path("Documents") + "\"\n");
    ScopedEnvironment config("XDG_CONFIG_HOME", folder.Path("config"));
    SystemInFolder system(folder.Path("program"));
    os::ScopedSystem installed(system);
    RecordingDialogs dialogs;
    TZTTalloxMainForm form;
    form.show();
    Robot robot(form);

    EXPECT_TRUE(form.ImportFromUniconta());

    EXPECT_TRUE(dialogs.Boxes.empty());
    EXPECT_EQ(robot.ProposedOrgNumber, "12345678");
    EXPECT_EQ(robot.ProposedCompanyName, "Bager Hansen ApS");
    EXPECT_EQ(form.SieFileName, folder.Path("Documents/ZTPostings.se"));
    EXPECT_TRUE(fs::exists(form.SieFileName));
    EXPECT_EQ(os::CountProcesses("VIRERIzeror.exe"), 0);
    EXPECT_EQ(dialogs.Notices.size(), 3u);
    EXPECT_TRUE(dialogs.OpenNotices().empty());
}

}  // namespace
