#pragma once

#include <string>

// The process-wide format values that date and number reading depend on.
struct TFormatState {
    std::string DateLayout = "dd-mm-yyyy";
    char DateSepChar = '-';
    char ThousandsChar = '.';
    char DecimalChar = ',';
};

// Starts from Danish values; only the user-interface thread touches it.
extern TFormatState FormatState;

// Notes DateSepChar, sets it, and puts the noted value back when it goes out of scope,
// also when the conversion in between throws.
class DateSepCharScope {
public:
    explicit DateSepCharScope(char sep) : saved_(FormatState.DateSepChar) { FormatState.DateSepChar = sep; }
    ~DateSepCharScope() { FormatState.DateSepChar = saved_; }
    DateSepCharScope(const DateSepCharScope&) = delete;
    DateSepCharScope& operator=(const DateSepCharScope&) = delete;

private:
    char saved_;
};
