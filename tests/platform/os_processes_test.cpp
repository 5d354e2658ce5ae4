// Tests of os::System's process members on the real system, with copies of the stand-in client.
#include "platform/os/os.h"

#include "client_bridge/test_client_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace {

// A client that runs until the test lets it go on.
constexpr const char* kHeldClient = "wait-for go\n";

// Gives the whole line, such as "State: Z (zombie)". A process that is gone has no status file, so
// the first getline fails and the result is empty.
std::string ProcState(std::int64_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("State:")) {
            return line;
        }
    }
    return {};  // gone: reaped
}

// True only between a process's end and its reaping: once reaped, the state is empty and holds no
// "zombie".
bool IsZombie(std::int64_t pid)
{
    return ProcState(pid).find("zombie") != std::string::npos;
}

// Takes a fresh list at each call, so it can be polled with Eventually.
bool Lists(std::int64_t pid)
{
    const auto processes = os::Sys().ListProcesses();
    return std::any_of(processes.begin(), processes.end(), [pid](const auto& p) { return p.Id == pid; });
}

TEST(StartProgram, ExitCodeIsTheProgramsOwnAndStaysAfterReaping)
{
    // 255 is the highest code a Linux process can hand its parent, as the wait status keeps only
    // eight bits of it.
    for (const int code : {0, 7, 255}) {
        SCOPED_TRACE(code);
        ClientCopy client("exit " + std::to_string(code) + "\n");
        StartedForTest program(client.Path());
        ASSERT_TRUE(program.Started());
        EXPECT_EQ(program.WaitForExitCode(), code);
        // The system gives out a child's status only once, when it is reaped, so the second answer
        // has to come from a remembered code.
        EXPECT_EQ(program.ExitCode(), code) << "asked again after it was reaped";
    }
}

TEST(StartProgram, WhatIsNoProgramDoesNotStart)
{
    TempFolder folder;
    const auto path = [&folder](const char* name) { return (folder.Root() / name).string(); };
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the \x7F escape.
    WriteFile(folder.Root() / "not_executable", "\x7F"
                                                "ELF");
    // Without a "#!" line the kernel refuses this file, but a shell, or execvp, would fall back to
    // running it as a script, and touch would then leave its mark.
    WriteFile(folder.Root() / "text_marked_executable", "touch ran_by_a_shell\n");
    chmod(path("text_marked_executable").c_str(), 0700);
    std::filesystem::create_directory(folder.Root() / "folder");
    // With the execute bit set, permissions cannot be the reason for refusal; only its being a
    // folder can.
    chmod(path("folder").c_str(), 0700);
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing file", path("missing")},
        {"a folder", path("folder")},
        {"a file not marked executable", path("not_executable")},
        {"text marked executable is run by no shell", path("text_marked_executable")},
        {"empty path", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedForTest program(c.path);
        EXPECT_FALSE(program.Started());
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Root() / "ran_by_a_shell"));
}

TEST(StartProgram, TheProgramInheritsTheEnvironment)
{
    PrivateDocuments documents;  // the client finds its Documents folder through HOME
    ClientCopy client("file ZTCompany.csv\nend\n");
    StartedForTest program(client.Path());
    // Waiting for the end comes first, so the file is complete or missing for good when it is
    // looked for.
    EXPECT_EQ(program.WaitForExitCode(), 0);
    EXPECT_TRUE(std::filesystem::exists(documents.Path() / "ZTCompany.csv"));
}

TEST(ProgramExitCode, NothingForProgramsNotStartedHereOrReleased)
{
    ClientCopy client("");
    // Started without the StartedForTest guard, since this test releases the program itself.
    const auto program = os::Sys().StartProgram(client.Path());
    ASSERT_TRUE(program);
    // The program must have ended but still be unreaped, so that the release below is what reaps
    // it. The next test covers a release while it runs.
    ASSERT_TRUE(Eventually([&] { return IsZombie(program->Id); }));
    os::Sys().ReleaseProgram(*program);
    EXPECT_EQ(ProcState(program->Id), "") << "an ended program is reaped when released";
    EXPECT_EQ(os::Sys().ProgramExitCode(*program), std::nullopt);
    EXPECT_EQ(os::Sys().ProgramExitCode({0}), std::nullopt) << "0 would wait for any child";
    // To waitpid, -1 means any child, so it must be turned away like 0. The test's own id is no
    // child of it, and 2^40 does not fit a 32-bit process id: cut to its low 32 bits it would
    // become 0.
    EXPECT_EQ(os::Sys().ProgramExitCode({-1}), std::nullopt);
    EXPECT_EQ(os::Sys().ProgramExitCode({getpid()}), std::nullopt);
    EXPECT_EQ(os::Sys().ProgramExitCode({std::int64_t{1} << 40}), std::nullopt);
}

TEST(ReleaseProgram, ARunningProgramGoesOnAndIsReapedWhenItEnds)
{
    ClientCopy client(kHeldClient);
    const auto program = os::Sys().StartProgram(client.Path());
    ASSERT_TRUE(program);
    // The client is still held here, so the release cannot reap it yet; that has to happen later,
    // without a further call from the test.
    os::Sys().ReleaseProgram(*program);
    EXPECT_TRUE(Lists(program->Id)) << "released, not stopped";
    client.Go();
    // An empty state proves both the end and the reaping, as a zombie would still have a state
    // line.
    EXPECT_TRUE(Eventually([&] { return ProcState(program->Id).empty(); })) << ProcState(program->Id);
}

TEST(ListProcesses, ListsAStartedProgramByItsPathAndNeverThisProcess)
{
    ClientCopy client(kHeldClient);
    StartedForTest program(client.Path());
    ASSERT_TRUE(program.Started());
    const auto processes = os::Sys().ListProcesses();
    const auto found = std::find_if(processes.begin(), processes.end(),
                                    [&](const os::ProcessInfo& p) { return p.Id == program.Id(); });
    ASSERT_NE(found, processes.end());
    EXPECT_EQ(found->ImagePath, client.Path());
    EXPECT_EQ(found->ImageName, "VIRERIzeror.exe");
    EXPECT_FALSE(Lists(getpid()));
    // Only a name is demanded of every process. The path is checked just for the started one.
    for (const os::ProcessInfo& process : processes) {
        EXPECT_FALSE(process.ImageName.empty()) << process.Id;
    }
}

TEST(ListProcesses, AnEndedProgramNotYetReapedIsNotListed)
{
    ClientCopy client(kHeldClient);
    StartedForTest program(client.Path());
    ASSERT_TRUE(Eventually([&] { return Lists(program.Id()); }));
    client.Go();
    // A zombie keeps its entry under /proc, so it must be left out of the list by its state and
    // not by a missing entry.
    ASSERT_TRUE(Eventually([&] { return IsZombie(program.Id()); }));
    EXPECT_FALSE(Lists(program.Id()));
}

// Each refused entry has the rest right and one thing wrong, so a check that is dropped shows up
// as its own case. The calls run against one client, whose survival is proved by the successful
// call after the loop.
TEST(TerminateProcess, EndsTheListedProcessOnlyWhileItIsTheSame)
{
    ClientCopy client(kHeldClient);
    StartedForTest program(client.Path());
    ASSERT_TRUE(program.Started());
    const std::int64_t id = program.Id();
    // The test's true name and path are used, so only the check for its own id can refuse that
    // entry.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const struct {
        const char* name;
        os::ProcessInfo process;
    } refused[] = {
        {"another path", {id, "VIRERIzeror.exe", client.Folder().string() + "/other/VIRERIzeror.exe"}},
        {"another name, no path", {id, "other.exe", ""}},
        {"this process", {getpid(), self.substr(self.rfind('/') + 1), self}},
        {"no process", {0, "VIRERIzeror.exe", client.Path()}},
    };
    // The entry with id 0 matters for kill as well, which would take it as the caller's whole
    // process group, the test included.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(os::Sys().TerminateProcess(c.process));
    }
    EXPECT_TRUE(os::Sys().TerminateProcess({id, "VIRERIzeror.exe", client.Path()}))
        << "still running, so none of the refused ones was ended";
    // A program ended by a signal is reported as a shell does it, 128 plus the signal number:
    // SIGTERM is 15, so 143.
    EXPECT_EQ(program.WaitForExitCode(), 128 + SIGTERM);
    EXPECT_FALSE(os::Sys().TerminateProcess({id, "VIRERIzeror.exe", client.Path()})) << "ended and reaped";
}

TEST(TerminateProcess, ByNameWhenThePathWasNotTold)
{
    ClientCopy client(kHeldClient);
    StartedForTest program(client.Path());
    // Waits until the process is listed under its id before it is matched by name, since the entry
    // below gives no path.
    ASSERT_TRUE(Eventually([&] { return Lists(program.Id()); }));
    EXPECT_TRUE(os::Sys().TerminateProcess({program.Id(), "VIRERIzeror.exe", ""}));
    EXPECT_EQ(program.WaitForExitCode(), 128 + SIGTERM);
}

TEST(OpenUrl, StartsXdgOpenFromThePathAndLeavesOneThatRunsOnToItselfAndReapsIt)
{
    PrivateDocuments documents;
    // Held until Go and only then writes its file, so OpenUrl has to return while the opener still
    // runs.
    ClientCopy opener(std::string(kHeldClient) + "file ZTCompany.csv\nend\n", "xdg-open");
    {
        // PATH holds nothing but the opener's folder, so an xdg-open installed on the machine
        // cannot be started. The old value returns at the end of the block.
        ScopedEnvironment path("PATH", opener.Folder().string());
        EXPECT_FALSE(os::Sys().OpenUrl("--help")) << "an address is never taken for an option";
        EXPECT_TRUE(opener.Running().empty());
        EXPECT_TRUE(os::Sys().OpenUrl("https://example.com/External#!/login"));
    }
    // Noted before Go, because the id is needed for the zombie check after the opener has ended
    // and is no longer listed.
    const auto running = opener.Running();
    ASSERT_EQ(running.size(), 1u) << "still running: the wait for its verdict is short";
    opener.Go();
    EXPECT_TRUE(Eventually([&] { return std::filesystem::exists(documents.Path() / "ZTCompany.csv"); }));
    EXPECT_TRUE(Eventually([&] { return ProcState(running[0].Id).empty(); })) << "no zombie left behind";
}

TEST(OpenUrl, TakesXdgOpensVerdict)
{
    // xdg-open's codes: 0 handed on, 3 no browser or opener found, 4 the opener failed.
    PrivateDocuments documents;
    const struct {
        const char* name;
        const char* scenario;
        bool opened;
    } cases[] = {
        {"handed on", "exit 0\n", true},
        {"no browser found", "exit 3\n", false},
        {"the opener failed", "exit 4\n", false},
    };
    // Each case gets its own opener and PATH, and the scoped value is put back before the next one
    // starts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClientCopy opener(c.scenario, "xdg-open");
        ScopedEnvironment path("PATH", opener.Folder().string());
        EXPECT_EQ(os::Sys().OpenUrl("https://example.com/External#!/login"), c.opened);
    }
}

TEST(OpenUrl, FalseWhenXdgOpenIsNotFound)
{
    // An empty folder as the whole PATH makes the search fail even where xdg-open is installed.
    TempFolder emptyFolder;
    ScopedEnvironment path("PATH", emptyFolder.Root().string());
    EXPECT_FALSE(os::Sys().OpenUrl("https://example.com/"));
}

}  // namespace
