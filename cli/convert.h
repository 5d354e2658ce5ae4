// tallox-convert's conversion: one run from loading to ExportSie, and its exit code.
#pragma once

#include "cli/options.h"

#include <ostream>

// Runs one conversion the way the import window does, from loading to ExportSie.
// Returns the exit code: 0 written, 1 the export failed, 2 bad input or missing role,
// 3 written and options.Check found something (reported on err), or, without it, written
// with amounts that make the SIE file invalid (said in one line on err).
// Nothing goes to out unless options.Verbose (or --help, --version).
int RunConversion(const ConvertOptions& options, std::ostream& out, std::ostream& err);
