// Where the companion client lives: its program in a folder beside the tool's, and its
// deployment under the maker's Skovrand product, whose install folder the registry names.
#pragma once

#include <string>

// The client's image name, as process lists show it.
inline constexpr const char* kClientImage = "VIRERIzeror.exe";

// The launcher: "Unic\VIRERIzeror.exe" in ProgramFolder.
std::string ClientLauncherPath(const std::string& ProgramFolder);

// Whether Skovrand's install folder holds the client's deployment file.
bool ClientInstalled();
