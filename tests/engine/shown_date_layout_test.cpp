/*
 * Checks that a date layout can go from the converter's letters to the ones shown in the windows
 * and back without loss. One table drives both tests, which also require a layout already in the
 * converter's letters to pass through unchanged.
 */
#include "engine/shown_date_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LayoutCase {
    std::string name;
    std::string converter;
    std::string shown;
};

// Each y becomes one byte E5 and other characters stay, so yy gives two such bytes.
const std::vector<LayoutCase> kLayouts = {
    {"a day-first layout", "dd-mm-yyyy", "dd-mm-\xE5\xE5\xE5\xE5"},
    {"a year-first layout with dots", "yyyy.mm.dd", "\xE5\xE5\xE5\xE5.mm.dd"},
    {"a two-digit year", "dd/mm/yy", "dd/mm/\xE5\xE5"},
    {"a layout without a year", "dd-mm", "dd-mm"},
    {"an empty layout", "", ""},
};

TEST(ShownDateLayout, WritesTheYearLetterAsTheWindowsShowIt)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownDateLayout(c.converter), c.shown);
        EXPECT_EQ(ConverterDateLayout(c.shown), c.converter);
    }
}

TEST(ConverterDateLayout, LeavesALayoutInTheConvertersLettersAsItIs)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConverterDateLayout(c.converter), c.converter);
    }
}

}  // namespace
