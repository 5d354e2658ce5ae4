// Which character of a chosen file name Windows-1252 lacks.
#include "import_window/unusable_character.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(FirstCharacterOutsideWindows1252, NamesTheFirstCharacterWindows1252Lacks)
{
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> character;
    };
    // Rows trace how malformed bytes are named. In "a\xC3.csv" the lead byte 0xC3 wants a
    // continuation byte but meets a full stop, so both bytes, "\xC3.", are the answer; "\xE2\x98"
    // at the end of the text is reported as the two bytes present. The snowman row also holds a
    // later infinity sign, which must not be named.
    const Case cases[] = {
        {"ASCII", "/tmp/posteringer.csv", std::nullopt},
        {"Danish letters and the euro sign", "/tmp/\xC3\xA6\xC3\xB8\xC3\xA5 \xE2\x82\xAC.csv", std::nullopt},
        {"a snowman after Danish letters", "/tmp/sn\xC3\xB8-\xE2\x98\x83-\xE2\x88\x9E.csv", "\xE2\x98\x83"},
        {"a character outside the basic plane", "/tmp/\xF0\x9F\x98\x80.csv", "\xF0\x9F\x98\x80"},
        {"a broken sequence", "/tmp/a\xC3.csv", "\xC3."},
        {"a stray continuation byte", "/tmp/\x80.csv", "\x80"},
        {"a sequence cut off at the end", "/tmp/a\xE2\x98", "\xE2\x98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstCharacterOutsideWindows1252(c.text), c.character);
    }
}

}  // namespace
