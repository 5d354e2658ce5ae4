// The --check report: what the export's checks found, one line each on the error stream;
// and the one line said of every SIE file written with amounts no reader takes.
#pragma once

#include "engine/conversion_checks.h"

#include <ostream>
#include <string>

// At most ReportedPerKind lines per kind of finding, then one line counting the rest.
// Cells are quoted and cut by ShortCell, control characters shown as their pictures
// (U+2400 on), voucher numbers and accounts cut too; all text goes out as UTF-8.
constexpr std::size_t ReportedPerKind = 20;
void ReportFindings(const ConversionFindings& findings, std::ostream& err);

// How many amounts make the SIE file invalid and the first of them, ending with
// "--check lists them"; UTF-8, one line without its line end. Only for invalid.Any().
std::string InvalidAmountsLine(const InvalidAmounts& invalid);
