// Tests of the sixteen-byte kernels against their plain loops, and of line ends and the
// zero byte at every place in a block.
#include "text/byte_blocks.h"
#include "text/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

// Bytes that tell the kernels' cases apart, in a fixed pseudo-random order: ASCII, line
// ends, zero, continuations, pair leads, longer leads, C0/C1 and the C1 range of UTF-16.
std::string MixedBytes(std::size_t count, unsigned seed)
{
    static constexpr unsigned char kBytes[] = {'a',  ';',  '\r', '\n', 0x00, 0x7F, 0x80, 0x9F, 0xA0, 0xBF,
                                               0xC0, 0xC1, 0xC2, 0xC3, 0xDF, 0xE0, 0xE2, 0xF0, 0xF4, 0xFF};
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Mostly ASCII letters, as in a file, with every kind of byte among them.
        const unsigned pick = (seed >> 16) % 40;
        bytes += static_cast<char>(pick < 20 ? kBytes[pick] : 'a' + pick % 26);
    }
    return bytes;
}

TEST(ByteBlocks, EachKernelGivesWhatItsPlainLoopGives)
{
    for (unsigned seed = 1; seed < 400; ++seed) {
        const std::string bytes = MixedBytes(32 + seed % 37, seed);
        SCOPED_TRACE(seed);
        EXPECT_EQ(FirstNonAsciiOf16(bytes.data()), plain::FirstNonAsciiOf16(bytes.data()));
        const Utf8Masks masks = Utf8MasksOf16(bytes.data());
        const Utf8Masks plainMasks = plain::Utf8MasksOf16(bytes.data());
        EXPECT_EQ(masks.nonAscii, plainMasks.nonAscii);
        EXPECT_EQ(masks.pairLeads, plainMasks.pairLeads);
        EXPECT_EQ(masks.others, plainMasks.others);
        for (const bool bigEndian : {false, true}) {
            std::array<char, kByteBlock> out{};
            std::array<char, kByteBlock> plainOut{};
            const std::size_t narrowed = NarrowWindows1252UnitsOf16(bytes.data(), bigEndian, out.data());
            ASSERT_EQ(narrowed, plain::NarrowWindows1252UnitsOf16(bytes.data(), bigEndian, plainOut.data()));
            EXPECT_EQ(std::string(out.data(), narrowed), std::string(plainOut.data(), narrowed));
        }
        for (std::size_t from = 0; from <= bytes.size(); ++from)
            ASSERT_EQ(FindLineEndOrZero(bytes, from), plain::FindLineEndOrZero(bytes, from)) << from;
        const std::string block = MixedBytes(kLineEndBlock, seed);
        EXPECT_EQ(LineEndsOf64(block.data()), plain::LineEndsOf64(block.data()));
    }
}

// ASCII and Danish letters as UTF-8, from one pair in eight pieces to three in four (so
// blocks of none to more than three pairs), with now and then a sequence that stops the
// pair kernel: a C1 control, the euro sign, a lone lead or continuation.
std::string LatinPairText(std::size_t count, unsigned seed)
{
    static const char* const kPairs[] = {"\xC3\xB8", "\xC3\x80", "\xC3\xBF", "\xC2\xA0", "\xC2\xBF", "\xC3\x85"};
    static const char* const kStops[] = {"\xC2\x80", "\xE2\x82\xAC", "\x80", "\xC3"};
    static constexpr unsigned kPairsInEight[] = {1, 2, 4, 6};
    const unsigned pairsInEight = kPairsInEight[seed % 4];
    std::string text;
    while (text.size() < count) {
        seed = seed * 1103515245u + 12345u;
        const unsigned pick = (seed >> 16) % 64;
        if (pick >= 60)
            text += kStops[pick % 4];
        else if (pick % 8 < pairsInEight)
            text += kPairs[pick % 6];
        else
            text += static_cast<char>('a' + pick % 26);
    }
    return text;
}

TEST(ByteBlocks, PairKernelGivesWhatItsPlainLoopGives)
{
    for (unsigned seed = 1; seed < 300; ++seed) {
        const std::string text = LatinPairText(3 * kByteBlock, seed);
        for (std::size_t from = 0; from + kByteBlock <= text.size(); ++from) {
            for (const unsigned lead : {0u, 0xC2u, 0xC3u}) {
                SCOPED_TRACE(std::to_string(seed) + " from " + std::to_string(from) + " lead " + std::to_string(lead));
                std::array<char, kByteBlock> out{};
                std::array<char, kByteBlock> plainOut{};
                unsigned pending = lead;
                unsigned plainPending = lead;
                const std::optional<std::size_t> count = DecodeLatinPairsOf16(text.data() + from, pending, out.data());
                ASSERT_EQ(count, plain::DecodeLatinPairsOf16(text.data() + from, plainPending, plainOut.data()));
                EXPECT_EQ(pending, plainPending);
                if (count) {
                    EXPECT_EQ(std::string(out.data(), *count), std::string(plainOut.data(), *count));
                }
            }
        }
    }
}

TEST(ByteBlocks, NarrowsEveryUnitThatIsItsOwnWindows1252Byte)
{
    struct Case {
        char16_t unit;
        bool own;
    };
    const Case cases[] = {{u'a', true},      {0x007F, true},  {0x0080, false}, {0x0081, false}, {0x009F, false},
                          {0x00A0, true},    {0x00F8, true},  {0x00FF, true},  {0x0100, false}, {0x20AC, false},
                          {0xD83D, false},   {0x0C61, false}, {0xF800, false}, {0x8000, false}};
    for (const Case& c : cases) {
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::to_string(c.unit) + (bigEndian ? " BE" : " LE"));
            // The unit tried last of sixteen, after fifteen ASCII units.
            std::string bytes;
            for (std::size_t k = 0; k < kByteBlock; ++k) {
                const char16_t unit = k + 1 == kByteBlock ? c.unit : u'x';
                const char low = static_cast<char>(unit & 0xFF);
                const char high = static_cast<char>(unit >> 8);
                bytes += bigEndian ? high : low;
                bytes += bigEndian ? low : high;
            }
            std::array<char, kByteBlock> out{};
            const std::size_t narrowed = NarrowWindows1252UnitsOf16(bytes.data(), bigEndian, out.data());
            EXPECT_EQ(narrowed, c.own ? kByteBlock : kByteBlock - 1);
            if (c.own) {
                EXPECT_EQ(static_cast<unsigned char>(out[kByteBlock - 1]), c.unit);
            }
        }
    }
}

// Lines as the rule says, one byte at a time.
std::vector<std::string> LinesOneByOne(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// A line end, a CR LF split between blocks and a zero byte at each place around the
// ends of the first two blocks of lines.
TEST(ForEachLine, FindsLineEndsAndTheZeroByteAtEveryPlaceInABlock)
{
    for (const std::string& end : std::vector<std::string>{"\n", "\r", "\r\n", "\n\n", std::string("\0", 1), std::string("\r\0\n", 3)}) {
        for (std::size_t at = 0; at < 3 * kLineEndBlock; ++at) {
            const std::string text = std::string(at, 'a') + end + std::string(40, 'b') + "\r\n";
            SCOPED_TRACE(at);
            std::vector<std::string> lines;
            ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
            EXPECT_EQ(lines, LinesOneByOne(text));
        }
    }
}

// Texts of every length up to a few blocks, thick with line ends, read as the rule says.
TEST(ForEachLine, ReadsMixedTextsAsTheRuleSays)
{
    for (unsigned seed = 1; seed < 600; ++seed) {
        std::string text = MixedBytes(seed % 300, seed);
        if (seed % 4 != 0)  // mostly without the zero byte that ends a text early
            std::replace(text.begin(), text.end(), '\0', 'z');
        SCOPED_TRACE(seed);
        std::vector<std::string> lines;
        ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
        ASSERT_EQ(lines, LinesOneByOne(text));
    }
}

}  // namespace
