// How the SIE export reads the dates it writes.
#pragma once

#include "engine/clock.h"

#include <string>
#include <string_view>

// The separator the SIE export reads dates with: the first character of dateSep.
// An empty dateSep throws Exception.
char SieDateSep(std::string_view dateSep);

// The layout FormatState.DateLayout is left in after the export read a date.
inline constexpr const char* SieDateLayout = "yyyymmdd";

// The export's one lasting effect on FormatState, as it always was: DateLayout is left as
// the layout of the last date it read, or SieDateLayout once that date was read.
void LeaveExportDateLayout(const char* layout);

// Reads a date of the SIE export with sep as the separator and layout's order, and leaves
// the date layout as the export does; DateSepChar is not changed. A text that is no date
// throws EConvertError.
CalendarDate ReadSieDate(std::string_view text, char sep, const std::string& layout);

// The text the export reads a date cell as: "PR" dates (PR-01-2021) stand for the
// first of a month, so a cell holding "PR" in any case is written to buffer with P as
// 0 and R as 1, and buffer is returned; any other cell is returned as it is.
std::string_view SieDateText(std::string_view cell, std::string& buffer);
