// The converter's grid layout: which rows hold what, and the column value for "none".
#pragma once

#include <cstdint>

// A role column that names no column.
constexpr std::int32_t NoColumn = -1;
// Grid row 0 is an empty caption row; row r holds the r-th line of the file.
constexpr std::int32_t CaptionRow = 0;
// The first row holding a posting: row 1 is the heading line when there is one.
// Detection and the export both start here.
constexpr std::int32_t FirstDataRow(bool headerRow)
{
    return headerRow ? 2 : 1;
}
