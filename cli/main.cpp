// tallox-convert's entry point: the options read, the conversion run, its exit code returned.
#include "cli/convert.h"
#include "cli/failure_report.h"
#include "cli/options.h"
#include "engine/clock.h"
#include "platform/os/os.h"

#include <iostream>
#include <variant>
#include <vector>

// Runs one conversion from start to exit code: the process-wide setup comes first, then the
// parsing, and a usage error ends the run before any conversion starts.
int main(int argc, char* argv[])
{
    os::UseHugePagesForLargeBuffers();
    SetTodaySource(os::LocalToday);
    const std::vector<std::string> arguments = os::ProgramArguments(argc, argv);
    // These pointers borrow from arguments, which must stay alive and unchanged until the parsing
    // is over.
    std::vector<const char*> words;
    for (const std::string& argument : arguments)
        words.push_back(argument.c_str());
    auto parsed = ParseConvertOptions(static_cast<int>(words.size()), words.data());
    if (const auto* usage = std::get_if<UsageError>(&parsed))
        return ReportFailure(*usage, std::cerr);
    auto& options = std::get<ConvertOptions>(parsed);
    options.Progress = os::Sys().StandardErrorIsTerminal();
    return RunConversion(options, std::cout, std::cerr);
}
