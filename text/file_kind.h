// What a file holds, told from its first bytes: text, or one of the kinds that hold no postings.
#pragma once

#include "text/file_encoding.h"

#include <optional>
#include <string>
#include <string_view>

enum class FileKind {
    Text,
    Empty,       // no bytes, or only blanks, line breaks and a byte-order mark
    ZipArchive,  // a ZIP archive: a spreadsheet or document of today's Office (.xlsx, .docx) or a .zip
    Pdf,
    OldOffice,  // a compound file of Office 97-2003: a spreadsheet (.xls) or document (.doc)
    Binary,     // NUL bytes without the pattern of UTF-16: an image, a program, a database
};

// From the first kRecognitionPrefix bytes of firstBytes, read as given or as recognised;
// wholeFile says they are all the file holds, for only then can it be empty. A given
// UTF-16 expects NUL bytes, so they never make such a file binary.
FileKind RecogniseFileKind(std::string_view firstBytes, bool wholeFile,
                           std::optional<TextEncoding> given = std::nullopt);

// Reads no more of the file than it takes to tell; a file that cannot be opened or read
// throws EFOpenError as ReadWholeFile does.
FileKind FileKindOf(const std::string& fileName, std::optional<TextEncoding> given = std::nullopt);
