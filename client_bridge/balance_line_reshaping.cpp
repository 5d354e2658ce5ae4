// Reshaping of the client's balance and opening-balance lines.
#include "client_bridge/balance_line_reshaping.h"

#include "client_bridge/account_types.h"
#include "engine/number_reading.h"
#include "text/tstring.h"

#include <cstdint>
#include <initializer_list>

namespace {

constexpr std::string_view kEmptyQuotedField = "\"\";";
const std::string kEmptyQuoted = "\"\"";

struct Account {
    std::string piece;        // the account field as written to the output line
    std::int32_t number = 0;  // 0 when the field is not numeric
};

std::string WithoutQuotes(const std::string& text)
{
    TString work;
    work.SetValue(text);
    return work.RemoveChar('"');
}

// A numeric account is read as the platform reads whole numbers, so ‹1.000› fails.
Account NormalisedAccount(const std::string& field)
{
    TString account;
    account.SetValue(WithoutQuotes(field));
    if (!account.IsNumeric())
        return {field, 0};
    const std::int32_t number = StrToInt(account.Value);
    // Appended, not concatenated: GCC 12 warns falsely (-Wrestrict) on the concatenation.
    std::string piece = "\"";
    piece.append(std::to_string(number)).append("\"");
    return {piece, number};
}

// A line of 4 characters or fewer carries no account, so it is written empty.
std::string JoinedOrEmpty(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& field : fields) {
        if (&field != fields.begin())
            line += ';';
        line += field;
    }
    return line.size() > 4 ? line : std::string();
}

}  // namespace

std::string PreClean(std::string_view text)
{
    // The pattern cannot overlap itself, so removing each occurrence as soon as it is
    // complete leaves what removing the first one again and again leaves, in one pass.
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text) {
        cleaned += c;
        if (cleaned.ends_with(kEmptyQuotedField))
            cleaned.resize(cleaned.size() - kEmptyQuotedField.size());
    }
    return cleaned;
}

std::string ReshapeBalanceLine(const std::string& line)
{
    TString fields;
    fields.SetValue(line);
    const auto field = [&](std::int32_t index) { return fields.GetField(index, ";"); };
    const Account account = NormalisedAccount(field(2));
    const std::string amount = WithoutQuotes(field(4));
    return JoinedOrEmpty({kEmptyQuoted, kEmptyQuoted, account.piece, amount, amount, field(5), field(6), field(7),
                          field(1), AccountType(field(9), account.number)});
}

std::string ReshapeOpeningBalanceLine(const std::string& line)
{
    TString fields;
    fields.SetValue(line);
    const auto field = [&](std::int32_t index) { return fields.GetField(index, ";"); };
    const Account account = NormalisedAccount(field(1));
    return JoinedOrEmpty({account.piece, WithoutQuotes(field(2)), AccountType(field(3), account.number)});
}
