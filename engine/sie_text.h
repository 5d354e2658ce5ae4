// SIE record text: quoted texts, fields a reader takes as one, and the saved file's charset.
#pragma once

#include "text/ascii.h"
#include "text/byte_blocks.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A text in SIE double quotes: an inner double quote becomes \" and each control
// character (below 32, and 127) one blank. Plain texts come out as "text".
std::string QuotedSieText(std::string_view text);
// QuotedSieText appended to line, so a line can be built in one reused buffer.
void AppendQuotedSieText(std::string& line, std::string_view text);

// The most bytes a field or a text takes quoted: the quotes and every byte escaped.
constexpr std::size_t QuotedRoom(std::string_view text)
{
    return 2 * text.size() + 2;
}
// The Put forms write at out, which has room for what they write (QuotedRoom of the text
// at most), and return where they stopped: the voucher writer puts a posting's line
// together in room made once for it.
// The n bytes at in, with sizeof(Word) <= n <= 2 * sizeof(Word), copied to out as two
// words that overlap where n is short of two.
template <typename Word>
void CopyAsTwoWords(char* out, const char* in, std::size_t n)
{
    const Word head = BytesAt<Word>(in);
    const Word tail = BytesAt<Word>(in + n - sizeof(Word));
    std::memcpy(out, &head, sizeof head);
    std::memcpy(out + n - sizeof tail, &tail, sizeof tail);
}
// A field is mostly a few bytes long: up to sixteen are copied inline, without the call
// that copies longer ones. An empty view may point nowhere, which memcpy may not be given.
inline char* PutBytes(char* out, std::string_view bytes)
{
    const std::size_t n = bytes.size();
    if (n > 16)
        std::memcpy(out, bytes.data(), n);
    else if (n >= 8)
        CopyAsTwoWords<std::uint64_t>(out, bytes.data(), n);
    else if (n >= 4)
        CopyAsTwoWords<std::uint32_t>(out, bytes.data(), n);
    else
        for (std::size_t i = 0; i < n; ++i)
            out[i] = bytes[i];
    return out + n;
}

// A character no SIE field may hold: below 32 (TAB, line ends), and 127.
inline bool IsSieControlChar(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127;
}

// A field of a record appended to line as it is, or as QuotedSieText when a reader would
// not take it bare as one field: SIE readers take any run of blanks and TABs for one
// separator, so an empty field or one of blanks would vanish, and "1000 0" would be two.
void AppendCheckedSieField(std::string& line, std::string_view field);
char* PutCheckedSieField(char* out, std::string_view field);

// Whether text holds a byte below `below` (at most 128), a double quote or 127: the bytes
// a field or a text cannot hold as they are. Eight bytes are tested at a time, as one word
// (the last word overlapping the one before), since nearly every text holds none.
inline bool HasSieSpecialByte(std::string_view text, unsigned below)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    const auto special = [below](std::uint64_t word) {
        const auto byteBelow = [](std::uint64_t w, std::uint64_t n) { return (w - ones * n) & ~w & ones * 0x80; };
        return (byteBelow(word, below) | byteBelow(word ^ ones * '"', 1) | byteBelow(word ^ ones * 127, 1)) != 0;
    };
    const char* in = text.data();
    const std::size_t n = text.size();
    if (n < 4) {
        for (std::size_t i = 0; i < n; ++i) {
            const auto byte = static_cast<unsigned char>(in[i]);
            if (byte < below || byte == '"' || byte == 127)
                return true;
        }
        return false;
    }
    // Four to seven bytes as one word: the first four and the last four.
    const auto shortWord = [in, n] {
        return std::uint64_t{BytesAt<std::uint32_t>(in + n - 4)} << 32 | BytesAt<std::uint32_t>(in);
    };
#ifdef TALLOX_SSE2
    // Most fields and texts: sixteen bytes at most, tested at once as two words in one register.
    if (n <= 16) {
        const std::uint64_t head = n < 8 ? shortWord() : BytesAt<std::uint64_t>(in);
        const std::uint64_t tail = n < 8 ? head : BytesAt<std::uint64_t>(in + n - 8);
        const __m128i bytes = _mm_set_epi64x(static_cast<long long>(tail), static_cast<long long>(head));
        const __m128i highest = _mm_set1_epi8(static_cast<char>(below - 1));
        const __m128i low = _mm_cmpeq_epi8(_mm_max_epu8(bytes, highest), highest);
        const __m128i quote = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
        const __m128i del = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(127));
        return _mm_movemask_epi8(_mm_or_si128(low, _mm_or_si128(quote, del))) != 0;
    }
#endif
    if (n < 8)
        return special(shortWord());
    for (std::size_t i = 0; i + 8 < n; i += 8)
        if (special(BytesAt<std::uint64_t>(in + i)))
            return true;
    return special(BytesAt<std::uint64_t>(in + n - 8));
}
// A text that holds a quote or a control character, put quoted and escaped.
char* PutEscapedSieText(char* out, std::string_view text);
// Inline for the texts nearly all are, which hold neither.
inline char* PutQuotedSieText(char* out, std::string_view text)
{
    if (HasSieSpecialByte(text, ' '))
        return PutEscapedSieText(out, text);
    *out++ = '"';
    out = PutBytes(out, text);
    *out++ = '"';
    return out;
}
// True for the fields nearly all are: not empty, no blank, control character or quote in them.
inline bool IsPlainSieField(std::string_view field)
{
    return !field.empty() && !HasSieSpecialByte(field, ' ' + 1);
}
// AppendCheckedSieField, inline for the plain fields; the voucher writer writes four
// fields a posting.
inline void AppendSieField(std::string& line, std::string_view field)
{
    if (IsPlainSieField(field))
        line.append(field);
    else
        AppendCheckedSieField(line, field);
}
inline char* PutSieField(char* out, std::string_view field)
{
    return IsPlainSieField(field) ? PutBytes(out, field) : PutCheckedSieField(out, field);
}

// How the SIE lines are encoded when saved.
enum class SieCharset {
    Windows1252,  // as held, the bytes the portal reads
    Pc8,          // code page 437, as the #FORMAT line declares
};
