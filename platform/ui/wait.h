#pragma once

#include <cstdint>

namespace ui {

// Keeps the windows alive while waiting on the user-interface thread: reads the tick
// count, handles pending messages and sleeps 1 ms per pass, at least one pass, until
// Milliseconds is not greater than the ticks passed (an unsigned 32-bit difference,
// so the tick counter's wrap-around does not matter).
void WaitWithMessages(std::int32_t Milliseconds);

}  // namespace ui
