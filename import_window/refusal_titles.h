// The titles of the import window's boxes that refuse to import, in one place: most
// carry the full stop, the missing voucher column's box does not.
#pragma once

inline constexpr const char* kCannotImportTitle = "Kan ikke importere.";
inline constexpr const char* kCannotImportWithoutStopTitle = "Kan ikke importere";
