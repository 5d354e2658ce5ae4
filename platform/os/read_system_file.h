// Reading the small text files the system keeps (/proc entries, user-dirs.dirs).
#pragma once

#include <string>

namespace os {

// The whole file at a path the system knows, or empty when it cannot be read whole.
// Streams would throw on a read error, which /proc gives for a process that ends
// while it is read, and a settings "file" that is a folder gives too.
std::string ReadSystemFile(const std::string& SystemPath);

}  // namespace os
