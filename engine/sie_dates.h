#pragma once

#include "engine/clock.h"

#include <string>
#include <string_view>

// The separator the SIE export reads dates with: the first character of dateSep.
// An empty dateSep throws Exception.
char SieDateSep(std::string_view dateSep);

// Reads a date of the SIE export with FormatState.DateSepChar set to sep and DateLayout
// to layout; DateSepChar is restored afterwards, also on failure, and DateLayout is left
// "yyyymmdd" after a date that was read. A text that is no date throws EConvertError.
CalendarDate ReadSieDate(std::string_view text, char sep, const std::string& layout);
