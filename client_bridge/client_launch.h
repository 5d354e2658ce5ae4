// Running the companion client: the last run cleared out, the launcher started and
// awaited, then the client process it hands over to.
#pragma once

#include <string>

class QWidget;

// Each wait gives up when the program is asked to end; the notices and boxes are shown
// over Window. False when the route cannot go on; a box has then said why, unless the
// program was asked to end.

// Stops a client left running (so it cannot deliver into this run), deletes the last
// run's files from Documents, and runs the launcher until it ends.
bool LaunchClient(QWidget& Window, const std::string& Documents);
// Starts FileName and waits until it has ended; false when it could not be started.
bool RunAndWaitForExit(QWidget& Window, const std::string& FileName);
// Waits for a client process to appear and then for every one to end. A client that
// delivered all its files in Documents and ended before the first look is not waited for.
bool WaitForClientToFinish(QWidget& Window, const std::string& Documents);
