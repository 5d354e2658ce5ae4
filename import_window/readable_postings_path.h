// The refusal of a file name the program cannot use, or of a file that holds no postings,
// shared by the import window's browse, a file dropped on the main window or named at
// start, and (the name only) the SIE file's copy.
#pragma once

#include <QString>

#include <optional>
#include <string>

class QWidget;

// The chosen path as engine text, or nothing after a box on Parent, titled Title, naming the
// first character of it that Windows-1252 cannot hold.
std::optional<std::string> UsableFileName(const QString& Chosen, const char* Title, QWidget* Parent);

// The chosen path as engine text, or nothing after a box on Parent saying why it cannot be
// used, before anything else is asked: "Kan ikke åbne filen" for a name Windows-1252
// cannot hold, a file that does not exist or no regular file (opening a pipe would wait
// for a writer, and a device or folder holds no postings); "Ingen Posteringer" for a file
// whose first bytes show it holds none: empty, a spreadsheet, a PDF document, binary data.
// A file that cannot be read throws EFOpenError, as its loading would.
std::optional<std::string> ReadablePostingsPath(const QString& Chosen, QWidget* Parent);
