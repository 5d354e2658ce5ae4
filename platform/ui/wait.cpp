// The user-interface thread's waits, on the os layer's clock.
#include "platform/ui/wait.h"

#include "platform/os/os.h"
#include "platform/ui/application.h"

namespace ui {

// Both waits alternate message handling with short sleeps. WaitUntil is made of WaitWithMessages
// passes and looks at its condition and at the program's end only between them.
void WaitWithMessages(std::int32_t Milliseconds)
{
    const std::uint32_t start = os::Sys().TickCount();
    std::uint32_t passed = 0;
    do {
        // Unsigned, so a start of 0xFFFFFFF0 and a count of 0x10 give 0x20, 32 ticks.
        passed = os::Sys().TickCount() - start;
        Application::ProcessMessages();
        os::Sys().Sleep(1);
    } while (std::int64_t{Milliseconds} > std::int64_t{passed});
}

bool WaitUntil(const std::function<bool()>& Done, std::int32_t PassMilliseconds)
{
    while (!Done()) {
        if (Application::Terminated())
            return false;
        WaitWithMessages(PassMilliseconds);
    }
    return true;
}

}  // namespace ui
