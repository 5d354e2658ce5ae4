// Values read from an INI text, as the Linux side keeps the settings Windows keeps in the registry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

// One value of an INI text: lines "[Section]" open a section, lines "Name=Value"
// inside it hold values; ";" and "#" start comment lines. Section and value names
// match without regard to ASCII case, as registry names do. Blanks and tabs around
// names and values are dropped; a value in double quotes keeps what is inside them.
// Values before the first section header belong to the section "".
std::optional<std::string> ReadIniValue(std::string_view Content, std::string_view Section, std::string_view Name);

}  // namespace os
