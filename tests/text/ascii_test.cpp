// The byte helpers give what the plain comparison and trimming give.
#include "text/ascii.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Every length the word comparison treats apart, a byte changed at every place, each
// view inside a longer text so that no word is read past its end unnoticed.
TEST(SameBytes, GivesWhatTheComparisonOfEveryByteGives)
{
    for (std::size_t size = 0; size <= 20; ++size) {
        const std::string text = "<" + std::string(size, 'a') + ">";
        const std::string_view a = std::string_view(text).substr(1, size);
        EXPECT_TRUE(SameBytes(a, std::string(size, 'a'))) << size;
        EXPECT_FALSE(SameBytes(a, std::string(size + 1, 'a'))) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string other(size, 'a');
            other[at] = '\xE6';
            EXPECT_FALSE(SameBytes(a, other)) << size << " bytes, byte " << at;
            EXPECT_FALSE(SameBytes(other, a)) << size << " bytes, byte " << at;
        }
    }
    EXPECT_TRUE(SameBytes({}, ""));
}

TEST(TrimBlanks, TakesSpacesOnlyFromBothEnds)
{
    const struct {
        std::string_view text;
        std::string_view trimmed;
    } cases[] = {{"", ""}, {"   ", ""}, {" 1000 ", "1000"}, {"1000", "1000"}, {"\t1000 ", "\t1000"}, {"a b", "a b"}};
    for (const auto& c : cases)
        EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << '"' << c.text << '"';
}

}  // namespace
