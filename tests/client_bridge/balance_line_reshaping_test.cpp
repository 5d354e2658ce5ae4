// Tests of the balance and opening-balance line reshaping, pre-cleaning included.
#include "client_bridge/balance_line_reshaping.h"

#include "engine/error_assertions.h"
#include "text/tstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LineCase {
    const char* name;
    std::string input;
    std::string expected;
};

TEST(BalanceLines, PreCleanRemovesEmptyQuotedFieldsFollowedByASeparator)
{
    // A match is the three characters ""; and nothing less, so an empty field at the end of the
    // text stays for lack of a separator. In """";; the match at position 3 goes first, which
    // leaves ""; and that goes too.
    const std::vector<LineCase> cases = {
        {"a leading empty field", "\"\";\"X1\";\"1000\";\"Kasse\";\"250,00\";\"a\";\"b\";\"c\";\"d\";\"Bank\"",
         "\"X1\";\"1000\";\"Kasse\";\"250,00\";\"a\";\"b\";\"c\";\"d\";\"Bank\""},
        {"empty fields in a row", "\"\";\"\";\"a\"", "\"a\""},
        {"an empty field at the end stays", "\"a\";\"\"", "\"a\";\"\""},
        {"empty unquoted fields stay", "a;;b;", "a;;b;"},
        {"a removal that brings another together", "\"\"\"\";;", ""},
        {"a quote left before a removed field", "\"\"\";", "\""},
        {"across a line break", "\"\";\r\n\"\";x", "\r\nx"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PreClean(c.input), c.expected);
    }
}

// The rule as written: find the first ‹"";› and delete it, until none is left.
std::string PreCleanByRepeatedDeletion(const std::string& text)
{
    TString work;
    work.SetValue(text);
    // Positions count from 1, so a result of 0 ends the loop. Each search starts from the
    // beginning again because a deletion can join the text on both sides into a new match.
    for (std::int32_t at; (at = work.Find("\"\";", false, 1)) > 0;)
        work.Delete(at, 3);
    return work.Value;
}

TEST(BalanceLines, PreCleanLeavesWhatRepeatedDeletionOfTheFirstOccurrenceLeaves)
{
    // Quote and separator are the characters that can form a match, and the letter a stands for
    // everything else. All texts of one to eight characters are compared, 9840 in total.
    const std::string alphabet = "\";a";
    std::vector<std::string> texts = {""};
    for (int length = 1; length <= 8; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts)
            for (char c : alphabet)
                longer.push_back(text + c);
        // Holds just the texts of the current length, so the next round extends each of them by
        // one character.
        texts = std::move(longer);
        for (const std::string& text : texts)
            ASSERT_EQ(PreClean(text), PreCleanByRepeatedDeletion(text)) << "text: " << text;
    }
}

TEST(BalanceLines, BalanceLineTakesAccountAmountCarriedFieldsAndType)
{
    // The row of plain numbers shows the mapping: field 2 becomes the quoted account, field 4 the
    // amount written twice, 5 to 7 are carried over, 1 moves behind them and 9 gives the type. The
    // amount loses its quotes while the carried fields keep theirs. An account that is not
    // numeric, such as a heading, is passed on as it stands.
    const std::vector<LineCase> cases = {
        {"a keyword beats the account's range", "\"X1\";\"1000\";\"Kasse\";\"250,00\";\"a\";\"b\";\"c\";\"d\";\"Bank\"",
         "\"\";\"\";\"1000\";250,00;250,00;\"a\";\"b\";\"c\";\"X1\";\"B\""},
        {"leading zeros go and an empty type takes the range", "x;\"01000\";;\"-5\";;;;;",
         "\"\";\"\";\"1000\";-5;-5;;;;x;\"R\""},
        {"a plus sign goes", "x;+6000;;1;;;;;", "\"\";\"\";\"6000\";1;1;;;;x;\"B\""},
        {"an unquoted account is quoted", "x;4995;;1;;;;;\"Diverse\"", "\"\";\"\";\"4995\";1;1;;;;x;\"Diverse\""},
        {"an account above the ranges keeps its type", "x;9000;;1;;;;;\"Diverse\"",
         "\"\";\"\";\"9000\";1;1;;;;x;\"Diverse\""},
        {"an empty quoted type takes the range", "x;1500;;1;;;;;\"\"", "\"\";\"\";\"1500\";1;1;;;;x;\"R\""},
        {"fields 3, 8 and from 10 on are dropped", "1;2;3;4;5;6;7;8;9;10;11", "\"\";\"\";\"2\";4;4;5;6;7;1;9"},
        {"a heading line keeps its account", "\"Navn\";\"Konto\";\"x\";\"Saldo\";\"a\";\"b\";\"c\";\"d\";\"Type\"",
         "\"\";\"\";\"Konto\";Saldo;Saldo;\"a\";\"b\";\"c\";\"Navn\";\"Type\""},
        {"a blank line", "", "\"\";\"\";;;;;;;;"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReshapeBalanceLine(c.input), c.expected);
    }
}

TEST(BalanceLines, OpeningBalanceLineTakesAccountAmountAndType)
{
    // Lines shorter than five characters come back empty, so xy;; vanishes while xyz;; is reshaped
    // and, having no numeric account, looks unchanged.
    const std::vector<LineCase> cases = {
        {"leading zeros go and an empty type takes the range", "\"01000\";\"-12,50\";\"\"", "\"1000\";-12,50;\"R\""},
        {"a keyword beats the account's range", "\"6000\";\"5\";\"Revenue\"", "\"6000\";5;\"R\""},
        {"fields from 4 on are dropped", "7000;1;\"Diverse\";y;z", "\"7000\";1;\"B\""},
        {"a heading line keeps its account", "\"Konto\";\"Saldo\";\"Type\"", "\"Konto\";Saldo;\"Type\""},
        {"a blank line", "", ""},
        {"a line of four characters", "xy;;", ""},
        {"a line of five characters", "xyz;;", "xyz;;"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReshapeOpeningBalanceLine(c.input), c.expected);
    }
}

TEST(BalanceLines, AccountsAtTheEndsOf32BitsAreRead)
{
    // Both accounts lie outside the two number ranges, so the empty type field stays empty.
    EXPECT_EQ(ReshapeOpeningBalanceLine("2147483647;1;"), "\"2147483647\";1;");
    EXPECT_EQ(ReshapeOpeningBalanceLine("-2147483648;1;"), "\"-2147483648\";1;");
}

TEST(BalanceLines, NumericAccountThatIsNoWholeNumberIsAConversionError)
{
    // Text that looks numeric but cannot be converted raises an error instead of passing through
    // like the heading Konto. Even "-." counts as numeric, though it has no digit, and 2147483648
    // is one above the largest 32-bit value.
    for (const std::string account : {"1.000", "12,5", "-.", "99999999999", "2147483648"}) {
        SCOPED_TRACE(account);
        // The message quotes the account without the double quotes it has in the line.
        const std::string message = "'" + account + "' is not a valid integer value";
        EXPECT_CONVERT_ERROR(ReshapeBalanceLine("x;\"" + account + "\";;1;;;;;"), message);
        EXPECT_CONVERT_ERROR(ReshapeOpeningBalanceLine("\"" + account + "\";1;"), message);
    }
}

}  // namespace
