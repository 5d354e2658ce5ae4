// Finding the first character of a UTF-8 text that Windows-1252 lacks.
#include "import_window/unusable_character.h"

#include "text/codepage.h"

#include <algorithm>

namespace {

// The bytes of the UTF-8 sequence a lead byte starts; a stray byte stands alone.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

std::optional<std::string> FirstCharacterOutsideWindows1252(std::string_view Utf8Text)
{
    for (std::size_t at = 0; at < Utf8Text.size();) {
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(Utf8Text[at])), Utf8Text.size() - at);
        const std::string_view character = Utf8Text.substr(at, length);
        if (!Utf8ToWindows1252Exactly(character))
            return std::string(character);
        at += length;
    }
    return std::nullopt;
}
