#pragma once

#include "platform/os/seam.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The operating-system calls the program makes, behind one seam. Texts and paths are
// engine text (Windows-1252); each implementation converts at the system boundary.
// The members are the real calls, defined once per operating system (os_linux.cpp);
// a test derives from System, overrides what it stands in for and installs it with
// ScopedSystem.
namespace os {

class System {
public:
    virtual ~System() = default;

    // A string value under HKEY_CURRENT_USER; empty when the key or the value is
    // missing or not a string. Linux keeps the key "Software\<Org>\<App>\<Rest>" in
    // the per-user settings file "<config>/<Org>/<App>.conf", section "[<Rest>]".
    virtual std::optional<std::string> ReadUserRegistryString(std::string_view KeyPath,
                                                              std::string_view ValueName) const;
    // The running program file's version as Windows packs it: major, minor, release,
    // build, 16 bits each from the top; all bits set when there is no version information.
    virtual std::uint64_t ProgramFileVersion() const;
    // The folder of the running program file, without a trailing separator.
    virtual std::string ProgramFolder() const;
    virtual bool FileExists(const std::string& Path) const;
    // Milliseconds since an arbitrary start; wraps around after about 49.7 days.
    virtual std::uint32_t TickCount() const;
    virtual void Sleep(std::uint32_t Milliseconds) const;
};

// Lets the system back the engine's large buffers with huge pages; programs call it
// once at start. First-touch page faults otherwise dominate reading a big file.
void UseHugePagesForLargeBuffers();

// The system in use: the real one unless a test installed another.
inline System& Sys()
{
    return Seam<System>::Current();
}

// Installs a stand-in for the lifetime of this object.
using ScopedSystem = Seam<System>::Scoped;

}  // namespace os
