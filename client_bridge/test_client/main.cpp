// VIRERIzeror.exe, a stand-in for the companion client in tests and demonstrations: it
// writes the client's data files into the Documents folder as the scenario file
// VIRERIzeror.scenario beside it tells (scenario.h gives the format). On Windows it is a
// program without a console, as the companion client is.
//
// A scenario that cannot be read, a missing Documents folder and a file that cannot be
// written end it with exit code 125 and a message on the error output.
#include "client_bridge/test_client/own_program.h"
#include "client_bridge/test_client/scenario.h"
#include "platform/os/os.h"
#include "text/files.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr int kFailed = 125;

std::string ReadScenarioText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(file), {}};
}

void WaitUntilExists(const std::filesystem::path& path)
{
    while (!std::filesystem::exists(path)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Written under a passing name, then renamed, so a reader never sees half a file.
void WriteDataFile(const std::string& path, std::string_view bytes)
{
    const std::string passing = path + ".partial";
    WriteWholeFile(passing, bytes);
    std::filesystem::rename(SystemPath(passing), SystemPath(path));
}

// Every file is encoded before anything starts, so content that cannot be encoded
// leaves no file written and no copy started.
std::vector<std::string> EncodedFiles(const test_client::Scenario& scenario)
{
    std::vector<std::string> contents;
    for (const test_client::DataFile& file : scenario.Files) {
        contents.push_back(test_client::DataFileBytes(file));
    }
    return contents;
}

void Deliver(const test_client::Scenario& scenario, const std::vector<std::string>& contents,
             const std::filesystem::path& programFolder)
{
    if (!scenario.WaitFor.empty()) {
        WaitUntilExists(programFolder / scenario.WaitFor);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(scenario.DelayMilliseconds));
    const std::string documents = os::Sys().DocumentsFolder();
    if (documents.empty()) {
        throw std::runtime_error("no Documents folder");
    }
    for (std::size_t i = 0; i < contents.size(); ++i) {
        WriteDataFile(documents + kPathSeparator + scenario.Files[i].Name, contents[i]);
    }
}

int Run(bool isDetachedCopy)
{
    const std::filesystem::path self = test_client::OwnProgramPath();
    const auto scenario = test_client::ParseScenario(ReadScenarioText(self.parent_path() / "VIRERIzeror.scenario"));
    const auto contents = EncodedFiles(scenario);
    if (scenario.Detach && !isDetachedCopy) {
        test_client::StartDetachedCopy(self);
    } else {
        Deliver(scenario, contents, self.parent_path());
    }
    return scenario.ExitCode;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc > 1 && argv[1] == test_client::kDetachedCopyArgument);
    } catch (const std::exception& error) {
        std::cerr << "VIRERIzeror.exe: " << error.what() << '\n';
        return kFailed;
    }
}
