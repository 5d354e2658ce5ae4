// The companion client's data files: read as UTF-16 little-endian text and rewritten in
// place as 8-bit text in the layouts the import window and the converter read.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The conversion of UTF-16 units to the 8-bit code page the files are written in.
using ConvertUtf16 = std::function<std::string(std::u16string_view)>;

// The little-endian 16-bit units of bytes (an odd last byte ignored), without a
// leading byte-order mark U+FEFF.
std::u16string Utf16LeUnitsWithoutBom(std::string_view bytes);
// The file's text in Windows-1252: Utf16ToWindows1252 of the units above.
std::string DecodeUnicodeFile(std::string_view bytes);

// Each of these reads the UTF-16 file at path through toCodePage and writes it back in
// 8-bit text, every line ended by CR LF. A file that cannot be read throws EFOpenError,
// one that cannot be written EFCreateError.

// Pre-cleans the text (PreClean) and saves it, then replaces every line by
// ReshapeBalanceLine of it. An EConvertError leaves the file pre-cleaned.
void ReshapeBalanceFile(const std::string& path, const ConvertUtf16& toCodePage);
// As ReshapeBalanceFile, with ReshapeOpeningBalanceLine.
void ReshapeOpeningBalanceFile(const std::string& path, const ConvertUtf16& toCodePage);

// One pair of enclosing double quotes is taken off each; spaces and inner quotes stay.
struct CompanyFields {
    std::string OrgNumber;    // field 1
    std::string CompanyName;  // field 2
};
// Rewrites the company file unchanged. The fields are those of the whole text split at
// ";", so of the first line when it holds two ";"; nullopt when the text holds fewer than three ";".
std::optional<CompanyFields> ReshapeCompanyFile(const std::string& path, const ConvertUtf16& toCodePage);

// Rewrites the postings file without the lines after the first that hold nothing but
// spaces and control characters; the first line stays even when blank.
void ReshapePostingsFile(const std::string& path, const ConvertUtf16& toCodePage);
