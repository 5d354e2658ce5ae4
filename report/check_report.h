// The --check report: what the export's checks found, one line each on the error stream.
#pragma once

#include "engine/conversion_checks.h"

#include <ostream>

// At most ReportedPerKind lines per kind of finding, then one line counting the rest.
// Cells are quoted and cut by ShortCell, voucher numbers cut too; all text goes out as UTF-8.
constexpr std::size_t ReportedPerKind = 20;
void ReportFindings(const ConversionFindings& findings, std::ostream& err);
