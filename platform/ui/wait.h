// Waiting on the user-interface thread while its windows stay alive: a timed wait and a
// wait for a condition.
#pragma once

#include <cstdint>
#include <functional>

namespace ui {

// How often a wait for the user's answer (a panel's OK) looks for it.
inline constexpr std::int32_t kAnswerPassMilliseconds = 20;

// Keeps the windows alive while waiting on the user-interface thread: reads the tick
// count, handles pending messages and sleeps 1 ms per pass, at least one pass, until
// Milliseconds is not greater than the ticks passed (an unsigned 32-bit difference,
// so the tick counter's wrap-around does not matter).
void WaitWithMessages(std::int32_t Milliseconds);

// Waits with messages in passes of PassMilliseconds until Done holds or the program is
// asked to end, whichever is seen first; Done is asked before every pass, so a condition
// that already holds costs no pass. True when Done held.
bool WaitUntil(const std::function<bool()>& Done, std::int32_t PassMilliseconds);

}  // namespace ui
