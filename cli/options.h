// tallox-convert's command line: the options it takes and how they are read.
#pragma once

#include "engine/clock.h"
#include "engine/conversion_settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// One run of tallox-convert as asked for on the command line: a conversion's settings
// and what the command line does with them.
struct ConvertOptions : ConversionSettings {
    enum class Action { Convert, Help, Version };
    Action Run = Action::Convert;

    std::optional<CalendarDate> Today;  // unset: the system clock
    bool Verbose = false;
    // Have the export check what it writes (see CheckConversion) and report it; exit 3 when it finds anything.
    bool Check = false;
    // Set by the program when standard error is a terminal, never from an option.
    bool Progress = false;
};

struct UsageError {
    std::string Message;
};

std::variant<ConvertOptions, UsageError> ParseConvertOptions(int argc, const char* const* argv);

// The --help text.
std::string UsageText();
