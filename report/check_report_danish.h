// What the export's checks found, in Danish for the import window's warning box: one
// line per kind of finding with its count and its first few cases, each posting named
// by its line in the postings file and its voucher.
#pragma once

#include "engine/conversion_checks.h"
#include "engine/string_grid.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class TALLOXRec;

// A posting as a person finds it in the postings file.
struct PostingPlace {
    std::int32_t FileLine = 0;  // counted from 1, a heading line included
    std::string Voucher;        // the voucher cell
    std::string Amount;         // the amount cell as the file has it
};
using PlaceOfRow = std::function<PostingPlace(std::int32_t Row)>;
// The places of Grid's rows as Converter read them; both must outlive the result.
PlaceOfRow PlacesIn(const TALLOXRec& Converter, const TStringGrid& Grid);

// Cases named per kind; the count says how many there are in all.
constexpr std::size_t ShownCasesPerKind = 3;
// Windows-1252 text, cells quoted and cut by ShortCell; empty when nothing was found.
std::string DanishFindingsText(const ConversionFindings& Findings, const PlaceOfRow& Place);
// The error text for an SIE file no reader takes: the amounts that are no number (the
// postings', and the balances' holding a control character), and what to do.
std::string DanishInvalidFileText(const ConversionFindings& Findings, const PlaceOfRow& Place);
