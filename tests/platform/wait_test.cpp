#include "platform/ui/wait.h"

#include "platform/os/os.h"
#include "ui_test_support.h"

#include <QTimer>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// A clock that moves only when slept on, one tick per millisecond slept.
class SteppedClock : public os::System {
public:
    explicit SteppedClock(std::uint32_t start) : now_(start) {}

    std::uint32_t TickCount() const override { return now_; }
    void Sleep(std::uint32_t Milliseconds) const override
    {
        sleeps_.push_back(Milliseconds);
        now_ += Milliseconds;
    }
    const std::vector<std::uint32_t>& Sleeps() const { return sleeps_; }

private:
    mutable std::uint32_t now_;
    mutable std::vector<std::uint32_t> sleeps_;
};

struct WaitCase {
    const char* name;
    std::uint32_t start;
    std::int32_t milliseconds;
    std::size_t passes;
};

TEST(WaitWithMessages, PassesUntilTheTicksPassedReachTheWait)
{
    const std::vector<WaitCase> cases = {
        {"zero waits one pass", 1000, 0, 1},
        {"negative waits one pass", 1000, -5, 1},
        {"most negative waits one pass", 1000, std::numeric_limits<std::int32_t>::min(), 1},
        {"one millisecond", 1000, 1, 2},
        {"ten milliseconds", 1000, 10, 11},
        {"tick counter wraps during the wait", 0xFFFFFFF8u, 20, 21},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        SteppedClock clock(c.start);
        os::ScopedSystem scope(clock);
        ui::WaitWithMessages(c.milliseconds);
        EXPECT_EQ(clock.Sleeps(), std::vector<std::uint32_t>(c.passes, 1));
    }
}

TEST(WaitWithMessages, HandlesPendingMessages)
{
    SteppedClock clock(0);
    os::ScopedSystem scope(clock);
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    ui::WaitWithMessages(0);
    EXPECT_TRUE(handled);
}

}  // namespace
