// How tallox-convert tells of a run that did not end in a clean SIE file: what it writes
// on standard error and the exit code it ends with, for every kind of failure in one place.
#pragma once

#include "cli/options.h"
#include "engine/conversion_checks.h"
#include "text/exceptions.h"

#include <ostream>
#include <string>
#include <variant>

// An input file, an option's value or the file's content stops the run before anything
// is written. The message is engine text (Windows-1252).
struct InputFailure {
    std::string Message;
};

// The export failed; nothing was written.
struct ExportFailure {
    const Exception& Error;
};

// The SIE file was written, and --check found something in it.
struct CheckFindings {
    const ConversionFindings& Findings;
};

// The SIE file was written without --check, and holds amounts no SIE reader takes.
struct InvalidSieFile {
    const InvalidAmounts& Amounts;
};

using RunFailure = std::variant<UsageError, InputFailure, ExportFailure, CheckFindings, InvalidSieFile>;

// Writes the failure on err as UTF-8 lines and returns the exit code it ends the run with:
//   UsageError     "tallox-convert: <message> (see --help)"  2
//   InputFailure   "tallox-convert: <message>"                2
//   ExportFailure  ExportErrorLine                            1
//   CheckFindings  ReportFindings, a line each                3
//   InvalidSieFile "tallox-convert: " InvalidAmountsLine      3
int ReportFailure(const RunFailure& failure, std::ostream& err);
