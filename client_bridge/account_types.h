// Account types of the client's balance files: result (‹"R"›) or balance (‹"B"›), from
// the type text the client writes or else from the account number's range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// ‹"R"› when the result keywords contain typeText, ‹"B"› when the balance keywords do
// (balance wins when both do), empty when neither does. typeText is searched for inside
// the keyword lists, ASCII case ignored, æ, ø and å as they are. A text that holds
// nothing but double quotes matches nothing, although the lists' joints contain ‹""›.
std::string ClassifyAccountType(std::string_view typeText);

// The type a reshaped balance line carries: the keyword type of typeField, else
// ‹"R"› for accounts 1000..4990 and ‹"B"› for 5000..8999, else typeField as written.
// accountNumber is 0 when the account field is not a number.
std::string AccountType(const std::string& typeField, std::int32_t accountNumber);
