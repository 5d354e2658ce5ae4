/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions, and the round
 * trip of all 256 byte values.
 */
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ToQString, ReadsWindows1252)
{
    // The literal is split because a hex escape would otherwise take the following "e" as another
    // digit.
    EXPECT_EQ(ui::ToQString("Indg\xE5"
                            "ende \xC6\xD8\xC5 \x80"),
              QString("Indgående ÆØÅ €"));
}

TEST(FromQString, WritesWindows1252AndMarksWhatItLacks)
{
    EXPECT_EQ(ui::FromQString("Kræver åben €"), "Kr\xE6ver \xE5"
                                                "ben \x80");
    EXPECT_EQ(ui::FromQString("Ω"), "?");
}

TEST(ToQString, EveryByteComesBackUnchanged)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    EXPECT_EQ(ui::FromQString(ui::ToQString(all)), all);
}

}  // namespace
