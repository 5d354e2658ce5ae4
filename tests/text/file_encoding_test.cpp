#include "text/file_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::optional<TextEncoding> given;
    TextEncoding encoding;
    std::string text;
    std::size_t replaced;
};

std::string Utf16LE(std::u16string_view units)
{
    std::string bytes;
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::string Utf16BE(std::u16string_view units)
{
    std::string bytes;
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

// Forty ASCII units, more than one block of those converted at once.
const std::u16string kAsciiUnits = u"Kasse;1000;Konto;Tekst;Bilag;2024-01-02;";
const std::string kAsciiBytes = "Kasse;1000;Konto;Tekst;Bilag;2024-01-02;";

const std::vector<DecodeCase> kCases = {
    {"ASCII only stays Windows-1252", "Kasse;1000\r\n", std::nullopt, TextEncoding::Windows1252, "Kasse;1000\r\n", 0},
    {"Windows-1252 letters stay as they are",
     "K\xF8"
     "b;\xC5se;\x80",
     std::nullopt, TextEncoding::Windows1252,
     "K\xF8"
     "b;\xC5se;\x80",
     0},
    {"a valid UTF-8 pair before a Windows-1252 letter stays Windows-1252", "\xC3\xA9 and \xF8", std::nullopt,
     TextEncoding::Windows1252, "\xC3\xA9 and \xF8", 0},
    {"an overlong form is no UTF-8",
     "a\xC0\xAF"
     "b",
     std::nullopt, TextEncoding::Windows1252,
     "a\xC0\xAF"
     "b",
     0},
    {"an encoded surrogate is no UTF-8", "a\xED\xA0\x80", std::nullopt, TextEncoding::Windows1252, "a\xED\xA0\x80", 0},
    {"a UTF-8 sequence cut by the end is no UTF-8", "\xC3\xB8\xE2\x82", std::nullopt, TextEncoding::Windows1252,
     "\xC3\xB8\xE2\x82", 0},
    {"valid UTF-8 with Danish letters and the euro sign",
     "K\xC3\xB8"
     "b \xE2\x82\xAC",
     std::nullopt, TextEncoding::Utf8,
     "K\xF8"
     "b \x80",
     0},
    {"UTF-8 mark is dropped", "\xEF\xBB\xBF\xC3\x86r\xC3\xB8", std::nullopt, TextEncoding::Utf8WithBom, "\xC6r\xF8", 0},
    {"UTF-8 mark on ASCII", "\xEF\xBB\xBFKasse", std::nullopt, TextEncoding::Utf8WithBom, "Kasse", 0},
    {"characters outside the code page become counted question marks",
     "\xC5\x81\xC3\xB3"
     "d\xC5\xBA?",
     std::nullopt, TextEncoding::Utf8,
     "?\xF3"
     "d??",
     2},
    {"broken sequences after a UTF-8 mark",
     "\xEF\xBB\xBF"
     "a\x80"
     "b\xE2\x82"
     "c\xC3\xB8",
     std::nullopt, TextEncoding::Utf8WithBom, "a?b?c\xF8", 2},
    {"UTF-16LE mark", "\xFF\xFE" + Utf16LE(u"\u00C6r\u00F8 \u20AC"), std::nullopt, TextEncoding::Utf16LE,
     "\xC6r\xF8 \x80", 0},
    {"UTF-16BE mark", "\xFE\xFF" + Utf16BE(u"\u00C5se \u20AC"), std::nullopt, TextEncoding::Utf16BE, "\xC5se \x80", 0},
    {"UTF-16 surrogate pair outside the code page", "\xFF\xFE" + Utf16LE(u"a\U0001F600b"), std::nullopt,
     TextEncoding::Utf16LE, "a?b", 1},
    {"UTF-16 lone surrogate", "\xFF\xFE" + Utf16LE(std::u16string(u"a") + char16_t(0xD800) + u"b"), std::nullopt,
     TextEncoding::Utf16LE, "a?b", 1},
    {"UTF-16 with an odd last byte", "\xFF\xFE" + Utf16LE(u"ab") + "c", std::nullopt, TextEncoding::Utf16LE, "ab?", 1},
    {"UTF-16LE letters between long ASCII runs, a question mark of its own not counted",
     "\xFF\xFE" + Utf16LE(kAsciiUnits + u"?\u00F8" + kAsciiUnits + u"\U0001F600" + kAsciiUnits + kAsciiUnits),
     std::nullopt, TextEncoding::Utf16LE, kAsciiBytes + "?\xF8" + kAsciiBytes + "?" + kAsciiBytes + kAsciiBytes, 1},
    {"UTF-16BE letters between long ASCII runs",
     "\xFE\xFF" + Utf16BE(kAsciiUnits + u"\u20AC" + kAsciiUnits + u"\u00C5"), std::nullopt, TextEncoding::Utf16BE,
     kAsciiBytes + "\x80" + kAsciiBytes + "\xC5", 0},
    {"UTF-8 letters between long ASCII runs",
     kAsciiBytes + "\xC3\xB8\xE2\x82\xAC" + kAsciiBytes + "\xC5\x81" + kAsciiBytes, std::nullopt, TextEncoding::Utf8,
     kAsciiBytes + "\xF8\x80" + kAsciiBytes + "?" + kAsciiBytes, 1},
    {"UTF-16 mark alone", "\xFE\xFF", std::nullopt, TextEncoding::Utf16BE, "", 0},
    {"UTF-16LE without a mark, told by its NUL bytes", Utf16LE(u"Konto;Bel\u00F8b\r\n7000;\u20AC"), std::nullopt,
     TextEncoding::Utf16LE,
     "Konto;Bel\xF8"
     "b\r\n7000;\x80",
     0},
    {"UTF-16BE without a mark, told by its NUL bytes", Utf16BE(u"\u00C5se;1000\r\n"), std::nullopt,
     TextEncoding::Utf16BE, "\xC5se;1000\r\n", 0},
    {"UTF-16 without a mark cut to an odd length", Utf16LE(u"Kasse") + "\xF8", std::nullopt, TextEncoding::Utf16LE,
     "Kasse?", 1},
    {"NUL bytes on both sides of the pairs are no UTF-16", std::string("\0\0ab\0\0cd", 8), std::nullopt,
     TextEncoding::Windows1252, std::string("\0\0ab\0\0cd", 8), 0},
    {"a stray NUL byte in Windows-1252 text", std::string("K\xF8") + "b;1000" + std::string(1, '\0') + "\r\n",
     std::nullopt, TextEncoding::Windows1252, std::string("K\xF8") + "b;1000" + std::string(1, '\0') + "\r\n", 0},
    {"given Windows-1252 keeps UTF-8 bytes and their mark", "\xEF\xBB\xBF\xC3\xB8", TextEncoding::Windows1252,
     TextEncoding::Windows1252, "\xEF\xBB\xBF\xC3\xB8", 0},
    {"given UTF-8 reads a file without multi-byte sequences", "Kasse", TextEncoding::Utf8, TextEncoding::Utf8, "Kasse",
     0},
    {"given UTF-8 drops a mark and says so", "\xEF\xBB\xBF\xC3\xB8", TextEncoding::Utf8, TextEncoding::Utf8WithBom,
     "\xF8", 0},
    {"given UTF-8 on Windows-1252 bytes",
     "K\xF8"
     "b",
     TextEncoding::Utf8, TextEncoding::Utf8, "K?b", 1},
    {"given UTF-16LE without a mark", Utf16LE(u"\u00F8"), TextEncoding::Utf16LE, TextEncoding::Utf16LE, "\xF8", 0},
    {"given UTF-16BE without a mark", Utf16BE(u"\u00F8"), TextEncoding::Utf16BE, TextEncoding::Utf16BE, "\xF8", 0},
};

TEST(DecodeToWindows1252, ReadsEachEncodingAsEngineText)
{
    for (const DecodeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = DecodeToWindows1252(LargeString(c.bytes), c.given);
        EXPECT_EQ(decoded.Encoding, c.encoding);
        EXPECT_EQ(std::string(decoded.Text), c.text);
        EXPECT_EQ(decoded.Replaced, c.replaced);
    }
}

TEST(DecodeToWindows1252, TakesAsciiAndWindows1252BytesWithoutACopy)
{
    for (const char last : {'a', '\xF8'}) {
        SCOPED_TRACE(last);
        LargeString bytes(100000, 'a');
        bytes.back() = last;
        const char* held = bytes.data();
        const DecodedText decoded = DecodeToWindows1252(std::move(bytes));
        EXPECT_EQ(decoded.Encoding, TextEncoding::Windows1252);
        EXPECT_EQ(decoded.Text.data(), held);
    }
}

TEST(DecodeToWindows1252, ConvertsUtf8AndUtf16InTheFileOwnBuffer)
{
    const std::vector<std::pair<std::string, TextEncoding>> files = {
        {kAsciiBytes, TextEncoding::Utf8},
        {"\xEF\xBB\xBF" + kAsciiBytes + "\xC3\xB8", TextEncoding::Utf8WithBom},
        {"\xFF\xFE" + Utf16LE(kAsciiUnits + u"\u00F8"), TextEncoding::Utf16LE},
    };
    for (const auto& [file, encoding] : files) {
        SCOPED_TRACE(TextEncodingName(encoding));
        LargeString bytes(file);
        const char* held = bytes.data();
        const DecodedText decoded = DecodeToWindows1252(std::move(bytes), encoding);
        EXPECT_EQ(decoded.Text.data(), held);
    }
}

TEST(RecogniseEncoding, AMultiByteSequenceAfterLongAsciiIsFound)
{
    std::string bytes(1000, 'a');
    EXPECT_EQ(RecogniseEncoding(bytes), TextEncoding::Windows1252);
    EXPECT_EQ(RecogniseEncoding(bytes + "\xC3\xB8"), TextEncoding::Utf8);
    EXPECT_EQ(RecogniseEncoding(bytes + "\xC3\xB8" + bytes + "\xF8"), TextEncoding::Windows1252);
}

// Recognition stays cheap on a large file: UTF-16 shows at its start or not at all.
TEST(RecogniseEncoding, Utf16WithoutAMarkIsLookedForOnlyAtTheStart)
{
    const std::string utf16 = Utf16LE(std::u16string(kRecognitionPrefix / 2, u'a'));
    EXPECT_EQ(RecogniseEncoding(utf16 + std::string(10000, 'b')), TextEncoding::Utf16LE);
    EXPECT_EQ(RecogniseEncoding(std::string(kRecognitionPrefix, 'a') + utf16), TextEncoding::Windows1252);
}

TEST(TextEncodingName, NamesEachEncoding)
{
    EXPECT_STREQ(TextEncodingName(TextEncoding::Windows1252), "Windows-1252");
    EXPECT_STREQ(TextEncodingName(TextEncoding::Utf8), "UTF-8");
    EXPECT_STREQ(TextEncodingName(TextEncoding::Utf8WithBom), "UTF-8 with BOM");
    EXPECT_STREQ(TextEncodingName(TextEncoding::Utf16LE), "UTF-16LE");
    EXPECT_STREQ(TextEncodingName(TextEncoding::Utf16BE), "UTF-16BE");
}

}  // namespace
