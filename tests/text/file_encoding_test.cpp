/*
 * Checks how the bytes of a file are recognised as Windows-1252, UTF-8 or UTF-16 and turned into
 * Windows-1252 text. A table of small files states the encoding, text and number of replaced
 * characters each should give, with the encoding either given or left to recognition. Further
 * tests compare the buffer's address before and after, to show that decoding works in place. The
 * rest slide difficult sequences across block ends and compare the result with the plain
 * conversions of codepage.h, which serve as the reference, so a fault there would show up here
 * too.
 */
#include "text/file_encoding.h"

#include "text/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// One file's bytes and what decoding them should report.
struct DecodeCase {
    const char* name;
    std::string bytes;
    // With nullopt the encoding is recognised from the bytes; a value here overrules what they
    // look like.
    std::optional<TextEncoding> given;
    // This can differ from the given encoding: UTF-8 given for a file that starts with a mark is
    // reported as Utf8WithBom.
    TextEncoding encoding;
    std::string text;
    // Counts the characters that decoding replaced, not the question marks in the text: a '?' the
    // file held itself is left out.
    std::size_t replaced;
};

// Writes the low byte first and adds no mark: U+20AC becomes AC 20. A surrogate is written like
// any other unit, so malformed text can be built too.
std::string Utf16LE(std::u16string_view units)
{
    std::string bytes;
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Writes the high byte first and adds no mark: U+20AC becomes 20 AC.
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
// Has to stay the same text as kAsciiUnits, since the cases use one as input and the other as the
// expected result. Both stand above kCases because objects of one file are initialised in the
// order they are written, and the table is built from them.
const std::string kAsciiBytes = "Kasse;1000;Konto;Tekst;Bilag;2024-01-02;";

// Without a mark, one broken sequence is enough to make a file Windows-1252, and its bytes are
// then kept with nothing replaced. With a mark or a given encoding the choice is already made, so
// broken parts become counted marks. UTF-16 without a mark is told by NUL bytes that keep to one
// side of the byte pairs: "\0\0ab\0\0cd" has them at offsets 0 and 1, on both sides, and is not
// taken for it. Literals with a NUL inside need the length argument, or they would end at the
// first one.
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
        // Each case gets a fresh LargeString, as decoding takes the buffer over and the table must
        // stay unchanged.
        const DecodedText decoded = DecodeToWindows1252(LargeString(c.bytes), c.given);
        EXPECT_EQ(decoded.Encoding, c.encoding);
        EXPECT_EQ(std::string(decoded.Text), c.text);
        EXPECT_EQ(decoded.Replaced, c.replaced);
    }
}

TEST(DecodeToWindows1252, TakesAsciiAndWindows1252BytesWithoutACopy)
{
    // The two endings take different ways to the same answer: all ASCII, and a byte that is no
    // UTF-8 found only at the very end, after 99999 bytes that fit either encoding.
    for (const char last : {'a', '\xF8'}) {
        SCOPED_TRACE(last);
        LargeString bytes(100000, 'a');
        bytes.back() = last;
        // Taken before the move, because bytes is not to be read after it. The same address
        // afterwards shows that the text still lies in the buffer the file was read into.
        const char* held = bytes.data();
        const DecodedText decoded = DecodeToWindows1252(std::move(bytes));
        EXPECT_EQ(decoded.Encoding, TextEncoding::Windows1252);
        EXPECT_EQ(decoded.Text.data(), held);
    }
}

TEST(DecodeToWindows1252, ConvertsUtf8AndUtf16InTheFileOwnBuffer)
{
    // Converting in place works because the text never outgrows its source: the second file is 3 +
    // 40 + 2 = 45 bytes and gives 41, the third is 2 + 82 = 84 bytes and gives 41 as well.
    const std::vector<std::pair<std::string, TextEncoding>> files = {
        {kAsciiBytes, TextEncoding::Utf8},
        {"\xEF\xBB\xBF" + kAsciiBytes + "\xC3\xB8", TextEncoding::Utf8WithBom},
        {"\xFF\xFE" + Utf16LE(kAsciiUnits + u"\u00F8"), TextEncoding::Utf16LE},
    };
    for (const auto& [file, encoding] : files) {
        SCOPED_TRACE(TextEncodingName(encoding));
        LargeString bytes(file);
        const char* held = bytes.data();
        // The encoding is given because the first file is plain ASCII, which recognition would
        // call Windows-1252, and the UTF-8 path would not be tried.
        const DecodedText decoded = DecodeToWindows1252(std::move(bytes), encoding);
        EXPECT_EQ(decoded.Text.data(), held);
    }
}

TEST(RecogniseEncoding, AMultiByteSequenceAfterLongAsciiIsFound)
{
    std::string bytes(1000, 'a');
    EXPECT_EQ(RecogniseEncoding(bytes), TextEncoding::Windows1252);
    EXPECT_EQ(RecogniseEncoding(bytes + "\xC3\xB8"), TextEncoding::Utf8);
    // The pair in the middle is well-formed, yet the last byte decides against UTF-8, so
    // recognition cannot stop at the first pair it finds.
    EXPECT_EQ(RecogniseEncoding(bytes + "\xC3\xB8" + bytes + "\xF8"), TextEncoding::Windows1252);
}

// Recognition stays cheap on a large file: UTF-16 shows at its start or not at all.
TEST(RecogniseEncoding, Utf16WithoutAMarkIsLookedForOnlyAtTheStart)
{
    // Half as many units as the prefix has bytes fill the prefix exactly, two bytes to a unit.
    const std::string utf16 = Utf16LE(std::u16string(kRecognitionPrefix / 2, u'a'));
    // The single-byte text begins right after the prefix, where it no longer counts against
    // UTF-16.
    EXPECT_EQ(RecogniseEncoding(utf16 + std::string(10000, 'b')), TextEncoding::Utf16LE);
    // The same UTF-16 bytes moved behind the prefix go unnoticed. They are all below 0x80, so
    // nothing speaks for UTF-8 either and the answer is Windows-1252.
    EXPECT_EQ(RecogniseEncoding(std::string(kRecognitionPrefix, 'a') + utf16), TextEncoding::Windows1252);
}

// Sequences set at every place around the ends of the first blocks of sixteen and
// thirty-two bytes, at the very end of a text and before more text, each read as the
// plain conversion of the whole text reads it.
struct Utf8Piece {
    const char* name;
    std::string bytes;
    bool wellFormed;  // whether a text of ASCII and this is UTF-8
};

// Well-formed does not mean that Windows-1252 has the character: C2 80 is U+0080, which it lacks
// because its byte 0x80 is the euro sign. Such a file is still UTF-8, with a question mark in its
// text. C2 81 is U+0081 and becomes the byte 0x81.
const std::vector<Utf8Piece> kUtf8Pieces = {
    {"a Danish letter", "\xC3\xB8", true},
    {"two letters", "\xC3\xA6\xC3\x85", true},
    {"no-break space", "\xC2\xA0", true},
    {"a C1 control Windows-1252 holds", "\xC2\x81", true},
    {"a C1 control it lacks", "\xC2\x80", true},
    {"a two-byte letter beyond Latin-1", "\xC5\x92", true},
    {"a two-byte letter it lacks", "\xD0\x96", true},
    {"the euro sign", "\xE2\x82\xAC", true},
    {"a character beyond U+FFFF", "\xF0\x9F\x98\x80", true},
    {"a lone lead", "\xC3", false},
    {"a lone continuation", "\x80", false},
    {"a lead and a lead", "\xC3\xC3\xB8", false},
    {"an overlong pair", "\xC0\xAF", false},
    {"a surrogate", "\xED\xA0\x80", false},
    {"a cut three-byte sequence", "\xE2\x82", false},
    {"a byte no sequence has", "\xFF", false},
    {"a Windows-1252 letter", "\xF8", false},
};

// Taken on the expected text and on the source, the difference between two counts is the number of
// characters replaced.
std::size_t QuestionMarks(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '?'));
}

TEST(DecodeToWindows1252, Utf8AtBlockEndsReadsAsTheWholeText)
{
    for (const Utf8Piece& piece : kUtf8Pieces) {
        for (const bool marked : {false, true}) {
            // From 0 to 40 the piece passes the ends of the blocks of sixteen and thirty-two
            // bytes: a two-byte pair at 15 has its lead in one block and its continuation in the
            // next, and so again at 31.
            for (std::size_t at = 0; at <= 40; ++at) {
                // The empty text leaves the piece at the very end, "?b;" brings a question mark
                // that must not be counted, and 37 letters leave room for at least one more full
                // block of either size.
                for (const std::string& after : std::vector<std::string>{"", "?b;", std::string(37, 'c')}) {
                    const std::string text = std::string(at, 'a') + piece.bytes + after;
                    const std::string file = (marked ? "\xEF\xBB\xBF" : "") + text;
                    SCOPED_TRACE(std::string(piece.name) + " after " + std::to_string(at) + (marked ? " marked" : "") +
                                 " before " + std::to_string(after.size()));
                    // Worked out from the text without the mark, as decoding drops the mark and
                    // does not count it.
                    const std::string expected = Utf8ToWindows1252(text);
                    const DecodedText given = DecodeToWindows1252(LargeString(file), TextEncoding::Utf8);
                    ASSERT_EQ(std::string(given.Text), expected);
                    // With D0 96 before "?b;" the expected text has two marks and the source one,
                    // so one was replaced. The subtraction cannot go below zero, because a '?' in
                    // the source comes through as itself.
                    ASSERT_EQ(given.Replaced, QuestionMarks(expected) - QuestionMarks(text));
                    const DecodedText recognised = DecodeToWindows1252(LargeString(file));
                    // The mark decides before well-formedness does: a marked file with a broken
                    // sequence stays UTF-8, while the same bytes without the mark are
                    // Windows-1252.
                    const TextEncoding encoding = marked            ? TextEncoding::Utf8WithBom
                                                  : piece.wellFormed ? TextEncoding::Utf8
                                                                     : TextEncoding::Windows1252;
                    ASSERT_EQ(recognised.Encoding, encoding);
                    // As Windows-1252 the file is its own text, broken bytes included, so nothing
                    // is converted.
                    ASSERT_EQ(std::string(recognised.Text), encoding == TextEncoding::Windows1252 ? text : expected);
                }
            }
        }
    }
}

// A broken sequence after a long well-formed stretch makes the whole file Windows-1252.
TEST(RecogniseEncoding, ABrokenSequenceAfterManyPairsIsFound)
{
    // Each round adds five bytes. As five and sixteen share no factor, the pair falls at every
    // place in a block of sixteen, across its end too.
    std::string pairs;
    for (int i = 0; i < 100; ++i)
        pairs += "K\xC3\xB8" "b;";
    // "\xC3" "a" is written in two parts because a is a hex digit and would be drawn into the
    // escape.
    for (const std::string broken : {"\xF8", "\xC3", "\xC3" "a", "\x80", "\xE2\x82"}) {
        // Twenty shifts are more than the sixteen places in a block, so the broken sequence meets
        // each of them.
        for (std::size_t at = 0; at < 20; ++at) {
            SCOPED_TRACE(at);
            EXPECT_EQ(RecogniseEncoding(pairs + std::string(at, 'a') + broken + "x"), TextEncoding::Windows1252);
            // Without the x a lead is cut off by the end of the text instead of being followed by
            // a wrong byte.
            EXPECT_EQ(RecogniseEncoding(pairs + std::string(at, 'a') + broken), TextEncoding::Windows1252);
        }
    }
    // A three-byte character is no pair, but it is well-formed and must not be taken for a break.
    EXPECT_EQ(RecogniseEncoding(pairs + "\xE2\x82\xAC" + pairs), TextEncoding::Utf8);
}

std::string Repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Recognition decodes the blocks of ASCII and Danish letters on its way and puts them back
// when a later byte is no UTF-8: the file is then its own bytes, whatever came first, a
// lead cut off at a block's end and a block of more than three pairs included.
TEST(DecodeToWindows1252, ABrokenSequenceAfterManyPairsGivesTheBytesBack)
{
    // The stretches differ in how densely the pairs lie: none at all, one in four bytes, and
    // nothing but pairs, where sixteen bytes hold eight of them.
    const std::vector<std::string> stretches = {
        std::string(200, 'a'),
        Repeated("K\xC3\xB8;", 100),
        Repeated("\xC3\xA6\xC3\xB8\xC3\xA5\xC2\xA0", 40),
    };
    struct Ending {
        std::string bytes;
        bool wellFormed;
    };
    // The fifth ending breaks only after a euro sign and another pair, so the bytes must be given
    // back even when decoding has gone on past a three-byte character.
    const std::vector<Ending> endings = {
        {"\xF8", false},
        {"\xC3;", false},
        {"\xC3", false},
        {"\x80", false},
        {"\xE2\x82\xAC;\xC3\xB8;\xF8", false},
        {"\xC3\xB8", true},
        {"\xE2\x82\xAC;\xC3\xB8;", true},
    };
    for (std::size_t s = 0; s < stretches.size(); ++s) {
        for (const Ending& ending : endings) {
            // The 34 shifts carry the ending across two ends of sixteen-byte blocks.
            for (std::size_t at = 0; at < 2 * 16 + 2; ++at) {
                // The closing "x;y" means that a lone C3 is always followed by a byte that cannot
                // continue it.
                const std::string file = stretches[s] + std::string(at, 'a') + ending.bytes + "x;y";
                SCOPED_TRACE(std::to_string(s) + " then " + std::to_string(at) + " then " + ending.bytes);
                const DecodedText decoded = DecodeToWindows1252(LargeString(file));
                ASSERT_EQ(decoded.Encoding, ending.wellFormed ? TextEncoding::Utf8 : TextEncoding::Windows1252);
                // A broken file must equal its input byte for byte. A pair already decoded and not
                // put back would show here as one byte in place of two.
                ASSERT_EQ(std::string(decoded.Text), ending.wellFormed ? Utf8ToWindows1252(file) : file);
            }
        }
    }
}

struct Utf16Piece {
    const char* name;
    std::u16string units;
};

// U+0161 has the low byte 0x61, the letter a, so code that looked at low bytes alone would take it
// for ASCII. Two high surrogates and a low one make two marks: one for the first, which stands
// alone, and one for the pair.
const std::vector<Utf16Piece> kUtf16Pieces = {
    {"a Danish letter", u"\u00F8"},
    {"a C1 control Windows-1252 holds", u"\u0081"},
    {"a C1 control it lacks", u"\u0080"},
    {"a letter beyond Latin-1", u"\u0152"},
    {"the euro sign", u"\u20AC"},
    {"a letter it lacks", u"\u0416"},
    {"a unit whose low byte is ASCII", u"\u0161"},
    {"a surrogate pair", u"\xD83D\xDE00"},
    {"a lone high surrogate", u"\xD83D"},
    {"two high surrogates and a low", u"\xD83D\xD83D\xDE00"},
    {"a lone low surrogate", u"\xDE00"},
};

TEST(DecodeToWindows1252, Utf16AtBlockEndsReadsAsTheWholeText)
{
    for (const Utf16Piece& piece : kUtf16Pieces) {
        for (const TextEncoding encoding : {TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
            const bool bigEndian = encoding == TextEncoding::Utf16BE;
            for (const bool marked : {false, true}) {
                for (std::size_t at = 0; at <= 40; ++at) {
                    for (const std::u16string& after : std::vector<std::u16string>{u"", u"?b;", std::u16string(37, u'c')}) {
                        // An odd file has one byte left over after the last whole unit, and that
                        // byte counts as one more replaced character.
                        for (const bool odd : {false, true}) {
                            const std::u16string units = std::u16string(at, u'a') + piece.units + after;
                            std::string file = bigEndian ? Utf16BE(units) : Utf16LE(units);
                            if (marked)
                                file = (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + file;
                            if (odd)
                                file += 'z';
                            SCOPED_TRACE(std::string(piece.name) + " after " + std::to_string(at) +
                                         (bigEndian ? " BE" : " LE") + (marked ? " marked" : "") + " before " +
                                         std::to_string(after.size()) + (odd ? " odd" : ""));
                            // The reference knows nothing of the leftover byte, so its mark is
                            // added by hand.
                            const std::string expected = Utf16ToWindows1252(units) + (odd ? "?" : "");
                            // The encoding is given because a short unmarked file may lack NUL
                            // bytes to tell UTF-16 by, such as one that holds just the euro sign,
                            // AC 20.
                            const DecodedText decoded = DecodeToWindows1252(LargeString(file), encoding);
                            ASSERT_EQ(std::string(decoded.Text), expected);
                            // With U+0416 before "?b;" and an odd last byte the expected text has
                            // three marks and the units one, so two were replaced.
                            ASSERT_EQ(decoded.Replaced,
                                      QuestionMarks(expected) -
                                          static_cast<std::size_t>(std::count(units.begin(), units.end(), u'?')));
                        }
                    }
                }
            }
        }
    }
}

TEST(TextEncodingName, NamesEachEncoding)
{
    // The names are C strings, and EXPECT_STREQ compares their characters where EXPECT_EQ would
    // compare addresses.
    EXPECT_STREQ(TextEncodingName(TextEncoding::Windows1252), "Windows-1252");
    EXPECT_STREQ(TextEncodingName(TextEncoding::Utf8), "UTF-8");
    EXPECT_STREQ(TextEncodingName(TextEncoding::Utf8WithBom), "UTF-8 with BOM");
    EXPECT_STREQ(TextEncodingName(TextEncoding::Utf16LE), "UTF-16LE");
    EXPECT_STREQ(TextEncodingName(TextEncoding::Utf16BE), "UTF-16BE");
}

}  // namespace
