// The settings a conversion used, as tallox-convert --verbose and tallox-preview --accept print them.
#pragma once

#include "engine/talloxrec.h"

#include <ostream>

// The settings a conversion is about to use, one per line, as UTF-8 for the terminal.
void ReportSettings(const TALLOXRec& converter, std::ostream& out);
