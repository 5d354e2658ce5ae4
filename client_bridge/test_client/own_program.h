// The stand-in client's two calls that differ between the systems: where its own program
// file is, and starting a copy of it that outlives the process that started it.
#pragma once

#include <filesystem>
#include <string_view>

namespace test_client {

// The one argument the detached copy is started with, which tells it what it is.
inline constexpr std::string_view kDetachedCopyArgument = "--child";

// Throws std::runtime_error when the system does not tell.
std::filesystem::path OwnProgramPath();

// Starts the program file Program with kDetachedCopyArgument, apart from this process: no
// terminal or console, standard handles or process group of this one, so it lives on
// after this process ends. Throws std::runtime_error when it cannot be started.
void StartDetachedCopy(const std::filesystem::path& Program);

}  // namespace test_client
