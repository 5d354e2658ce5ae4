// What the other windows read of the main window: the window and its shared fields are
// reached through this narrow header, whose library holds none of the window's code, so
// the import window does not link the main window (which runs the import window).
#pragma once

#include <QRect>

#include <string>

class TZTTalloxMainForm;

// The program's main window, for the windows that read its fields; null in a program
// without one.
extern TZTTalloxMainForm* ZTTalloxMainForm;

// The main window's PostingsCsvFile (engine text); empty without a main window.
std::string MainWindowPostingsFile();

// The main window's frame while it is shown; an empty rectangle otherwise.
QRect MainWindowFrame();
