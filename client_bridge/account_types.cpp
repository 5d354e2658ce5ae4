// Account types of the client's balance files: the keyword lists and the number ranges.
#include "client_bridge/account_types.h"

#include "text/tstring.h"

#include <algorithm>
#include <initializer_list>

namespace {

const std::string kResultType = "\"R\"";
const std::string kBalanceType = "\"B\"";

// Each entry in double quotes, joined by commas: ‹"Drift","Indtægt",…›.
std::string QuotedList(std::initializer_list<const char*> entries)
{
    std::string list;
    for (const char* entry : entries)
        list += (list.empty() ? "\"" : ",\"") + std::string(entry) + "\"";
    return list;
}

// The English list followed directly by the Danish one, so the joint reads ‹…"Depreciation""Drift"…›.
const std::string& ResultKeywords()
{
    static const std::string keywords = QuotedList({"Profit and loss", "Revenue", "Other Income", "Cost",
                                                    "Cost of Goods Sold", "Expenses", "Depreciation"}) +
                                        QuotedList({"Drift", "Indt\xE6gt", "\xD8vrige Indt\xE6gter", "Omkostninger",
                                                    "Vareforbrug", "Udgifter", "Afskrivninger"});
    return keywords;
}

const std::string& BalanceKeywords()
{
    static const std::string keywords =
        QuotedList({"Balance Sheet", "Active", "Fixed asset", "Current assets", "Inventory", "Customers",
                    "Liquid assets", "Bank", "Liability", "Equity", "Vendors"}) +
        QuotedList({"Status", "Aktiv", "Anl\xE6gsaktiver", "Oms\xE6tningsaktiver", "Lager", "Debitorer",
                    "Likvide aktiver", "Bank", "Passiv", "Egenkapital", "Kreditorer"});
    return keywords;
}

bool KeywordsContain(const std::string& keywords, std::string_view typeText)
{
    TString list;
    list.SetValue(keywords);
    return list.Find(typeText, false, 1) > 0;
}

// A type field such as ‹""› would otherwise match both lists and hide the number range.
bool HoldsOnlyQuotes(std::string_view typeText)
{
    return std::all_of(typeText.begin(), typeText.end(), [](char c) { return c == '"'; });
}

}  // namespace

std::string ClassifyAccountType(std::string_view typeText)
{
    if (HoldsOnlyQuotes(typeText))
        return {};
    if (KeywordsContain(BalanceKeywords(), typeText))
        return kBalanceType;
    if (KeywordsContain(ResultKeywords(), typeText))
        return kResultType;
    return {};
}

std::string AccountType(const std::string& typeField, std::int32_t accountNumber)
{
    if (std::string keywordType = ClassifyAccountType(typeField); !keywordType.empty())
        return keywordType;
    if (accountNumber >= 1000 && accountNumber <= 4990)
        return kResultType;
    if (accountNumber >= 5000 && accountNumber <= 8999)
        return kBalanceType;
    return typeField;
}
