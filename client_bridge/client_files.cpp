// Whether the companion client delivered data.
#include "client_bridge/client_files.h"

#include "platform/os/os.h"
#include "text/files.h"

// Both checks look in Documents anew on every call and keep no state: this one stops at the first
// file found, AllDataDelivered at the first one missing.
bool AnyDataDelivered(const std::string& Documents)
{
    for (const char* name : {kBalanceFile, kPostingsFile, kCompanyFile})
        if (os::Sys().FileExists(Documents + kPathSeparator + name))
            return true;
    return false;
}

bool AllDataDelivered(const std::string& Documents)
{
    for (const char* name : kClientFiles)
        if (!os::Sys().FileExists(Documents + kPathSeparator + name))
            return false;
    return true;
}
