// Running copies of the stand-in client VIRERIzeror.exe in tests: each copy lies in a
// private folder with its scenario, and writes into a private Documents folder.
#pragma once

#include "platform/os/os.h"
#include "platform/settings_test_support.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Polls until the condition holds; false when it still does not after a minute, which
// only a fault explains.
inline bool Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A copy of the client's program file, under the given name, with a scenario beside it.
// Whatever still runs from it when the copy goes is ended: only the test started it.
class ClientCopy {
public:
    explicit ClientCopy(const std::string& scenario, const std::string& programName = "VIRERIzeror.exe")
        : path_(folder_.Root() / programName)
    {
        std::filesystem::copy_file(TALLOX_TEST_CLIENT, path_);
        WriteFile(folder_.Root() / "VIRERIzeror.scenario", scenario);
    }
    ~ClientCopy()
    {
        for (const os::ProcessInfo& process : Running()) {
            os::Sys().TerminateProcess(process);
        }
    }
    ClientCopy(const ClientCopy&) = delete;
    ClientCopy& operator=(const ClientCopy&) = delete;

    // Engine text: the temporary folder's path is ASCII.
    std::string Path() const { return path_.string(); }
    std::filesystem::path Folder() const { return folder_.Root(); }
    // Lets a scenario's "wait-for go" go on.
    void Go() const { WriteFile(folder_.Root() / "go", ""); }

    std::vector<os::ProcessInfo> Running() const
    {
        std::vector<os::ProcessInfo> running;
        for (os::ProcessInfo& process : os::Sys().ListProcesses()) {
            if (process.ImagePath == Path()) {
                running.push_back(std::move(process));
            }
        }
        return running;
    }

private:
    TempFolder folder_;
    std::filesystem::path path_;
};

// A program started for a test and let go of when the test ends.
class StartedForTest {
public:
    explicit StartedForTest(const std::string& path) : program_(os::Sys().StartProgram(path)) {}
    ~StartedForTest()
    {
        if (program_) {
            os::Sys().ReleaseProgram(*program_);
        }
    }
    StartedForTest(const StartedForTest&) = delete;
    StartedForTest& operator=(const StartedForTest&) = delete;

    bool Started() const { return program_.has_value(); }
    std::int64_t Id() const { return program_ ? program_->Id : 0; }
    std::optional<int> ExitCode() const { return program_ ? os::Sys().ProgramExitCode(*program_) : std::nullopt; }
    // Nothing only when it did not start or did not end within a minute.
    std::optional<int> WaitForExitCode() const
    {
        Eventually([this] { return ExitCode().has_value(); });
        return ExitCode();
    }

private:
    std::optional<os::StartedProgram> program_;
};

// A Documents folder of its own, $HOME/Documents of a private home folder, for the
// lifetime of this object.
class PrivateDocuments {
public:
    PrivateDocuments() { std::filesystem::create_directories(Path()); }
    PrivateDocuments(const PrivateDocuments&) = delete;
    PrivateDocuments& operator=(const PrivateDocuments&) = delete;

    std::filesystem::path Path() const { return home_.Root() / "Documents"; }

private:
    TempFolder home_;
    ScopedEnvironment homeVariable_{"HOME", home_.Root().string()};
    ScopedEnvironment noSettingsFolder_{"XDG_CONFIG_HOME", std::nullopt};
};
