/*
 * Checks how DetectColumnRoles finds out which grid columns hold the account, amount, date, text,
 * voucher and account name. LoadedPostings turns text lines into a grid and a record, the
 * detection writes column numbers into the record, and ExpectRoles compares them. The cells
 * suggest the roles, and a heading line that names roles overrules them. Detection also settles
 * the date layout, which it stores in the record and, with other year letters, in FormatState.
 */
#include "engine/format_state.h"
#include "engine/format_state_fixture.h"
#include "engine/loaded_postings.h"
#include "engine/talloxrec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ColumnRolesTest = FormatStateTest;

// The literal is split after \xF8 because a hex escape swallows all hex digits that follow it, and
// the next letter, b, is one.
const std::string HeadingLine = "Konto;Navn;Dato;Bel\xF8"
                                "b;Tekst;Bilag";
const std::vector<std::string> FourPostings = {
    "1000;Kasse;05-01-2021;-500,00;Husleje januar;1",
    "7000;Husleje;05-01-2021;500,00;Husleje januar;1",
    "1000;Kasse;10-01-2021;1.250,50;Salg;2",
    "3000;Salg;10-01-2021;-1.250,50;Salg;2",
};

// Takes the lines by value, so the shared FourPostings stays without a heading for the other
// tests.
std::vector<std::string> WithHeading(std::vector<std::string> lines)
{
    lines.insert(lines.begin(), HeadingLine);
    return lines;
}

// Column numbers count from 0, and -1 means that no column has the role. The name comes last with
// a default, so cases without an account-name column can leave it out.
struct Roles {
    std::int32_t account;
    std::int32_t amount;
    std::int32_t date;
    std::int32_t text;
    std::int32_t voucher;
    std::int32_t name = -1;
};

void ExpectRoles(const TALLOXRec& rec, const Roles& expected)
{
    EXPECT_EQ(rec.AccountCol, expected.account);
    EXPECT_EQ(rec.AmountCol, expected.amount);
    EXPECT_EQ(rec.DateCol, expected.date);
    EXPECT_EQ(rec.TextCol, expected.text);
    EXPECT_EQ(rec.VoucherCol, expected.voucher);
    EXPECT_EQ(rec.AccountNameCol, expected.name);
}

TEST_F(ColumnRolesTest, ExampleWithHeadingLine)
{
    LoadedPostings postings(WithHeading(FourPostings));
    postings.Rec.DetectColumnRoles(postings.Grid);
    EXPECT_TRUE(postings.Rec.HeaderRow);
    ExpectRoles(postings.Rec, {0, 3, 2, 4, 5, 1});
    EXPECT_EQ(postings.Rec.DateFormat, "dd-mm-yyyy");
    EXPECT_EQ(postings.Rec.DateSep, "-");
    // The layout in FormatState differs from the record's only in its year letters, four \xE5
    // bytes in place of yyyy, so the two texts cannot be compared directly.
    EXPECT_EQ(FormatState.DateLayout, "dd-mm-\xE5\xE5\xE5\xE5");
}

TEST_F(ColumnRolesTest, ExampleWithoutHeadingLine)
{
    // The first line already holds numbers such as 1000, so it counts as a posting. The cells
    // alone must then lead to the same columns as in the test with headings.
    LoadedPostings postings(FourPostings);
    postings.Rec.DetectColumnRoles(postings.Grid);
    EXPECT_FALSE(postings.Rec.HeaderRow);
    ExpectRoles(postings.Rec, {0, 3, 2, 4, 5, 1});
    EXPECT_EQ(postings.Rec.DateFormat, "dd-mm-yyyy");
}

// Grid row 1 holds "Dato", so the layout comes from row RowCount div 2 = 3.
TEST_F(ColumnRolesTest, DateLayoutFromTheMiddleRowWhenRow1IsNoDate)
{
    std::vector<std::string> lines = WithHeading(FourPostings);
    // Grid rows count from 1, so lines[2] is row 3. The other postings keep their dashes; a dotted
    // layout therefore shows that this row was the one read.
    lines[2] = "7000;Husleje;05.01.2021;500,00;Husleje januar;1";
    LoadedPostings postings(lines);
    postings.Rec.DetectColumnRoles(postings.Grid);
    EXPECT_EQ(postings.Rec.DateCol, 2);
    EXPECT_EQ(postings.Rec.DateFormat, "dd.mm.yyyy");
    EXPECT_EQ(postings.Rec.DateSep, ".");
}

struct RolesCase {
    std::string name;
    std::vector<std::string> lines;
    Roles expected;
};

TEST_F(ColumnRolesTest, ColumnsAreTakenLeftToRightByEachPass)
{
    // A column that has a role is not considered again for a later one. In the first case column 0
    // holds 1000 and 7000 and becomes the account, column 1 is the first numeric column left and
    // becomes the amount, and 500,00 in column 2 remains for the voucher.
    const std::vector<RolesCase> cases = {
        {"all-positive amounts: the numeric voucher column before them is taken",
         {"1000;1;500,00;Husleje", "7000;1;500,00;Husleje", "1000;2;250,50;Salg"},
         {0, 1, -1, 3, 2}},
        {"a negative number wins over an earlier numeric column, even with a blank before its sign",
         {"1000;1; -500,00;Husleje", "7000;2;500,00;Husleje"},
         {0, 2, -1, 3, 1}},
        {"one account cell of 999 disqualifies the column",
         {"1000;5000;-10,00;Tekst", "999;6000;10,00;Tekst"},
         {1, 2, -1, 3, 0}},
        {"1.500 reads dotted as 1,5, too small for accounts",
         {"1.500;2000;-5;Tekst", "1.500;3000;5;Tekst"},
         {1, 2, -1, 3, 0}},
        {"a one-line heading file has no sample rows", {"Saldo;Moms;Valuta"}, {0, 1, -1, -1, 2}},
        {"row 500 is not examined",
         [] {
             std::vector<std::string> lines(700, "1000;Tekst");
             // Index 499 is grid row 500, just past the sample, so the word here does not stop
             // column 0 from being the account.
             lines[499] = "Kasse;Tekst";
             return lines;
         }(),
         {0, -1, -1, 1, -1}},
        {"row 499 is examined",
         [] {
             std::vector<std::string> lines(700, "1000;Tekst");
             // Index 498 is grid row 499, the last one sampled. One word among the numbers is
             // enough: column 0 loses the account role and, as the leftmost text column, becomes
             // the text.
             lines[498] = "Kasse;Tekst";
             return lines;
         }(),
         {-1, -1, -1, 0, -1}},
        {"a text cell is judged by its first character before trimming", {"1000;5abc; 5abc;-5"}, {0, 3, -1, 2, -1}},
        {"a date cell of 6 characters is a date", {"1000;1.1.21;-5", "2000;2.1.21;5"}, {0, 2, 1, -1, -1}},
        {"a date cell of 5 characters is no date", {"1000;1.1.2;-5", "2000;1.1.21;5"}, {0, 2, -1, -1, -1}},
        {"a date with a time is too long", {"1000;2021-01-05 10:00;-5"}, {0, 2, -1, -1, -1}},
    };
    for (const RolesCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedPostings postings(c.lines);
        postings.Rec.DetectColumnRoles(postings.Grid);
        ExpectRoles(postings.Rec, c.expected);
    }
}

struct NamedRolesCase {
    std::string name;
    std::vector<std::string> lines;
    Roles expected;
    // Both stay -1 unless the headings name separate debit and credit columns, in which case the
    // amount column is -1 instead.
    std::int32_t debit = -1;
    std::int32_t credit = -1;
};

// A heading line's names decide over what the cells suggest; unknown headings name nothing.
TEST_F(ColumnRolesTest, HeadingNamesGiveTheirColumnsTheirRoles)
{
    // The cells mislead on purpose. In the first case the vouchers numbered 1001 stand left of the
    // accounts and are large enough to pass for them; in the second the only negative number is in
    // the Saldo column, which must not become the amount.
    const std::vector<NamedRolesCase> cases = {
        {"voucher numbers of 1000 and more left of the accounts",
         {"Bilag;Dato;Konto;Kontonavn;Tekst;Bel\xF8"
          "b",
          "1001;05-01-2024;1000;Kasse;Husleje;-500,00", "1001;05-01-2024;7000;Husleje;Husleje;500,00"},
         {2, 5, 1, 4, 0, 3}},
        {"debit and credit beside a running balance: no amount column",
         {"Dato;Bilag;Konto;Tekst;Debet;Kredit;Saldo", "05-01-2024;1;1000;Husleje;;500,00;-500,00",
          "05-01-2024;1;7000;Husleje;500,00;;0,00"},
         {2, -1, 0, 3, 1},
         4,
         5},
        {"English headings in another order, quoted, with a full stop and a colon",
         {"\"Account No.\";\"Amount\";\"Description:\";\"Posting Date\";\"Voucher\"", "1000;-500,00;Rent;05-01-2024;1",
          "7000;500,00;Rent;05-01-2024;1"},
         {0, 1, 3, 2, 4}},
        {"the leftmost of two cells naming one role wins",
         {"Konto;Dato;Bilagsdato;Bel\xF8"
          "b;Bilag",
          "1000;05-01-2024;04-01-2024;-5;1", "7000;05-01-2024;04-01-2024;5;1"},
         {0, 3, 1, -1, 4}},
        {"a detected role on a column with an unknown heading stays",
         {"Konto;Moms;Bel\xF8"
          "b;Dato;Bilag",
          "1000;Momsfri;-5;05-01-2024;1", "7000;Momsfri;5;05-01-2024;1"},
         {0, 2, 3, 1, 4}},
    };
    for (const NamedRolesCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedPostings postings(c.lines);
        postings.Rec.DetectColumnRoles(postings.Grid);
        EXPECT_TRUE(postings.Rec.HeaderRow);
        ExpectRoles(postings.Rec, c.expected);
        EXPECT_EQ(postings.Rec.DebitCol, c.debit);
        EXPECT_EQ(postings.Rec.CreditCol, c.credit);
        EXPECT_TRUE(postings.Rec.HeadingNamesRoles(postings.Grid));
    }
}

// A date column that only its heading names gets its layout from its own cells.
TEST_F(ColumnRolesTest, NamedDateColumnGetsItsOwnLayout)
{
    // Valuta, in column 1, holds dotted dates and stands left of Dato. If the layout came from the
    // leftmost column that looks like dates, it would be dd.mm.yyyy and would not fit the cells of
    // column 3.
    LoadedPostings postings({"Konto;Valuta;Bel\xF8"
                             "b;Dato;Bilag",
                             "1000;01.02.2024;-5;2024-01-05;1", "7000;01.02.2024;5;2024-01-05;1",
                             "7000;01.02.2024;5;2024-01-05;1"});
    postings.Rec.DetectColumnRoles(postings.Grid);
    EXPECT_EQ(postings.Rec.DateCol, 3);
    EXPECT_EQ(postings.Rec.DateFormat, "yyyy-mm-dd");
}

TEST_F(ColumnRolesTest, OnlyAHeadingLineWithARoleNamesRoles)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"no heading line", FourPostings},
        {"headings that name no role", {"Saldo;Moms;Valuta", "1000;25;DKK"}},
    };
    for (const auto& [name, lines] : cases) {
        SCOPED_TRACE(name);
        LoadedPostings postings(lines);
        // No detection has run here, so the answer cannot lean on roles already stored in the
        // record.
        EXPECT_FALSE(postings.Rec.HeadingNamesRoles(postings.Grid));
    }
}

// Ledgers that repeat the account's name on every posting: the names are not the texts.
TEST_F(ColumnRolesTest, AccountNamesAreToldFromPostingTexts)
{
    // A names column needs an account that recurs with the same text, and other accounts with
    // other texts. In the first case 1000 has Kasse twice while 7000 and 3000 have their own
    // names, so column 1 is the name and column 3 the text. Without a second text column to take
    // over, column 1 remains the text.
    const std::vector<RolesCase> cases = {
        {"one name per account, repeated: names, and the texts are the next text column",
         {"1000;Kasse;-5;Husleje;1", "7000;Husleje;5;Husleje;1", "1000;Kasse;7;Salg;2", "3000;Salg;-7;Salg;2"},
         {0, 2, -1, 3, 4, 1}},
        {"one text for every account is no name",
         {"1000;Import;-5;Husleje;1", "7000;Import;5;Husleje;1", "1000;Import;7;Salg;2"},
         {0, 2, -1, 1, 4}},
        {"an account with two texts: texts",
         {"1000;Husleje;-5;x;1", "7000;Husleje;5;x;1", "1000;Salg;7;x;2"},
         {0, 2, -1, 1, 4}},
        {"no account has two rows: texts", {"1000;Kasse;-5;Husleje;1", "7000;Husleje;5;Husleje;1"}, {0, 2, -1, 1, 4}},
        {"names but no other text column: the proposal stays",
         {"1000;Kasse;-5;1", "7000;Husleje;5;1", "1000;Kasse;7;2"},
         {0, 2, -1, 1, 3}},
    };
    for (const RolesCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedPostings postings(c.lines);
        postings.Rec.DetectColumnRoles(postings.Grid);
        ExpectRoles(postings.Rec, c.expected);
    }
}

TEST_F(ColumnRolesTest, NothingHappensWithoutLoadedPostings)
{
    LoadedPostings postings(FourPostings);
    postings.Rec.PostingsLoaded = false;
    // Detection on these lines would set HeaderRow to false, as their first line holds numbers.
    // Setting it to true beforehand shows that the method returns before it touches the record.
    postings.Rec.HeaderRow = true;
    postings.Rec.DetectColumnRoles(postings.Grid);
    EXPECT_TRUE(postings.Rec.HeaderRow);
    ExpectRoles(postings.Rec, {-1, -1, -1, -1, -1});
}

TEST_F(ColumnRolesTest, FirstRowHasNoNumberLooksAtTrimmedCellsOfRow1)
{
    // A sign alone is no number, yet "-," counts as one, and so does 12 between blanks. A date
    // does not count, so a first row holding one can still pass as a heading line.
    const std::vector<std::pair<std::string, bool>> cases = {
        {HeadingLine, true}, {"Konto; 12 ", false}, {"Dato;05-01-2021", true}, {"Konto;+;-", true}, {"Konto;-,", false},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        LoadedPostings postings({line, "1000;Kasse"});
        EXPECT_EQ(postings.Rec.FirstRowHasNoNumber(postings.Grid), expected);
    }
}

}  // namespace
