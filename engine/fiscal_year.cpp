// The default fiscal year of a conversion.
#include "engine/fiscal_year.h"

#include "engine/clock.h"
#include "engine/talloxrec.h"

#include <string>

std::int32_t DefaultFiscalYear(std::int32_t dataYear)
{
    // Both bounds are exclusive, so 1900 and 2100 give the current year.
    return IsUsableDataYear(dataYear) ? dataYear : Today().Year;
}

void SetCalendarFiscalYear(TALLOXRec& converter, std::int32_t year)
{
    const std::string digits = std::to_string(year);
    // Day, month and year without separators: 2024 gives "01012024" and "31122024".
    converter.YearStart = "0101" + digits;
    converter.YearEnd = "3112" + digits;
    converter.TaxYear = year;
}
