// Decoding UTF-8 to Windows-1252 in the buffer that holds it, in steps a recognition can stop between.
#pragma once

#include <cstddef>

// Where a decoding in place stands: bytes [0, written) of data hold the text decoded from
// bytes [0, read), and bytes [read, size) are as they were. No character gives more bytes
// than it has, so written never passes read.
struct Utf8Decoding {
    char* data;
    std::size_t size;
    std::size_t read = 0;
    std::size_t written = 0;
    std::size_t replaced = 0;  // characters Windows-1252 lacks and broken sequences, each now one "?"
};

// Decodes blocks of sixteen bytes while they hold only ASCII and pairs for U+00A0..U+00FF
// (the Danish letters), and stops at the start of the first sequence of a block that holds
// anything else, or of the last block short of sixteen bytes. What it decodes is each
// character's own byte and loses nothing, so PutPairsBack can undo it.
void DecodeLatinPairBlocks(Utf8Decoding& at);

// Undoes DecodeLatinPairBlocks: the bytes read are as they were again, and nothing is written.
void PutPairsBack(Utf8Decoding& at);

// Decodes the rest of the bytes, well-formed or not: a broken sequence gives one "?".
void DecodeRest(Utf8Decoding& at);
