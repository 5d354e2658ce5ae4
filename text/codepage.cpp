// Conversions between Windows-1252 and UTF-8, UTF-16 and code page 437.
#include "text/codepage.h"

#include <array>

namespace {

// Converts text one character at a time with a Unicode code point as the middle step: a decoder
// reads units and moves the index on, then a table lookup or encoder gives the output. Both
// decoders report broken input as 0xFFFFFFFF, which neither table holds, so the lookup gives -1
// for it just as for a character the code page lacks. Two templates carry the loop into
// Windows-1252 for UTF-8 and UTF-16 alike, one giving up at the first -1, the other writing a
// replacement.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code points of code page 437's bytes 0x80..0xFF.
constexpr std::array<char32_t, 128> kPc8High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Does not check cp, so a caller must swap a decoder's 0xFFFFFFFF for a real character first.
// U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns 0xFFFFFFFF when malformed,
// overlong (C0 AF would otherwise read as "/"), a surrogate, or beyond U+10FFFF.
char32_t DecodeUtf8(std::string_view text, std::size_t& i)
{
    // Indexed by the number of continuation bytes: the smallest code point that needs that many.
    // Anything below it is overlong.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    // A continuation byte (80..BF) in the lead's place gives -1.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4)
        return 0xFFFFFFFF;
    // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    char32_t cp = lead & (0x3F >> extra);
    for (int left = extra; left > 0; --left) {
        // The byte that breaks a sequence is not consumed, so the next call starts with it: C3 41
        // gives one failure, then "A".
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFFFFFF;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // Tested after the continuation bytes are read, so ED A0 80 (U+D800) counts as one failure,
    // not three.
    if (cp < kSmallest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0xFFFFFFFF;
    return cp;
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Decodes one character at units[i]; advances i. A lone surrogate gives 0xFFFFFFFF.
char32_t DecodeUtf16(std::u16string_view units, std::size_t& i)
{
    const char16_t unit = units[i++];
    // The second unit is consumed only when it completes a pair; otherwise it is left for the next
    // call. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    if (IsHighSurrogate(unit) && i < units.size() && IsLowSurrogate(units[i])) {
        const char32_t high = unit - 0xD800u;
        const char32_t low = units[i++] - 0xDC00u;
        return 0x10000 + (high << 10) + low;
    }
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
        return 0xFFFFFFFF;
    return unit;
}

// The index in the table is the byte less 0x80: U+00E5 stands at 6 and gives 0x86. A linear search
// will do, as it runs only while the 256-entry table is built.
int CodePointToPc8(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < kPc8High.size(); ++i)
        if (kPc8High[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}

// text as Windows-1252, decode(text, i) reading one character from i on; nullopt when
// the code page lacks a character or a sequence is broken.
template <typename Text, typename Decode>
std::optional<std::string> ExactlyWindows1252(Text text, Decode decode)
{
    std::string out;
    out.reserve(text.size());
    // No increment here: decode must move i on by at least one unit, or the loop would not end.
    for (std::size_t i = 0; i < text.size();) {
        const int byte = CodePointToWindows1252(decode(text, i));
        if (byte < 0)
            return std::nullopt;
        out += static_cast<char>(byte);
    }
    return out;
}

// text as Windows-1252 into out, decode(text, i) reading one character from i on; each
// character the code page lacks (or broken sequence) becomes replacement.
template <typename Text, typename Decode>
std::size_t DecodedInto(Text text, Decode decode, char replacement, char* out)
{
    // Each pass reads at least one unit and writes one byte, so written never passes i. That is
    // why text.size() bytes of room suffice and UTF-8 can be converted in place.
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size();) {
        const int byte = CodePointToWindows1252(decode(text, i));
        out[written++] = byte < 0 ? replacement : static_cast<char>(byte);
    }
    return written;
}

std::array<char, 256> MakePc8Table()
{
    std::array<char, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        char32_t cp = Windows1252ToCodePoint(static_cast<unsigned char>(byte));
        // Must come before the lookup, which would give -1 and so "?". Byte 0xF8 becomes U+00F6,
        // found at index 20, and is stored as 0x94.
        if (cp == 0x00F8)
            cp = 0x00F6;  // ø -> ö
        else if (cp == 0x00D8)
            cp = 0x00D6;  // Ø -> Ö
        const int pc8 = CodePointToPc8(cp);
        table[static_cast<std::size_t>(byte)] = static_cast<char>(pc8 < 0 ? '?' : pc8);
    }
    return table;
}

}  // namespace

int CodePointToWindows1252(char32_t cp)
{
    // U+0080..U+009F are not their own bytes here and go to the table: U+0081 is found and gives
    // 0x81, but U+0080 gives -1, as byte 0x80 is U+20AC.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i)
        if (kWindows1252High[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}

char32_t Windows1252ToCodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kWindows1252High[byte - 0x80];
    return byte;
}

std::string Windows1252ToUtf8(std::string_view text)
{
    std::string out;
    // A lower bound only: a non-ASCII byte grows to two or three bytes.
    out.reserve(text.size());
    for (char c : text)
        AppendUtf8(out, Windows1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToWindows1252(std::string_view text, char replacement)
{
    // Sized for the longest result, one byte for each byte read, as the call below writes through
    // a bare pointer; then cut to what was written.
    std::string out(text.size(), '\0');
    out.resize(Utf8ToWindows1252Into(text, out.data(), replacement));
    return out;
}

std::string Utf16ToWindows1252(std::u16string_view units)
{
    std::string out(units.size(), '\0');
    out.resize(Utf16ToWindows1252Into(units, out.data()));
    return out;
}

std::size_t Utf8ToWindows1252Into(std::string_view text, char* out, char replacement)
{
    return DecodedInto(text, DecodeUtf8, replacement, out);
}

std::size_t Utf16ToWindows1252Into(std::u16string_view units, char* out)
{
    return DecodedInto(units, DecodeUtf16, '?', out);
}

std::string Utf16ToUtf8(std::u16string_view units)
{
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size();) {
        const char32_t cp = DecodeUtf16(units, i);
        // The failure value is swapped first, as AppendUtf8 would write it as four bytes that are
        // not UTF-8.
        AppendUtf8(out, cp == 0xFFFFFFFF ? 0xFFFD : cp);
    }
    return out;
}

std::u16string Windows1252ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    // The cast loses nothing: the largest code point in the table is U+2122.
    for (char c : text)
        out += static_cast<char16_t>(Windows1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> Utf16ToWindows1252Exactly(std::u16string_view units)
{
    return ExactlyWindows1252(units, DecodeUtf16);
}

std::optional<std::string> Utf8ToWindows1252Exactly(std::string_view text)
{
    return ExactlyWindows1252(text, DecodeUtf8);
}

std::string Windows1252ToPc8(std::string_view text)
{
    // Built on the first call and shared by later ones; the language makes this initialisation run
    // once even with several threads.
    static const std::array<char, 256> table = MakePc8Table();
    std::string out(text);
    for (char& c : out)
        c = table[static_cast<unsigned char>(c)];
    return out;
}
