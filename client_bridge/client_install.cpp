// The companion client's program and deployment paths, and its install check.
#include "client_bridge/client_install.h"

#include "platform/os/os.h"
#include "text/files.h"

namespace {

constexpr const char* kClientFolder = "Unic";
constexpr const char* kProgramInfoKey = "Software\\Orbec Informatik\\Orbec:Skovrand\\ProgramInfo\\";
constexpr const char* kInstallFolderValue = "installedIn";

// The install folder + "\unic\VIRERIzeror.application", joined as it stands, with no
// separator added or removed.
std::string ClientDeploymentFile(const std::string& installFolder)
{
    return installFolder + kPathSeparator + "unic" + kPathSeparator + "VIRERIzeror.application";
}

}  // namespace

std::string ClientLauncherPath(const std::string& ProgramFolder)
{
    return ProgramFolder + kPathSeparator + kClientFolder + kPathSeparator + kClientImage;
}

bool ClientInstalled()
{
    const std::string installFolder =
        os::Sys().ReadUserRegistryString(kProgramInfoKey, kInstallFolderValue).value_or("");
    return !installFolder.empty() && os::Sys().FileExists(ClientDeploymentFile(installFolder));
}
