// The titles of the import window's boxes that refuse a file or an import, in one place.
#pragma once

// Most boxes that refuse to import carry the full stop, the missing voucher column's does not.
inline constexpr const char* kCannotImportTitle = "Kan ikke importere.";
inline constexpr const char* kCannotImportWithoutStopTitle = "Kan ikke importere";
// A postings file that cannot be opened, and one that holds no postings.
inline constexpr const char* kCannotOpenTitle = "Kan ikke åbne filen";
inline constexpr const char* kNoPostingsTitle = "Ingen Posteringer";
