// Tests on sixteen bytes or sixteen UTF-16 units at once: SSE2 on x86-64 (its baseline, so
// no check at run time), a plain loop with the same results elsewhere. The two kernels
// called once a block are inline here, as a call would cost as much as their work.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#define TALLOX_SSE2 1
#include <emmintrin.h>
#endif

inline constexpr std::size_t kByteBlock = 16;
// Four blocks, a stretch of ASCII that text in Danish seldom has and an ASCII file always.
inline constexpr std::size_t kAsciiStretch = 4 * kByteBlock;
// Four blocks, whose line ends fit one 64-bit mask: a line of a postings file is about one.
inline constexpr std::size_t kLineEndBlock = 4 * kByteBlock;

// The plain loops, used without SSE2 and here so the tests can hold each SSE2 kernel
// against its loop on every target.
namespace plain {

// The index of the first byte with its high bit set among in[0, 16); 16 when all are ASCII.
inline std::size_t FirstNonAsciiOf16(const char* in)
{
    std::size_t k = 0;
    while (k < kByteBlock && static_cast<unsigned char>(in[k]) < 0x80)
        ++k;
    return k;
}

// Whether the 64 bytes at in are all ASCII.
inline bool IsAsciiOf64(const char* in)
{
    unsigned highBits = 0;
    for (std::size_t k = 0; k < kAsciiStretch; ++k)
        highBits |= static_cast<unsigned char>(in[k]);
    return highBits < 0x80;
}

// A unit that Windows-1252 holds as the byte of the same number.
constexpr bool IsOwnWindows1252Byte(unsigned unit)
{
    return unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF);
}

// The 16 units at in (32 bytes, little-endian unless bigEndian) narrowed to one byte each
// into out, as far as they run without a unit that is not its own Windows-1252 byte
// (a unit up to U+007F or from U+00A0 to U+00FF); the number of such leading units. Up to
// 16 bytes of out may be written, beyond the count too.
inline std::size_t NarrowWindows1252UnitsOf16(const char* in, bool bigEndian, char* out)
{
    const std::size_t low = bigEndian ? 1 : 0;
    std::size_t k = 0;
    for (; k < kByteBlock; ++k) {
        const unsigned unit = static_cast<unsigned char>(in[2 * k + low]) |
                              static_cast<unsigned>(static_cast<unsigned char>(in[2 * k + 1 - low])) << 8;
        if (!IsOwnWindows1252Byte(unit))
            break;
        out[k] = static_cast<char>(unit);
    }
    return k;
}

// A bit for each byte of sixteen, the first byte's the lowest: bytes with the high bit
// set; leads of two-byte UTF-8 sequences (C2..DF); and the non-ASCII bytes that are
// neither those nor continuations (80..BF): C0, C1 and the leads of longer sequences.
struct Utf8Masks {
    unsigned nonAscii = 0;
    unsigned pairLeads = 0;
    unsigned others = 0;
};

inline Utf8Masks Utf8MasksOf16(const char* in)
{
    Utf8Masks masks;
    for (std::size_t k = 0; k < kByteBlock; ++k) {
        const auto byte = static_cast<unsigned char>(in[k]);
        const unsigned bit = 1u << k;
        masks.nonAscii |= byte >= 0x80 ? bit : 0;
        masks.pairLeads |= byte >= 0xC2 && byte <= 0xDF ? bit : 0;
        masks.others |= byte == 0xC0 || byte == 0xC1 || byte >= 0xE0 ? bit : 0;
    }
    return masks;
}

// Sixteen bytes of UTF-8 decoded to Windows-1252 into out, when they hold nothing but ASCII
// and pairs for U+00A0..U+00FF (C2 A0..BF, C3 80..BF): the Danish letters. A pair may
// open in one block and end in the next: pendingLead is the lead (C2 or C3) the last
// block ended in, or 0, and becomes this block's. The bytes written; nullopt, with nothing
// written and pendingLead as it was, when the block holds anything else. Up to 16 bytes
// of out may be written, beyond the count too, never beyond in + 16 when out <= in.
inline std::optional<std::size_t> DecodeLatinPairsOf16(const char* in, unsigned& pendingLead, char* out)
{
    std::array<char, kByteBlock> letters;
    std::size_t count = 0;
    unsigned lead = pendingLead;
    for (std::size_t k = 0; k < kByteBlock; ++k) {
        const auto byte = static_cast<unsigned char>(in[k]);
        if (lead != 0) {
            if (byte < (lead == 0xC2 ? 0xA0 : 0x80) || byte > 0xBF)
                return std::nullopt;
            letters[count++] = static_cast<char>(lead == 0xC3 ? byte | 0x40 : byte);
            lead = 0;
        } else if (byte == 0xC2 || byte == 0xC3) {
            lead = byte;
        } else if (byte < 0x80) {
            letters[count++] = static_cast<char>(byte);
        } else {
            return std::nullopt;
        }
    }
    std::memcpy(out, letters.data(), count);
    pendingLead = lead;
    return count;
}

// CR, LF and the zero byte that ends a text.
inline bool IsLineEndOrZero(char c)
{
    return c == '\n' || c == '\r' || c == '\0';
}

// The index of the first CR, LF or zero byte at or after from; text.size() when none.
std::size_t FindLineEndOrZero(std::string_view text, std::size_t from);

// A bit for each of the 64 bytes at in, the first byte's the lowest: CR, LF and zero bytes.
inline std::uint64_t LineEndsOf64(const char* in)
{
    std::uint64_t ends = 0;
    for (std::size_t k = 0; k < kLineEndBlock; ++k)
        ends |= std::uint64_t{IsLineEndOrZero(in[k])} << k;
    return ends;
}

}  // namespace plain

using plain::Utf8Masks;

#ifdef TALLOX_SSE2

namespace sse2 {

inline __m128i Load(const char* in)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
}

// The 16-bit mask of the CR, LF and zero bytes among the sixteen at in.
inline unsigned LineEndsOf16(const char* in)
{
    const __m128i bytes = Load(in);
    const __m128i ends = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))),
        _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
    return static_cast<unsigned>(_mm_movemask_epi8(ends));
}

// The index of the first set bit of a 16-bit mask, 16 when none is set.
inline std::size_t FirstOf16(int mask)
{
    return static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask) | 0x10000u));
}

// Eight units, byte-swapped first when big-endian: their low bytes into lowBytes, and each
// lane all ones where the unit is its own Windows-1252 byte (no high byte, not U+0080..U+009F).
inline __m128i OwnBytes(__m128i units, bool bigEndian, __m128i& lowBytes)
{
    if (bigEndian)
        units = _mm_or_si128(_mm_slli_epi16(units, 8), _mm_srli_epi16(units, 8));
    lowBytes = _mm_and_si128(units, _mm_set1_epi16(0x00FF));
    const __m128i highByte = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF00)));
    const __m128i c1Block = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFFE0)));
    return _mm_andnot_si128(_mm_cmpeq_epi16(c1Block, _mm_set1_epi16(0x0080)),
                            _mm_cmpeq_epi16(highByte, _mm_setzero_si128()));
}

// How many lanes are all ones, summed by psadbw over lanes of one.
inline std::size_t LanesSet(__m128i lanes)
{
    const __m128i sums = _mm_sad_epu8(_mm_and_si128(lanes, _mm_set1_epi8(1)), _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
}

// Bytes from index k on: loaded at kFromIndex + 16 - k, all ones in the lanes from k.
alignas(16) inline constexpr unsigned char kFromIndex[2 * kByteBlock] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The sixteen bytes with the byte at index (16: none) left out and the later ones moved
// down by one.
inline __m128i WithoutByteAt(__m128i bytes, unsigned index)
{
    const __m128i later = Load(reinterpret_cast<const char*>(kFromIndex) + kByteBlock - index);
    return _mm_or_si128(_mm_andnot_si128(later, bytes), _mm_and_si128(later, _mm_srli_si128(bytes, 1)));
}

// Leaves out of bytes up to two of them, those whose bits are set in positions; false,
// with bytes as good as lost, for more: two pairs in sixteen bytes are already rare in
// Danish text. The second index is taken after the first has moved the rest down by one;
// the bit at 16 + k makes a k-th index that is not there 16.
inline bool LeaveOutBytesAt(__m128i& bytes, unsigned positions)
{
    for (unsigned k = 0; k < 2; ++k) {
        bytes = WithoutByteAt(bytes, static_cast<unsigned>(std::countr_zero(positions | 0x10000u << k)) - k);
        positions &= positions - 1;
    }
    return positions == 0;
}

}  // namespace sse2

inline std::size_t FirstNonAsciiOf16(const char* in)
{
    return sse2::FirstOf16(_mm_movemask_epi8(sse2::Load(in)));
}

inline std::uint64_t LineEndsOf64(const char* in)
{
    std::uint64_t ends = 0;
    for (std::size_t k = 0; k < kLineEndBlock / kByteBlock; ++k)
        ends |= std::uint64_t{sse2::LineEndsOf16(in + k * kByteBlock)} << (k * kByteBlock);
    return ends;
}

inline bool IsAsciiOf64(const char* in)
{
    const __m128i first = _mm_or_si128(sse2::Load(in), sse2::Load(in + 16));
    const __m128i second = _mm_or_si128(sse2::Load(in + 32), sse2::Load(in + 48));
    return _mm_movemask_epi8(_mm_or_si128(first, second)) == 0;
}

inline Utf8Masks Utf8MasksOf16(const char* in)
{
    const __m128i bytes = sse2::Load(in);
    const auto nonAscii = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    // Bit 6 of each byte moved to bit 7: a 16-bit shift carries nothing into a byte's top bit.
    const auto bit6 = static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(bytes, 1)));
    // E0..FF, as signed bytes above -33 (and so is ASCII, left out by nonAscii).
    const auto fromE0 = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-33))));
    const __m128i evenByte = _mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xFE)));
    const auto c0c1 =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(evenByte, _mm_set1_epi8(static_cast<char>(0xC0)))));
    Utf8Masks masks;
    masks.nonAscii = nonAscii;
    masks.others = (fromE0 & nonAscii) | c0c1;
    masks.pairLeads = nonAscii & bit6 & ~masks.others;
    return masks;
}

// Each byte's predecessor is the byte before it, or pendingLead for the first. A block
// is told by masks: continuations (80..BF) exactly after the leads, no non-ASCII byte
// but those, and no continuation of C2 below A0 (a C1 control, which Windows-1252 holds
// elsewhere if at all), seen as a letter from 80 to 9F. The rare block with more than
// two pairs is compacted by the plain loop.
inline std::optional<std::size_t> DecodeLatinPairsOf16(const char* in, unsigned& pendingLead, char* out)
{
    const __m128i bytes = sse2::Load(in);
    const __m128i leadLanes = _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xFE))),
                                             _mm_set1_epi8(static_cast<char>(0xC2)));
    const auto leads = static_cast<unsigned>(_mm_movemask_epi8(leadLanes));
    const auto nonAscii = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    // 80..BF are the signed bytes below -64, and 80..9F those below -96.
    const auto continuations = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(-64), bytes)));
    const unsigned afterLeads = ((leads << 1) | (pendingLead != 0 ? 1u : 0u)) & 0xFFFF;
    const __m128i before = _mm_or_si128(_mm_slli_si128(bytes, 1), _mm_cvtsi32_si128(static_cast<int>(pendingLead)));
    const __m128i afterC3 = _mm_cmpeq_epi8(before, _mm_set1_epi8(static_cast<char>(0xC3)));
    __m128i letters = _mm_or_si128(bytes, _mm_and_si128(afterC3, _mm_set1_epi8(0x40)));
    const auto controls = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(-96), letters)));
    if (((continuations ^ afterLeads) | (nonAscii ^ (leads | continuations)) | controls) != 0)
        return std::nullopt;
    if (!sse2::LeaveOutBytesAt(letters, leads))
        return plain::DecodeLatinPairsOf16(in, pendingLead, out);
    // Taken from the register, as out may overlap in.
    const auto lastByte = static_cast<unsigned>(_mm_extract_epi16(bytes, 7)) >> 8;
    pendingLead = (leads >> (kByteBlock - 1)) != 0 ? lastByte : 0u;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), letters);
    return kByteBlock - sse2::LanesSet(leadLanes);
}

inline std::size_t NarrowWindows1252UnitsOf16(const char* in, bool bigEndian, char* out)
{
    __m128i lowFirst;
    __m128i lowSecond;
    const __m128i ownFirst = sse2::OwnBytes(sse2::Load(in), bigEndian, lowFirst);
    const __m128i ownSecond = sse2::OwnBytes(sse2::Load(in + 16), bigEndian, lowSecond);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lowFirst, lowSecond));
    return sse2::FirstOf16(~_mm_movemask_epi8(_mm_packs_epi16(ownFirst, ownSecond)) & 0xFFFF);
}

#else

inline std::size_t FirstNonAsciiOf16(const char* in)
{
    return plain::FirstNonAsciiOf16(in);
}

inline std::uint64_t LineEndsOf64(const char* in)
{
    return plain::LineEndsOf64(in);
}

inline bool IsAsciiOf64(const char* in)
{
    return plain::IsAsciiOf64(in);
}

inline Utf8Masks Utf8MasksOf16(const char* in)
{
    return plain::Utf8MasksOf16(in);
}

inline std::size_t NarrowWindows1252UnitsOf16(const char* in, bool bigEndian, char* out)
{
    return plain::NarrowWindows1252UnitsOf16(in, bigEndian, out);
}

inline std::optional<std::size_t> DecodeLatinPairsOf16(const char* in, unsigned& pendingLead, char* out)
{
    return plain::DecodeLatinPairsOf16(in, pendingLead, out);
}

#endif

// As the plain loops above say, sixteen bytes at a time.
std::size_t FindLineEndOrZero(std::string_view text, std::size_t from);
