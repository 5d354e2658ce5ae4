// Processes by image name, on the system's process list.
#include "platform/os/processes_by_name.h"

#include "platform/os/os.h"
#include "text/ascii.h"

namespace os {

namespace {

// Both callers take a fresh process list and put each entry through this one test, which
// upper-cases both sides, so "app.exe" finds "App.EXE".
bool Matches(const ProcessInfo& process, const std::string& name)
{
    const std::string wanted = UpperAscii(name);
    return UpperAscii(process.ImageName) == wanted || UpperAscii(process.ImagePath) == wanted;
}

}  // namespace

std::int32_t CountProcesses(const std::string& Name)
{
    std::int32_t count = 0;
    for (const ProcessInfo& process : Sys().ListProcesses())
        count += Matches(process, Name) ? 1 : 0;
    return count;
}

bool KillProcesses(const std::string& Name)
{
    bool outcome = false;
    // Each match overwrites the outcome: if the first process ends and the second cannot be ended,
    // the result is false.
    for (const ProcessInfo& process : Sys().ListProcesses())
        if (Matches(process, Name))
            outcome = Sys().TerminateProcess(process);
    return outcome;
}

}  // namespace os
