/*
 * Checks the conversions of text between Windows-1252 and UTF-8, UTF-16 and PC-8 on literal byte
 * strings. The plain conversions put a question mark where the target has no character, while the
 * forms ending in Exactly give nullopt for the same input, so the two are tested on matching
 * texts. Round trips over the byte values show that no Windows-1252 byte is lost on the way out
 * and back. The tests share no state and can run in any order.
 */
#include "text/codepage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Codepage, Windows1252RoundTripsThroughUtf8)
{
    // The literal is split after \xF8 because a hex escape takes in every hex digit that follows,
    // and the b would become part of it.
    const std::string danish = "Bel\xF8"
                               "b \xC6\xD8\xC5 \x80 \x93x\x94";
    const std::string utf8 = Windows1252ToUtf8(danish);
    EXPECT_EQ(utf8, "Bel\xC3\xB8"
                    "b \xC3\x86\xC3\x98\xC3\x85 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
    EXPECT_EQ(Utf8ToWindows1252(utf8), danish);
}

TEST(Codepage, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    // Zero is left out here; the UTF-16 round trip further down starts at 0. The range takes in
    // 0x81, which Windows-1252 leaves undefined and which still has to come back as itself.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

TEST(Codepage, UnmappableAndMalformedUtf8BecomeTheReplacement)
{
    EXPECT_EQ(Utf8ToWindows1252("a\xE2\x88\x9E"
                                "b"),
              "a?b");  // infinity sign
    // The lead 0xC3 calls for one more byte and the text ends instead, so the cut sequence counts
    // as one mark.
    EXPECT_EQ(Utf8ToWindows1252("a\xC3"), "a?");
    EXPECT_EQ(Utf8ToWindows1252("\xFF"), "?");
    // The two bytes would decode to 0x2F in a lax reader. The sequence as a whole gives one mark,
    // not one for each byte.
    EXPECT_EQ(Utf8ToWindows1252("a\xC0\xAF"
                                "b"),
              "a?b");  // overlong "/"
    EXPECT_EQ(Utf8ToWindows1252("a\xE0\x80\xAF"
                                "b"),
              "a?b");  // overlong "/" in three bytes
    EXPECT_EQ(Utf8ToWindows1252("a\xED\xA0\x80"
                                "b"),
              "a?b");  // a surrogate
    // These four bytes would decode to 0x110000, one past the last code point.
    EXPECT_EQ(Utf8ToWindows1252("a\xF4\x90\x80\x80"
                                "b"),
              "a?b");  // beyond U+10FFFF
}

TEST(Codepage, Pc8MapsDanishLettersAndMarksTheRest)
{
    EXPECT_EQ(Windows1252ToPc8("\xE6\xC6\xE5\xC5"), "\x91\x92\x86\x8F");  // æ Æ å Å
    EXPECT_EQ(Windows1252ToPc8("\xF8\xD8"), "\x94\x99");                  // ø Ø as ö Ö
    EXPECT_EQ(Windows1252ToPc8("\x80\xA9"), "??");                        // € ©
    // ASCII, the tab included, has the same bytes in both code pages.
    EXPECT_EQ(Windows1252ToPc8("#TRANS\t1000"), "#TRANS\t1000");
}

}  // namespace

TEST(Codepage, ExactConversionRefusesWhatTheOtherWouldReplace)
{
    EXPECT_EQ(Utf8ToWindows1252Exactly("Bel\xC3\xB8"
                                       "b \xE2\x82\xAC"),
              std::optional<std::string>("Bel\xF8"
                                         "b \x80"));
    EXPECT_EQ(Utf8ToWindows1252Exactly("a\xE2\x88\x9E"
                                       "b"),
              std::nullopt);  // infinity sign
    EXPECT_EQ(Utf8ToWindows1252Exactly("a\xC3"), std::nullopt);
    // Empty text converts to an optional that holds an empty string, so a caller has to test the
    // optional and not the length of the text.
    EXPECT_EQ(Utf8ToWindows1252Exactly(""), std::optional<std::string>(""));
}

TEST(Codepage, Utf16BecomesWindows1252WithOneMarkPerMissingCharacter)
{
    struct Case {
        const char* name;
        std::u16string units;
        std::string expected;
    };
    // Marks are counted per character, not per unit: the pair D83D DE00 gives one, while DE00
    // D83D, in the wrong order, gives two.
    const std::vector<Case> cases = {
        {"nothing gives nothing", u"", ""},
        {"ASCII and Danish letters keep their bytes", u"Bel\u00F8b \u00C6\u00D8\u00C5",
         "Bel\xF8"
         "b \xC6\xD8\xC5"},
        {"the euro sign and curly quotes take the bytes 0x80 to 0x9F", u"\u20AC\u201Cx\u201D", "\x80\x93x\x94"},
        {"a C1 control Windows-1252 leaves undefined keeps its byte", u"\u0081", "\x81"},
        {"a C1 control Windows-1252 defines otherwise is missing", u"\u0080", "?"},
        {"a zero unit is a zero byte", std::u16string(1, u'\0') + u"a", std::string(1, '\0') + "a"},
        {"a missing character is one mark", u"a\u221Eb", "a?b"},
        {"a surrogate pair is one character", u"a\U0001F600b", "a?b"},
        {"a high surrogate at the end stands alone", u"a\xD83D", "a?"},
        {"a high surrogate before a letter stands alone",
         u"\xD83D"
         "a",
         "?a"},
        {"a low surrogate first stands alone",
         u"\xDE00"
         "a",
         "?a"},
        {"a low then a high surrogate are two lone ones", u"\xDE00\xD83D", "??"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16ToWindows1252(c.units), c.expected);
    }
}

TEST(Codepage, EveryWindows1252ByteGoesToUtf16AndBackUnchanged)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const std::u16string units = Windows1252ToUtf16(all);
    // One unit per byte makes a byte's value also its index in units, which the two lookups below
    // rely on: index 0x80 holds U+20AC.
    ASSERT_EQ(units.size(), all.size());
    EXPECT_EQ(units.substr(0xC6, 1), u"\u00C6");
    EXPECT_EQ(units.substr(0x80, 1), u"\u20AC");
    EXPECT_EQ(Utf16ToWindows1252Exactly(units), std::optional<std::string>(all));
}

TEST(Codepage, ExactUtf16ConversionRefusesWhatTheOtherWouldMark)
{
    EXPECT_EQ(Utf16ToWindows1252Exactly(u"S\u00F8ren \u00C5se"), std::optional<std::string>("S\xF8ren \xC5se"));
    EXPECT_EQ(Utf16ToWindows1252Exactly(u"a\u221Eb"), std::nullopt);
    EXPECT_EQ(Utf16ToWindows1252Exactly(u"a\xD83D"), std::nullopt);
    // A question mark of the text's own is an exact conversion, so a '?' in the result is no sign
    // of a missing character.
    EXPECT_EQ(Utf16ToWindows1252Exactly(u"?"), std::optional<std::string>("?"));
}
