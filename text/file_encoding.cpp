// Encoding recognition and the reading of UTF-8 and UTF-16 files as Windows-1252.
#include "text/file_encoding.h"

#include "text/byte_blocks.h"
#include "text/codepage.h"
#include "text/utf8_decoding.h"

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

// The first byte at or after from with its high bit set; bytes.size() when none.
std::size_t NextNonAscii(std::string_view bytes, std::size_t from)
{
    for (; from + kByteBlock <= bytes.size(); from += kByteBlock)
        if (const std::size_t ascii = FirstNonAsciiOf16(bytes.data() + from); ascii < kByteBlock)
            return from + ascii;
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

// From a sequence's start, the first byte of the block at which blocks of sixteen stop
// holding nothing but ASCII and well-formed two-byte sequences (a pair may open in one
// block and end in the next); always a sequence's start. multiByte tells of any pair.
std::size_t AfterAsciiAndPairBlocks(std::string_view bytes, std::size_t from, bool& multiByte)
{
    unsigned pending = 0;  // 1 when the last block ended in a pair's lead
    for (; from + kByteBlock <= bytes.size(); from += kByteBlock) {
        if (pending == 0 && FirstNonAsciiOf16(bytes.data() + from) == kByteBlock)
            continue;  // all ASCII, the most common block, told at the least cost
        const Utf8Masks masks = Utf8MasksOf16(bytes.data() + from);
        const unsigned continuations = masks.nonAscii & ~masks.pairLeads & ~masks.others;
        if (masks.others != 0 || continuations != (((masks.pairLeads << 1) | pending) & 0xFFFF))
            break;
        multiByte = multiByte || masks.pairLeads != 0;
        pending = masks.pairLeads >> (kByteBlock - 1);
    }
    return from - pending;
}

// Whether bytes, from a sequence's start, are well-formed UTF-8; multiByte is set when
// they hold a multi-byte sequence.
bool IsUtf8(std::string_view bytes, bool& multiByte)
{
    for (std::size_t i = 0; i < bytes.size();) {
        i = NextNonAscii(bytes, AfterAsciiAndPairBlocks(bytes, i, multiByte));
        if (i == bytes.size())
            break;
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0)
            return false;
        multiByte = true;
        i += length;
    }
    return true;
}

bool IsUtf8WithMultiByteSequence(std::string_view bytes)
{
    bool multiByte = false;
    return IsUtf8(bytes, multiByte) && multiByte;
}

DecodedText Decoded(LargeString bytes, const Utf8Decoding& at, TextEncoding encoding)
{
    bytes.resize(at.written);
    return {std::move(bytes), encoding, at.replaced};
}

// Converted in place (see Utf8Decoding).
DecodedText FromUtf8(LargeString bytes)
{
    const bool marked = StartsWith(bytes, kUtf8Mark);
    Utf8Decoding at{bytes.data(), bytes.size()};
    at.read = marked ? kUtf8Mark.size() : 0;
    DecodeRest(at);
    return Decoded(std::move(bytes), at, marked ? TextEncoding::Utf8WithBom : TextEncoding::Utf8);
}

// Recognised as IsUtf8WithMultiByteSequence does and, when UTF-8, converted as FromUtf8
// does, in one pass over the blocks of ASCII and Danish letters that are most of a Danish
// file: what those blocks decode to is put back when a later byte is no UTF-8.
DecodedText FromUtf8OrWindows1252(LargeString bytes)
{
    Utf8Decoding at{bytes.data(), bytes.size()};
    DecodeLatinPairBlocks(at);
    bool multiByte = at.written != at.read;
    if (!IsUtf8(std::string_view(bytes).substr(at.read), multiByte) || !multiByte) {
        PutPairsBack(at);
        return {std::move(bytes), TextEncoding::Windows1252, 0};
    }
    DecodeRest(at);
    return Decoded(std::move(bytes), at, TextEncoding::Utf8);
}

char16_t Utf16Unit(std::string_view bytes, std::size_t index, bool bigEndian)
{
    const auto first = static_cast<unsigned char>(bytes[2 * index]);
    const auto second = static_cast<unsigned char>(bytes[2 * index + 1]);
    return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Converted in place, as one byte a unit at most. Sixteen units at a time are narrowed as
// far as they are their own Windows-1252 bytes (ASCII and U+00A0..U+00FF: Danish letters
// included); a unit that stops them is converted alone, a surrogate pair as one character.
// Every "?" that gives is a replacement. The first block's bytes are narrowed aside, as
// they would overwrite units not yet read.
DecodedText FromUtf16(LargeString bytes, TextEncoding encoding)
{
    const bool bigEndian = encoding == TextEncoding::Utf16BE;
    const std::size_t mark = StartsWith(bytes, bigEndian ? kUtf16BEMark : kUtf16LEMark) ? 2 : 0;
    const std::string_view all = std::string_view(bytes).substr(mark);
    const std::size_t units = all.size() / 2;
    char* out = bytes.data();
    std::size_t written = 0;
    DecodedText decoded{LargeString(), encoding, 0};
    for (std::size_t i = 0; i < units;) {
        if (i + kByteBlock <= units) {
            std::array<char, kByteBlock> aside;
            const bool clear = mark + 2 * i >= written + kByteBlock;
            char* target = clear ? out + written : aside.data();
            const std::size_t narrowed = NarrowWindows1252UnitsOf16(all.data() + 2 * i, bigEndian, target);
            if (!clear)
                std::memcpy(out + written, aside.data(), narrowed);
            i += narrowed;
            written += narrowed;
            if (narrowed == kByteBlock)
                continue;
        }
        const char16_t unit = Utf16Unit(all, i++, bigEndian);
        int byte = -1;
        if (IsHighSurrogate(unit) && i < units && IsLowSurrogate(Utf16Unit(all, i, bigEndian)))
            ++i;  // a character beyond U+FFFF, which Windows-1252 lacks
        else if (!IsHighSurrogate(unit) && !IsLowSurrogate(unit))
            byte = CodePointToWindows1252(unit);
        decoded.Replaced += byte < 0;
        out[written++] = byte < 0 ? '?' : static_cast<char>(byte);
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

// What a byte-order mark or UTF-16's NUL bytes tell, when they tell anything.
std::optional<TextEncoding> MarkedOrUtf16(std::string_view bytes)
{
    if (StartsWith(bytes, kUtf8Mark))
        return TextEncoding::Utf8WithBom;
    if (StartsWith(bytes, kUtf16LEMark))
        return TextEncoding::Utf16LE;
    if (StartsWith(bytes, kUtf16BEMark))
        return TextEncoding::Utf16BE;
    return Utf16ByItsNulBytes(bytes);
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
    if (const std::optional<TextEncoding> encoding = MarkedOrUtf16(bytes))
        return *encoding;
    return IsUtf8WithMultiByteSequence(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

DecodedText DecodeToWindows1252(LargeString bytes, std::optional<TextEncoding> given)
{
    const std::optional<TextEncoding> told = given ? given : MarkedOrUtf16(bytes);
    if (!told)
        return FromUtf8OrWindows1252(std::move(bytes));
    const TextEncoding encoding = *told;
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
