// LineBlock: lines built in place, each ended by CR LF, taken back and joined.
#include "text/line_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(LineBlock, LinesPutTogetherInTheirRoomEndWithCrLfAndNothingElse)
{
    LineBlock block;
    block.Add("{");
    char* out = block.OpenLine(40);
    std::memcpy(out, "\t#TRANS\t1000", 12);
    block.EndLineAt(out + 12);
    block.Text().append("}");
    block.EndLine();
    EXPECT_EQ(block.Bytes(), "{\r\n\t#TRANS\t1000\r\n}\r\n");
}

TEST(LineBlock, TruncateTakesBackALineAndAppendJoinsBlocks)
{
    LineBlock block;
    block.Add("#VER\tA\t1");
    const std::size_t before = block.Size();
    block.Add("{");
    block.Truncate(before);
    LineBlock later;
    later.Add("}");
    block.Append(later);
    EXPECT_EQ(block.Bytes(), "#VER\tA\t1\r\n}\r\n");
    block.Clear();
    EXPECT_EQ(block.Size(), 0u);
}

}  // namespace
