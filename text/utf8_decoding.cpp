// UTF-8 decoded in place: blocks of ASCII and Danish letters sixteen bytes at a time, the rest character by character.
#include "text/utf8_decoding.h"

#include "text/byte_blocks.h"
#include "text/codepage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

unsigned ByteAt(const Utf8Decoding& at, std::size_t i)
{
    return static_cast<unsigned char>(at.data[i]);
}

// The "?" in data[from, to), each one a replacement: the text converted holds none.
std::size_t Replacements(const char* data, std::size_t from, std::size_t to)
{
    return static_cast<std::size_t>(std::count(data + from, data + to, '?'));
}

// Up to limit one character at a time, a pair for U+00A0..U+00FF taken on the spot, and
// any other run of non-ASCII bytes converted as it is (it may run past limit): no ASCII
// byte continues a sequence, so the pieces convert as the whole text would.
void DecodeByCharacters(Utf8Decoding& at, std::size_t limit)
{
    char* const data = at.data;
    while (at.read < limit) {
        const unsigned lead = ByteAt(at, at.read);
        if (lead < 0x80) {
            data[at.written++] = data[at.read++];
            continue;
        }
        if ((lead & 0xFE) == 0xC2 && at.read + 1 < at.size && (ByteAt(at, at.read + 1) & 0xC0) == 0x80) {
            const unsigned cp = (lead & 0x1Fu) << 6 | (ByteAt(at, at.read + 1) & 0x3Fu);
            if (cp >= 0xA0) {
                data[at.written++] = static_cast<char>(cp);
                at.read += 2;
                continue;
            }
        }
        std::size_t end = at.read + 1;
        while (end < at.size && ByteAt(at, end) >= 0x80)
            ++end;
        const std::size_t converted =
            Utf8ToWindows1252Into(std::string_view(data + at.read, end - at.read), data + at.written);
        at.replaced += Replacements(data, at.written, at.written + converted);
        at.written += converted;
        at.read = end;
    }
}

}  // namespace

// Blocks are taken at fixed steps, so a block's load never waits for the block before it;
// a lead that ends one block is carried to the next. Sixty-four bytes of ASCII are moved
// at once. The positions are kept in locals: stores through data could alias at's.
void DecodeLatinPairBlocks(Utf8Decoding& at)
{
    char* const data = at.data;
    const std::size_t size = at.size;
    std::size_t read = at.read;
    std::size_t written = at.written;
    unsigned pendingLead = 0;
    while (read + kByteBlock <= size) {
        if (pendingLead == 0 && read + kAsciiStretch <= size && IsAsciiOf64(data + read)) {
            if (read != written) {
                // Through a copy aside, which the compiler keeps in registers, as the stretches overlap.
                std::array<char, kAsciiStretch> stretch;
                std::memcpy(stretch.data(), data + read, kAsciiStretch);
                std::memcpy(data + written, stretch.data(), kAsciiStretch);
            }
            read += kAsciiStretch;
            written += kAsciiStretch;
            continue;
        }
        const std::optional<std::size_t> letters = DecodeLatinPairsOf16(data + read, pendingLead, data + written);
        if (!letters)
            break;
        read += kByteBlock;
        written += *letters;
    }
    // A lead carried over is read again with what follows it; the last block's letters may
    // have overwritten it.
    if (pendingLead != 0)
        data[--read] = static_cast<char>(pendingLead);
    at.read = read;
    at.written = written;
}

// From the end, so no byte is put back over a letter not yet read. Where written meets read
// no pair lies before: the bytes there are ASCII, never changed.
void PutPairsBack(Utf8Decoding& at)
{
    while (at.written != at.read) {
        const unsigned letter = ByteAt(at, --at.written);
        if (letter >= 0x80) {
            at.data[--at.read] = static_cast<char>(0x80 | (letter & 0x3F));
            at.data[--at.read] = static_cast<char>(0xC0 | letter >> 6);
        } else {
            at.data[--at.read] = static_cast<char>(letter);
        }
    }
    at.read = 0;
    at.written = 0;
}

void DecodeRest(Utf8Decoding& at)
{
    while (at.read < at.size) {
        DecodeLatinPairBlocks(at);
        DecodeByCharacters(at, std::min(at.read + kByteBlock, at.size));
    }
}
