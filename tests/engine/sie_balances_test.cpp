/*
 * Feeds exported balance lines to the record's two balance writers and compares the SIE lines they
 * add. Each test walks a table of cases with one record: it empties SieLines, hands over a new
 * input list, runs the writer and compares line by line. Opening balances take account and amount
 * from the first two fields, closing ones from the third and fourth, with the type in the tenth.
 */
#include "engine/talloxrec.h"

#include "format_state_fixture.h"
#include "sie_assertions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct BalanceCase {
    std::string name;
    std::vector<std::string> lines;
    std::vector<std::string> sieLines;
};

std::unique_ptr<TStringList> ListOf(const std::vector<std::string>& lines)
{
    auto list = std::make_unique<TStringList>();
    for (const std::string& line : lines)
        list->Add(line);
    return list;
}

class BalancesTest : public FormatStateTest {
protected:
    void SetUp() override
    {
        FormatStateTest::SetUp();
        // The writers are called directly, without ExportSie, so the test has to supply the list
        // they add to.
        rec.SieLines = std::make_unique<TStringList>();
    }
    TALLOXRec rec;
};

TEST_F(BalancesTest, OpeningBalances)
{
    // Amounts lose their thousands points and the comma becomes a decimal point; a minus at the
    // end moves to the front, so 1.234,56- gives -1234.56.
    const std::vector<BalanceCase> cases = {
        {"quotes leave the account, the amount gets a decimal point",
         {"\"1000\";250,00;\"B\""},
         {"#IB\t0\t1000\t250.00"}},
        {"thousands separators go", {"1000;-1.234,56"}, {"#IB\t0\t1000\t-1234.56"}},
        {"a blank first line changes nothing else", {"", "\"1000\";5,00"}, {"#IB\t0\t1000\t5.00"}},
        {"a blank account is skipped", {"\" \";5,00", " ;5,00", "2000;7"}, {"#IB\t0\t2000\t7"}},
        {"a heading line is written like any other", {"Konto;Saldo"}, {"#IB\t0\tKonto\tSaldo"}},
        {"a missing amount is an empty field in quotes",
         {"1000", "2000; "},
         {"#IB\t0\t1000\t\"\"", "#IB\t0\t2000\t\" \""}},
        {"blank lines only write nothing", {" ", "", "  "}, {}},
        {"an account holding a blank is one field in quotes", {"1000 0;5,00"}, {"#IB\t0\t\"1000 0\"\t5.00"}},
        {"an amount in a ledger's form", {"1000;1.234,56-"}, {"#IB\t0\t1000\t-1234.56"}},
        {"an empty list writes nothing", {}, {}},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both writers add to whatever the list holds, so lines of the case before would otherwise
        // show up here.
        rec.SieLines->Clear();
        rec.OpeningBalanceLines = ListOf(c.lines);
        rec.WriteOpeningBalances();
        EXPECT_SIE_LINES(*rec.SieLines, c.sieLines);
    }
}

// Nine fields, each closed by a semicolon, so whatever a case appends is the tenth field, the
// account type. The third is the account and the fourth the amount.
const std::string balanceStart = "\"\";\"\";\"1000\";250,00;250,00;\"a\";\"b\";\"c\";\"X1\";";

TEST_F(BalancesTest, ClosingBalancesAndResults)
{
    // Only a quoted B or R in the tenth field writes a line: B gives #UB and R gives #RES, in
    // either case of the letter for R. Lines come out in input order and are not grouped by
    // keyword.
    const std::vector<BalanceCase> cases = {
        {"balance-sheet account", {balanceStart + "\"B\""}, {"#UB\t0\t1000\t250.00"}},
        {"result account, type in lower case", {balanceStart + "\"r\""}, {"#RES\t0\t1000\t250.00"}},
        {"a type without quotes is no type", {balanceStart + "B"}, {}},
        {"an unknown type writes nothing", {balanceStart + "\"X\""}, {}},
        {"fewer than ten fields have no type", {"\"\";\"\";\"1000\";250,00;\"B\""}, {}},
        {"a blank account is skipped", {"\"\";\"\";\"\";250,00;x;x;x;x;x;\"B\""}, {}},
        {"file order is kept across keywords",
         {"x;x;3000;-1.250,50;x;x;x;x;x;\"R\"", "x;x;1000;75,5;x;x;x;x;x;\"B\"", "", "x;x;4000;1;x;x;x;x;x;\"R\""},
         {"#RES\t0\t3000\t-1250.50", "#UB\t0\t1000\t75.5", "#RES\t0\t4000\t1"}},
        {"an empty list writes nothing", {}, {}},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        rec.SieLines->Clear();
        rec.BalanceLines = ListOf(c.lines);
        rec.WriteClosingBalances();
        EXPECT_SIE_LINES(*rec.SieLines, c.sieLines);
    }
}

}  // namespace
