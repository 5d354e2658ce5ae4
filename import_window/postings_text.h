// How much text a postings file holds, measured without joining its lines.
#pragma once

#include "text/tstringlist.h"

#include <cstddef>

// True when the lines, joined with CR LF after each and trimmed of blanks and
// control characters at both ends, hold at least count characters.
bool TrimmedTextHasAtLeast(const TStringList& Lines, std::size_t Count);
