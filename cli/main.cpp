#include "cli/convert.h"
#include "cli/options.h"
#include "cli/progress.h"
#include "platform/os/os.h"

#include <iostream>
#include <variant>

int main(int argc, char* argv[])
{
    os::UseHugePagesForLargeBuffers();
    auto parsed = ParseConvertOptions(argc, argv);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::cerr << "tallox-convert: " << usage->Message << " (see --help)\n";
        return 2;
    }
    auto& options = std::get<ConvertOptions>(parsed);
    options.Progress = StandardErrorIsTerminal();
    return RunConversion(options, std::cout, std::cerr);
}
