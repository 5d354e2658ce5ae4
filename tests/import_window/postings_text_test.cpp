// How much text a postings file holds, trimmed.
#include "import_window/postings_text.h"

#include <gtest/gtest.h>

namespace {

// Checks that TrimmedTextHasAtLeast compares a minimum with the length of the joined lines,
// leaving out blanks and blank lines at both ends.
TEST(PostingsText, CountsTheJoinedTextBetweenTheFirstAndLastKeptCharacters)
{
    struct Case {
        const char* name;
        const char* text;
        std::size_t count;
        bool expected;
    };
    // The cases sit on either side of 20. Two lines of nine characters make 9 + 2 + 9 = 20 and
    // pass, while 8 + 2 + 9 = 19 falls short.
    const Case cases[] = {
        {"nothing", "", 1, false},
        {"blank lines only", " \r\n\t\r\n", 1, false},
        {"19 characters within one line", "  1234567890123456789  ", 20, false},
        {"20 characters within one line", "12345678901234567890", 20, true},
        {"a line break counts two", "123456789\r\n123456789\r\n", 20, true},
        {"a line break counts two, one short", "12345678\r\n123456789\r\n", 20, false},
        {"trailing blank lines do not count", "1234567890123456789\r\n\r\n  \r\n", 20, false},
        {"leading blank lines do not count", "\r\n\r\n1234567890123456789", 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStringList lines;
        lines.SetText(c.text);
        EXPECT_EQ(TrimmedTextHasAtLeast(lines, c.count), c.expected);
    }
}

}  // namespace
