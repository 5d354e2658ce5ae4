// LineBlock: lines built in place, each ended by CR LF, taken back and joined.
#include "text/line_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::size_t> Ends(const LineBlock& block)
{
    return {block.LineEnds().begin(), block.LineEnds().end()};
}

TEST(LineBlock, LinesPutTogetherInTheirRoomEndWithCrLfAndNothingElse)
{
    LineBlock block;
    block.KeepLineEnds();
    block.Add("{");
    // 40 is only the room asked for. The line ends where EndLineAt is told, here after 12 bytes,
    // and the 28 unused ones must not show up in Bytes.
    char* out = block.OpenLine(40);
    std::memcpy(out, "\t#TRANS\t1000", 12);
    block.EndLineAt(out + 12);
    block.Add("");
    EXPECT_EQ(block.Bytes(), "{\r\n\t#TRANS\t1000\r\n\r\n");
    // Offsets count from the start of the block: "{" ends at 1, the next line starts at 3 after CR
    // LF and ends at 3 + 12 = 15, and the empty line starts and ends at 17.
    EXPECT_EQ(Ends(block), (std::vector<std::size_t>{1, 15, 17}));
}

TEST(LineBlock, GrowingKeepsWhatWasWritten)
{
    LineBlock block;
    // The first line alone, 9 bytes and its CR LF, outgrows this room, so the block has to grow
    // while it holds text.
    block.Reserve(4);
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        const std::string line = "\t#TRANS\t" + std::to_string(i);
        block.Add(line);
        expected += line + "\r\n";
    }
    EXPECT_EQ(block.Bytes(), expected);
}

TEST(LineBlock, TruncateTakesBackALineAndAppendJoinsBlocks)
{
    LineBlock block;
    block.KeepLineEnds();
    block.Add("#VER\tA\t1");
    const std::size_t before = block.Size();
    block.Add("{");
    block.Truncate(before);
    LineBlock later;
    later.KeepLineEnds();
    later.Add("}");
    block.Append(later);
    EXPECT_EQ(block.Bytes(), "#VER\tA\t1\r\n}\r\n");
    // The first line takes 8 bytes and its CR LF, so the joined block's end at 1 moves to 10 + 1 =
    // 11.
    EXPECT_EQ(Ends(block), (std::vector<std::size_t>{8, 11})) << "where each line ends, before its CR LF";
    block.Clear();
    EXPECT_EQ(block.Size(), 0u);
    EXPECT_TRUE(block.LineEnds().empty());
}

}  // namespace
