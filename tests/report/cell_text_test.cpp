// Tests of how the command line cuts cells in its messages.
#include "report/cell_text.h"
#include "engine/talloxrec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

TEST(ShortCell, KeepsSixtyCharactersAndMarksWhatWasCut)
{
    EXPECT_EQ(ShortCell(""), "");
    EXPECT_EQ(ShortCell(std::string(60, 'x')), std::string(60, 'x'));
    // One character over the limit: 61 bytes in, 60 kept, and the cut marked by the single byte
    // 0x85, the ellipsis in Windows-1252.
    EXPECT_EQ(ShortCell(std::string(61, 'x')), std::string(60, 'x') + "\x85");
    // The limit falls inside the Danish letters: 59 x and 0xE6 make sixty, so 0xF8 and 0xE5 give
    // way to the mark.
    EXPECT_EQ(ShortCell(std::string(59, 'x') + "\xE6\xF8\xE5"), std::string(59, 'x') + "\xE6\x85");
}

TEST(WithShortQuotedCell, CutsOnlyTheCellAMessageOpensWith)
{
    const std::string cell = "'" + std::string(100, 'x') + "'";
    // Pairs of a message and what is shown of it. The file message holds a quoted path of 100
    // characters but doesn't open with a quote, so it stays whole; a lone quote has no closing
    // partner and comes back as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"'31-02-2021' is not a valid date", "'31-02-2021' is not a valid date"},
        {cell + " is not a valid date", "'" + std::string(60, 'x') + "\x85' is not a valid date"},
        // Quotes inside the cell belong to it: the cell ends at the last one.
        {"'" + std::string(70, '\'') + "' is not a valid integer value",
         "'" + std::string(60, '\'') + "\x85' is not a valid integer value"},
        {"Cannot create file \"" + std::string(100, 'p') + "\". No such file or directory",
         "Cannot create file \"" + std::string(100, 'p') + "\". No such file or directory"},
        {"'", "'"},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(WithShortQuotedCell(message), shown) << message.substr(0, 80);
}

TEST(ExportErrorLine, IsTheExportErrorTextWithItsCellCutInUtf8)
{
    const EConvertError error("'" + std::string(200, '\xF8') + "' is not a valid date");
    EXPECT_EQ(
        ExportErrorLine(error), "EConvertError error raised, with message : '" + [] {
            // Sixty times the UTF-8 form of 0xF8. The limit counts characters, not output bytes,
            // so 120 bytes stand before the ellipsis.
            std::string oe;
            for (int i = 0; i < 60; ++i)
                oe += "\xC3\xB8";
            return oe;
        }() + "\xE2\x80\xA6' is not a valid date");
    // The window's text stays whole.
    EXPECT_EQ(ExportErrorText(error), "EConvertError error raised, with message : " + error.Message());
}
