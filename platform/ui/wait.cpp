#include "platform/ui/wait.h"

#include "platform/os/os.h"
#include "platform/ui/application.h"

namespace ui {

void WaitWithMessages(std::int32_t Milliseconds)
{
    const std::uint32_t start = os::Sys().TickCount();
    std::uint32_t passed = 0;
    do {
        passed = os::Sys().TickCount() - start;
        Application::ProcessMessages();
        os::Sys().Sleep(1);
    } while (std::int64_t{Milliseconds} > std::int64_t{passed});
}

}  // namespace ui
