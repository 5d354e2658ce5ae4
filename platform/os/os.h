// The os layer's seam: every operating-system call the program makes.
#pragma once

#include "platform/os/seam.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The operating-system calls the program makes, behind one seam. Texts and paths are
// engine text (Windows-1252); each implementation converts at the system boundary.
// The members are the real calls, defined once per operating system (os_linux.cpp,
// os_windows.cpp);
// a test derives from System, overrides what it stands in for and installs it with
// ScopedSystem.
namespace os {

// A running process of the current user, as listed.
struct ProcessInfo {
    std::int64_t Id = 0;
    std::string ImageName;  // the program file's name without its folder
    std::string ImagePath;  // the program file's full path; empty when the system does not say
};

// A program this process started; valid until ReleaseProgram.
struct StartedProgram {
    std::int64_t Id = 0;
};

class System {
public:
    virtual ~System() = default;

    // A string value under HKEY_CURRENT_USER; empty when the key or the value is
    // missing or not a string. Windows gives nothing either for a value the code page
    // cannot hold. Linux keeps the key "Software\<Org>\<App>\<Rest>" in the per-user
    // settings file "<config>/<Org>/<App>.conf", section "[<Rest>]".
    virtual std::optional<std::string> ReadUserRegistryString(std::string_view KeyPath,
                                                              std::string_view ValueName) const;
    // The running program file's version as Windows packs it: major, minor, release,
    // build, 16 bits each from the top; all bits set when there is no version information.
    virtual std::uint64_t ProgramFileVersion() const;
    // The folder of the running program file, without a trailing separator; empty
    // when the code page cannot name it.
    virtual std::string ProgramFolder() const;
    virtual bool FileExists(const std::string& Path) const;
    // True for a folder only, never for a file.
    virtual bool FolderExists(const std::string& Path) const;
    // True for anything the path names: a file, a folder, a device or a pipe.
    virtual bool PathExists(const std::string& Path) const;
    // Whether both paths name one existing file or folder, however each is spelt ("." and
    // "..", a link, other letter case where the file system ignores it); false when either is missing.
    virtual bool SameFile(const std::string& First, const std::string& Second) const;
    // Milliseconds since an arbitrary start; wraps around after about 49.7 days.
    virtual std::uint32_t TickCount() const;
    virtual void Sleep(std::uint32_t Milliseconds) const;
    // Today's date where the user is: the local time zone's, as the system keeps it.
    virtual std::chrono::year_month_day LocalToday() const;
    // How many CPUs this process may run on: its affinity mask, which taskset, cgroups
    // and job objects narrow; the machine's count when the system does not say; at least 1.
    virtual std::size_t AllowedCpuCount() const;

    // The current user's Documents folder without a trailing separator; empty when it
    // cannot be told. Nothing is created.
    virtual std::string DocumentsFolder() const;
    // Deletes a file, never a folder; false when it did not.
    virtual bool DeleteFile(const std::string& Path) const;

    // Running processes of the current user, without this process and without
    // processes that have ended but are not yet reaped.
    virtual std::vector<ProcessInfo> ListProcesses() const;
    // Ends a listed process: Linux asks it to end (SIGTERM), Windows terminates it with
    // exit code 0. The owner and the image are checked again first, and the request goes
    // to that very process even if its id has since been reused; false when it was not
    // sent, and always for this process itself.
    virtual bool TerminateProcess(const ProcessInfo& Process) const;

    // Starts the program file Path with no arguments and this process's environment:
    // Linux runs the file itself (never through a shell), Windows through the shell's
    // default action. Nothing when it cannot be started (missing, a folder, not
    // executable, not a program).
    virtual std::optional<StartedProgram> StartProgram(const std::string& Path) const;
    // The started program's exit code once it has ended, as often as asked: 128 + the
    // signal's number when a signal ended it, -1 when the system no longer tells. Nothing
    // while it runs, and nothing for a program released or not started here.
    virtual std::optional<int> ProgramExitCode(const StartedProgram& Program) const;
    // Lets go of a started program, running or not. A running one is not stopped; the
    // system's record of it is cleared when it ends.
    virtual void ReleaseProgram(const StartedProgram& Program) const;

    // Opens a web address in the user's default browser; false when nothing could be
    // started for it. Linux waits up to two seconds for xdg-open's verdict (it ends at once
    // when it hands the address on or finds no browser), Windows takes the shell's. An
    // address starting with "-" is refused.
    virtual bool OpenUrl(const std::string& Url) const;
    // UTF-16 little-endian code units converted to the 8-bit code page (Windows-1252);
    // each character the code page lacks, a lone surrogate included, becomes one "?".
    virtual std::string Utf16ToCodePage(std::u16string_view Text) const;
    // Whether standard error is a terminal, where a progress line can be redrawn in place;
    // false for a file or a pipe.
    virtual bool StandardErrorIsTerminal() const;
};

// The program's command-line arguments, its own name first, as UTF-8: Linux gives them as
// they are; Windows reads its wide command line, since its 8-bit arguments are in a code
// page that differs from one machine to the next.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

// Lets the system back the engine's large buffers with huge pages, and gives each
// freed one back to it whole; programs call it once at start. First-touch page faults
// otherwise dominate reading a big file.
void UseHugePagesForLargeBuffers();

// The system in use: the real one unless a test installed another.
inline System& Sys()
{
    return Seam<System>::Current();
}

// The system's local date, in the form programs hand to the engine's clock at start.
inline std::chrono::year_month_day LocalToday()
{
    return Sys().LocalToday();
}

// Installs a stand-in for the lifetime of this object.
using ScopedSystem = Seam<System>::Scoped;

}  // namespace os
