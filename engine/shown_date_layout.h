// Date layouts as the windows show them: the year letter in Danish, "å" where the converter writes "y".
#pragma once

#include "text/ascii.h"

#include <string>
#include <string_view>

// The letter the shown layouts write the year with ("åååå" for "yyyy").
inline constexpr char kShownYearLetter = '\xE5';

// "dd-mm-yyyy" is shown "dd-mm-åååå".
inline std::string ShownDateLayout(std::string_view layout)
{
    return ReplaceAll(layout, 'y', kShownYearLetter);
}

// A shown layout in the converter's letters again; a layout already in them stays as it is.
inline std::string ConverterDateLayout(std::string_view shown)
{
    return ReplaceAll(shown, kShownYearLetter, 'y');
}
