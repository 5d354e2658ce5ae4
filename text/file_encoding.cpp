// Encoding recognition and the reading of UTF-8 and UTF-16 files as Windows-1252.
#include "text/file_encoding.h"

#include "text/codepage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

bool StartsWith(std::string_view bytes, std::string_view mark)
{
    return bytes.substr(0, mark.size()) == mark;
}

// The first byte at or after from with its high bit set; bytes.size() when none. Eight
// bytes are tested at once: in a file with a letter every line, the runs between them
// are too short for wider blocks.
std::size_t NextNonAscii(std::string_view bytes, std::size_t from)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kHighBits = 0x8080808080808080u;
        for (; from + 8 <= bytes.size(); from += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + from, 8);
            if ((word & kHighBits) != 0)
                return from + static_cast<std::size_t>(std::countr_zero(word & kHighBits) / 8);
        }
    }
    while (from < bytes.size() && static_cast<unsigned char>(bytes[from]) < 0x80)
        ++from;
    return from;
}

// The length of the well-formed UTF-8 sequence starting at bytes[i], a non-ASCII byte;
// 0 when it is broken. Overlong forms, surrogates and code points past U+10FFFF break it.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i)
{
    const auto at = [&](std::size_t k) -> unsigned {
        return i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0u;
    };
    const unsigned lead = at(0);
    std::size_t length = 0;
    unsigned low = 0x80;  // the range of the second byte
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (at(1) < low || at(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((at(k) & 0xC0) != 0x80)
            return 0;
    return length;
}

bool IsUtf8WithMultiByteSequence(std::string_view bytes)
{
    bool multiByte = false;
    for (std::size_t i = NextNonAscii(bytes, 0); i < bytes.size(); i = NextNonAscii(bytes, i)) {
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0)
            return false;
        multiByte = true;
        i += length;
    }
    return multiByte;
}

// The "?" in out[from, to), each one a replacement: the text converted holds none.
std::size_t Replacements(const LargeString& out, std::size_t from, std::size_t to)
{
    return static_cast<std::size_t>(std::count(out.begin() + static_cast<std::ptrdiff_t>(from),
                                               out.begin() + static_cast<std::ptrdiff_t>(to), '?'));
}

// Converted in place: no character gives more bytes than it has. ASCII runs stay where
// they are until a longer sequence before them has been shortened, and only the bytes
// between them are converted; no ASCII byte continues a sequence, so the pieces convert
// as the whole text would.
DecodedText FromUtf8(LargeString bytes)
{
    const bool marked = StartsWith(bytes, kUtf8Mark);
    DecodedText decoded{LargeString(), marked ? TextEncoding::Utf8WithBom : TextEncoding::Utf8, 0};
    const std::string_view all(bytes);
    std::size_t read = marked ? kUtf8Mark.size() : 0;
    std::size_t written = 0;
    while (read < all.size()) {
        const std::size_t nonAscii = NextNonAscii(all, read);
        if (written != read)
            std::memmove(bytes.data() + written, all.data() + read, nonAscii - read);
        written += nonAscii - read;
        read = nonAscii;
        while (read < all.size() && static_cast<unsigned char>(all[read]) >= 0x80)
            ++read;
        const std::size_t converted =
            Utf8ToWindows1252Into(all.substr(nonAscii, read - nonAscii), bytes.data() + written);
        decoded.Replaced += Replacements(bytes, written, written + converted);
        written += converted;
    }
    bytes.resize(written);
    decoded.Text = std::move(bytes);
    return decoded;
}

char16_t Utf16Unit(std::string_view bytes, std::size_t index, bool bigEndian)
{
    const auto first = static_cast<unsigned char>(bytes[2 * index]);
    const auto second = static_cast<unsigned char>(bytes[2 * index + 1]);
    return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

// Units [from, from + kAsciiBlock) of bytes as ASCII bytes into out when all of them are
// ASCII; false, and nothing written, otherwise. Testing and copying a whole block at once
// is what the compiler vectorises.
constexpr std::size_t kAsciiBlock = 32;
bool CopiedAsciiBlock(std::string_view bytes, std::size_t from, bool bigEndian, char* out)
{
    const std::size_t low = bigEndian ? 1 : 0;
    unsigned char high = 0;
    std::array<char, kAsciiBlock> block{};
    for (std::size_t k = 0; k < kAsciiBlock; ++k) {
        const auto lowByte = static_cast<unsigned char>(bytes[2 * (from + k) + low]);
        high |= static_cast<unsigned char>(bytes[2 * (from + k) + 1 - low]) | (lowByte & 0x80);
        block[k] = static_cast<char>(lowByte);
    }
    if (high != 0)
        return false;
    std::memcpy(out, block.data(), kAsciiBlock);
    return true;
}

// Converted in place, as one byte a unit at most: ASCII units are copied (whole blocks at
// once) and only the runs between them converted; the runs hold no "?" of their own, so
// each "?" they give is a replacement.
DecodedText FromUtf16(LargeString bytes, TextEncoding encoding)
{
    const bool bigEndian = encoding == TextEncoding::Utf16BE;
    const std::size_t mark = StartsWith(bytes, bigEndian ? kUtf16BEMark : kUtf16LEMark) ? 2 : 0;
    const std::string_view all = std::string_view(bytes).substr(mark);
    const std::size_t units = all.size() / 2;
    char* out = bytes.data();
    std::size_t written = 0;
    DecodedText decoded{LargeString(), encoding, 0};
    std::u16string run;
    for (std::size_t i = 0; i < units;) {
        if (i + kAsciiBlock <= units && CopiedAsciiBlock(all, i, bigEndian, out + written)) {
            i += kAsciiBlock;
            written += kAsciiBlock;
            continue;
        }
        run.clear();
        for (char16_t unit; i < units && (unit = Utf16Unit(all, i, bigEndian)) >= 0x80; ++i)
            run += unit;
        const std::size_t converted = Utf16ToWindows1252Into(run, out + written);
        decoded.Replaced += Replacements(bytes, written, written + converted);
        written += converted;
        for (char16_t unit; i < units && (unit = Utf16Unit(all, i, bigEndian)) < 0x80; ++i)
            out[written++] = static_cast<char>(unit);
    }
    if (all.size() % 2 != 0) {
        out[written++] = '?';
        ++decoded.Replaced;
    }
    bytes.resize(written);
    decoded.Text = std::move(bytes);
    return decoded;
}

// The share of NUL bytes that marks the high side of UTF-16 pairs (more than half of them)
// and the share the low side stays within (a character U+xx00 is rare).
bool HighAndLowSides(std::size_t highNuls, std::size_t lowNuls, std::size_t pairs)
{
    return 2 * highNuls > pairs && 10 * lowNuls <= pairs;
}

std::optional<TextEncoding> Utf16ByItsNulBytes(std::string_view bytes)
{
    const std::string_view start = bytes.substr(0, kRecognitionPrefix);
    if (start.find('\0') == std::string_view::npos)
        return std::nullopt;
    const std::size_t pairs = start.size() / 2;
    std::size_t evenNuls = 0;
    std::size_t oddNuls = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        evenNuls += start[2 * i] == '\0';
        oddNuls += start[2 * i + 1] == '\0';
    }
    if (HighAndLowSides(oddNuls, evenNuls, pairs))
        return TextEncoding::Utf16LE;
    if (HighAndLowSides(evenNuls, oddNuls, pairs))
        return TextEncoding::Utf16BE;
    return std::nullopt;
}

}  // namespace

const char* TextEncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf8WithBom:
        return "UTF-8 with BOM";
    case TextEncoding::Utf16LE:
        return "UTF-16LE";
    case TextEncoding::Utf16BE:
        return "UTF-16BE";
    case TextEncoding::Windows1252:
        break;
    }
    return "Windows-1252";
}

TextEncoding RecogniseEncoding(std::string_view bytes)
{
    if (StartsWith(bytes, kUtf8Mark))
        return TextEncoding::Utf8WithBom;
    if (StartsWith(bytes, kUtf16LEMark))
        return TextEncoding::Utf16LE;
    if (StartsWith(bytes, kUtf16BEMark))
        return TextEncoding::Utf16BE;
    if (const std::optional<TextEncoding> utf16 = Utf16ByItsNulBytes(bytes))
        return *utf16;
    return IsUtf8WithMultiByteSequence(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

DecodedText DecodeToWindows1252(LargeString bytes, std::optional<TextEncoding> given)
{
    const TextEncoding encoding = given ? *given : RecogniseEncoding(bytes);
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        return FromUtf8(std::move(bytes));
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return FromUtf16(std::move(bytes), encoding);
    case TextEncoding::Windows1252:
        break;
    }
    return {std::move(bytes), TextEncoding::Windows1252, 0};
}
