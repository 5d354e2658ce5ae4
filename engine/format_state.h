// FormatState: the process-wide date and number format values.
#pragma once

#include <string>

// The process-wide format values that date and number reading depend on.
struct TFormatState {
    std::string DateLayout = "dd-mm-yyyy";
    char DateSepChar = '-';
    char ThousandsChar = '.';
    char DecimalChar = ',';
};

// Starts from Danish values; only the user-interface thread changes it, and the threads
// of an export only read it.
extern TFormatState FormatState;
