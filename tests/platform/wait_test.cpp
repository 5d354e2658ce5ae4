// The user-interface thread's waits: passes, the tick counter's wrap-around, messages.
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
        // Unsigned addition wraps to 0 past 0xFFFFFFFF, which the wrap-around case relies on.
        now_ += Milliseconds;
    }
    const std::vector<std::uint32_t>& Sleeps() const { return sleeps_; }

private:
    // Mutable because TickCount and Sleep are const overrides, yet sleeping has to move the clock
    // and be recorded.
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
    // A wait of n milliseconds takes n + 1 passes of one tick, and zero or less takes one. Ten
    // from 1000 ends at 1011; twenty from 0xFFFFFFF8 reaches 0 after eight sleeps and ends at 13.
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
        // Compares against that many ones, so both the number of sleeps and the length of each are
        // checked.
        EXPECT_EQ(clock.Sleeps(), std::vector<std::uint32_t>(c.passes, 1));
    }
}

TEST(WaitWithMessages, HandlesPendingMessages)
{
    SteppedClock clock(0);
    os::ScopedSystem scope(clock);
    bool handled = false;
    // A zero timer fires only when events are processed, so the flag can turn true only inside the
    // wait.
    QTimer::singleShot(0, [&] { handled = true; });
    ui::WaitWithMessages(0);
    EXPECT_TRUE(handled);
}

struct WaitUntilCase {
    const char* name;
    // How many looks at the condition fail before one succeeds.
    int falseAnswers;
    std::int32_t passMilliseconds;
    std::uint32_t millisecondsSlept;
};

TEST(WaitUntil, PassesUntilTheConditionHolds)
{
    // The expected sleep is falseAnswers * (passMilliseconds + 1): three passes of five give 3 * 6
    // = 18, two of zero give 2 * 1 = 2.
    const std::vector<WaitUntilCase> cases = {
        {"a condition that already holds costs no pass", 0, 20, 0},
        // A timed wait of n milliseconds sleeps n + 1 times, as above.
        {"one pass when it holds at the second look", 1, 20, 21},
        {"three passes of five", 3, 5, 18},
        {"a zero pass still lets messages through once", 2, 0, 2},
    };
    for (const WaitUntilCase& c : cases) {
        SCOPED_TRACE(c.name);
        SteppedClock clock(1000);
        os::ScopedSystem scope(clock);
        int looks = 0;
        // Compares the count before this look: with 3 false answers, looks 0, 1 and 2 fail and the
        // fourth holds, leaving looks at 4.
        EXPECT_TRUE(ui::WaitUntil([&] { return looks++ == c.falseAnswers; }, c.passMilliseconds));
        EXPECT_EQ(looks, c.falseAnswers + 1);
        EXPECT_EQ(clock.TickCount() - 1000, c.millisecondsSlept);
    }
}

TEST(WaitUntil, LetsTheMessagesThroughThatAnswerIt)
{
    SteppedClock clock(0);
    os::ScopedSystem scope(clock);
    bool answered = false;
    QTimer::singleShot(0, [&] { answered = true; });
    EXPECT_TRUE(ui::WaitUntil([&] { return answered; }, ui::kAnswerPassMilliseconds));
}

}  // namespace
