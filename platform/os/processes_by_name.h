// Processes found by their image name, as the system's process list shows them: counted
// and ended.
#pragma once

#include <cstdint>
#include <string>

namespace os {

// A process matches when the file name of its image, or its whole image path, is Name,
// ASCII case ignored.
std::int32_t CountProcesses(const std::string& Name);
// Ends every matching process; the outcome of the last attempt, false when none matched.
bool KillProcesses(const std::string& Name);

}  // namespace os
