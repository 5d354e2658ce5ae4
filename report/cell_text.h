// Cells cut short for the command line's messages: a person reads a line, not a megabyte.
#pragma once

#include "text/exceptions.h"

#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t ShownCellLength = 60;

// The cell itself when it has at most ShownCellLength characters, else its first
// ShownCellLength followed by "…" (byte 0x85). Windows-1252 in and out, like all engine
// text, so the one conversion to UTF-8 on the way out turns the mark into U+2026 too.
std::string ShortCell(std::string_view cell);

// A message that opens with a quoted cell, as the date error "'<cell>' is not a valid
// date" does, with that cell cut by ShortCell; any other message as it is. The cell runs
// to the last "'", so quotes inside it do not end it early.
std::string WithShortQuotedCell(std::string_view message);

// The export error as the command line prints it: ExportErrorText, its quoted cell cut
// by WithShortQuotedCell, as UTF-8. The window shows the whole text.
std::string ExportErrorLine(const Exception& error);
