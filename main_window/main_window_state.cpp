// The main window's shared state, defined apart from the window's code.
#include "main_window/main_window_state.h"

#include "main_window/ZTTalloxMainUnit.h"

TZTTalloxMainForm* ZTTalloxMainForm = nullptr;

std::string MainWindowPostingsFile()
{
    return ZTTalloxMainForm != nullptr ? ZTTalloxMainForm->PostingsCsvFile : std::string();
}

QRect MainWindowFrame()
{
    return ZTTalloxMainForm != nullptr && ZTTalloxMainForm->isVisible() ? ZTTalloxMainForm->frameGeometry() : QRect();
}
