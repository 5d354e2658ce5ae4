// Tests of large buffers: where they start and which of their pages are offered as huge.
#include "text/large_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct Advice {
    void* start;
    std::size_t bytes;
};
std::vector<Advice> advised;

void Record(void* start, std::size_t bytes)
{
    advised.push_back({start, bytes});
}

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Only the huge pages a buffer fills whole are offered: a last one part used would cost
// its full 2 MiB once touched.
TEST(LargeBuffer, OnlyTheHugePagesABufferFillsWholeAreOfferedAsHuge)
{
    struct Case {
        std::size_t bytes;
        std::size_t offered;  // 0: none
    };
    const std::vector<Case> cases = {
        {1000, 0}, {300 * 1024, 0}, {2 * kMiB - 1, 0}, {2 * kMiB, 2 * kMiB}, {5 * kMiB + 1, 4 * kMiB},
    };
    SetLargeBufferAdvisor(&Record);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        advised.clear();
        void* start = AllocateLargeBuffer(c.bytes);
        if (c.bytes >= 256 * 1024)
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(start) % (2 * kMiB), 0u) << "on a huge page's boundary";
        if (c.offered == 0) {
            EXPECT_TRUE(advised.empty());
        } else {
            ASSERT_EQ(advised.size(), 1u);
            EXPECT_EQ(advised[0].start, start);
            EXPECT_EQ(advised[0].bytes, c.offered);
        }
        FreeLargeBuffer(start, c.bytes);
    }
    SetLargeBufferAdvisor(nullptr);
}

}  // namespace
