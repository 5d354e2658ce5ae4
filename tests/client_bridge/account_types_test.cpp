// Tests of the account types: keyword lists, their joints and the number ranges.
#include "client_bridge/account_types.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The quotes are part of the value, as in the reshaped lines, so R stands for three characters and
// not one.
const std::string R = "\"R\"";
const std::string B = "\"B\"";

TEST(AccountTypes, ClassifyFindsTheTypeTextInsideTheKeywordLists)
{
    struct Case {
        const char* name;
        std::string typeText;
        std::string expected;
    };
    // The type text is looked up as a substring of the keyword lists, quotes included. Cost
    // therefore matches part of an entry, and "Depreciation""Drift" matches where two lists meet
    // without a comma. Text found in both the result and the balance lists counts as balance, as
    // the single letter a shows. Empty text, an empty quoted text and a lone quote give no type.
    // Case is folded for ASCII letters only, so the byte \xC6 stays different from \xE6.
    const std::vector<Case> cases = {
        {"a quoted English result entry", "\"Revenue\"", R},
        {"a quoted Danish result entry", "\"Indt\xE6gt\"", R},
        {"the last Danish result entry", "\"Afskrivninger\"", R},
        {"a quoted balance entry", "\"Bank\"", B},
        {"a balance entry in other ASCII case", "\"egenkapital\"", B},
        {"the last Danish balance entry", "\"Kreditorer\"", B},
        {"a result entry in capitals", "\"DRIFT\"", R},
        {"\xC6 does not fold to \xE6", "\"INDT\xC6GT\"", ""},
        {"\xF8 does not fold to \xD8", "\"\xF8vrige Indt\xE6gter\"", ""},
        {"an unknown type", "\"Diverse\"", ""},
        {"a part of an entry", "Cost", R},
        {"a part at the end of an entry", "Sold", R},
        {"a part inside an entry", "venue", R},
        {"entries joined by a comma", "\"Revenue\",\"Other Income\"", R},
        {"the English and Danish result lists joined directly", "\"Depreciation\"\"Drift\"", R},
        {"the English and Danish balance lists joined directly", "\"Vendors\"\"Status\"", B},
        {"no comma between the two result lists", "\"Depreciation\",\"Drift\"", ""},
        {"a letter of both lists gives balance", "a", B},
        {"a joint of both lists gives balance", "\",\"", B},
        {"the empty text", "", ""},
        {"an empty quoted text", "\"\"", ""},
        {"a lone quote", "\"", ""},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows share one expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyAccountType(c.typeText), c.expected);
    }
}

TEST(AccountTypes, AccountTypeFallsBackToTheNumberRangeThenToTheTypeField)
{
    struct Case {
        const char* name;
        std::string typeField;
        std::int32_t account;
        std::string expected;
    };
    // A keyword decides first, then the account number, and only when both fail does the field
    // come back unchanged, quotes included. The rows pin the edges of the ranges: 999 is out and
    // 1000 in, 4990 in and 4991 out, 5000 and 8999 in, 9000 out. 4995 lies in the gap between
    // them, so "Diverse" is kept there.
    const std::vector<Case> cases = {
        {"a balance keyword beats the result range", "\"Bank\"", 1000, B},
        {"a result keyword beats the balance range", "\"Revenue\"", 6000, R},
        {"an empty type in the result range", "", 1000, R},
        {"the top of the result range", "\"Diverse\"", 4990, R},
        {"above the result range", "\"Diverse\"", 4991, "\"Diverse\""},
        {"between the ranges", "\"Diverse\"", 4995, "\"Diverse\""},
        {"the bottom of the balance range", "\"Diverse\"", 5000, B},
        {"the top of the balance range", "\"Diverse\"", 8999, B},
        {"above the balance range", "\"Diverse\"", 9000, "\"Diverse\""},
        {"below the result range", "\"Diverse\"", 999, "\"Diverse\""},
        {"an empty quoted type in the result range", "\"\"", 1500, R},
        {"an empty quoted type in the balance range", "\"\"", 6000, B},
        {"an unfolded capital \xC6 in the result range", "\"INDT\xC6GT\"", 2000, R},
        {"an unfolded capital \xC6 outside the ranges", "\"INDT\xC6GT\"", 9000, "\"INDT\xC6GT\""},
        {"no account number and no keyword", "\"Type\"", 0, "\"Type\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccountType(c.typeField, c.account), c.expected);
    }
}

}  // namespace
