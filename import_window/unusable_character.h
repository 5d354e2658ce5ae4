// Naming the character that keeps a file name from being engine text, so a refusal can
// say which one it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The first character of a UTF-8 text that Windows-1252 lacks (or the first broken
// sequence), as UTF-8; nullopt when the whole text converts.
std::optional<std::string> FirstCharacterOutsideWindows1252(std::string_view Utf8Text);
