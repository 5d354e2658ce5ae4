// The fiscal year a conversion proposes when none is given: a calendar year.
#pragma once

#include <cstdint>

class TALLOXRec;

// A year read from the data is proposed as fiscal year only inside these bounds.
constexpr bool IsUsableDataYear(std::int32_t year)
{
    return year > 1900 && year < 2100;
}
// The data year when usable, else the current year (Today()).
std::int32_t DefaultFiscalYear(std::int32_t dataYear);
// 1 January to 31 December of year: YearStart "0101"+year, YearEnd "3112"+year, TaxYear year.
void SetCalendarFiscalYear(TALLOXRec& converter, std::int32_t year);
