/*
 * Checks how a grid of postings turns into SIE lines: a #VER block per voucher and year, with
 * #TRANS lines between braces. A test loads semicolon-separated lines into Vouchers, may then
 * change columns or date formats on its Rec, and calls Write, which runs the engine and returns
 * the lines gathered in Rec.SieLines. Dates pass through the global FormatState, so some tests
 * also check what a run leaves there. The last test compares the engine with LiteralVoucherWriter,
 * a slow second implementation of the same rules, on generated postings, so a rule changed in the
 * engine may have to change there too.
 */
#include "engine/amounts.h"
#include "engine/date.h"
#include "engine/format_state.h"
#include "engine/talloxrec.h"
#include "text/ascii.h"

#include "format_state_fixture.h"
#include "loaded_postings.h"
#include "sie_assertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Postings as "account;date;amount;text;voucher" lines, without a heading line.
struct Vouchers {
    LoadedPostings postings;
    // The callback handed to WriteVouchers appends to this list, so it shows both how often the
    // engine gave up control and how far it had come each time.
    std::vector<std::int32_t> turns;  // VoucherIndex at each message-loop turn

    explicit Vouchers(const std::vector<std::string>& lines) : postings(lines)
    {
        // The column numbers follow the field order of the input lines. A test that wants another
        // layout changes the record after construction and before Write.
        TALLOXRec& rec = postings.Rec;
        rec.AccountCol = 0;
        rec.DateCol = 1;
        rec.AmountCol = 2;
        rec.TextCol = 3;
        rec.VoucherCol = 4;
        rec.DateFormat = "dd-mm-yyyy";
        rec.DateSep = "-";
        rec.SieLines = std::make_unique<TStringList>();
    }

    // Returns a reference to the list held by the record, so the result is valid only while this
    // object lives.
    const TStringList& Write()
    {
        postings.Rec.WriteVouchers(postings.Grid, [this] { turns.push_back(postings.Rec.VoucherIndex); });
        return *postings.Rec.SieLines;
    }
};

class WriteVouchersTest : public FormatStateTest {
protected:
    void SetUp() override
    {
        FormatStateTest::SetUp();
        // Pins the current day, so that expectations do not depend on when the tests run.
        SetToday(CalendarDate{2026, 12, 13});
    }
};

TEST_F(WriteVouchersTest, OneBlockPerYearInOrderOfFirstOccurrence)
{
    // The third row returns to 2020 after a 2021 row. It must join the first block rather than
    // open a third one, which shows that a block stays open until the whole voucher has been read.
    Vouchers v({"1000;30-12-2020;1,00;a;7", "2000;02-01-2021;2,00;b;7", "3000;31-12-2020;3,00;c;7"});
    EXPECT_SIE_LINES(v.Write(), {
                                    "#VER\tA\t7\t20201230\t\"7\"",
                                    "{",
                                    "\t#TRANS\t1000\t{}\t1.00\t20201230\t\"a\"",
                                    "\t#TRANS\t3000\t{}\t3.00\t20201231\t\"c\"",
                                    "}",
                                    "#VER\tA\t7\t20210102\t\"7\"",
                                    "{",
                                    "\t#TRANS\t2000\t{}\t2.00\t20210102\t\"b\"",
                                    "}",
                                });
}

TEST_F(WriteVouchersTest, SevenYearsGiveSevenBlocks)
{
    std::vector<std::string> lines;
    for (int year = 2015; year <= 2021; ++year)
        lines.push_back("1000;01-01-" + std::to_string(year) + ";1,00;x;1");
    Vouchers v(lines);
    const std::vector<std::string> written = SieLinesOf(v.Write());
    // Each block has four lines: #VER, the opening brace, one #TRANS and the closing brace. Block
    // n therefore starts at index 4n and closes at 4n + 3.
    ASSERT_EQ(written.size(), 7u * 4);
    for (int block = 0; block < 7; ++block) {
        SCOPED_TRACE(block);
        EXPECT_EQ(written[block * 4], "#VER\tA\t1\t" + std::to_string(2015 + block) + "0101\t\"1\"");
        EXPECT_EQ(written[block * 4 + 3], "}");
    }
}

TEST_F(WriteVouchersTest, BlankDatesBeforeAnyDatedPostingFormTheirOwnBlock)
{
    // No year is known at the first row, so it gets a block under an empty year. The third row,
    // with two blanks as its date, falls under 2021 because the row before it set that year, yet
    // its own date field is still written as the two blanks.
    Vouchers v({"1000;;1,00;a;1", "2000;05-01-2021;2,00;b;1", "3000;  ;3,00;c;1", "4000;;4,00;d;2"});
    EXPECT_SIE_LINES(v.Write(), {
                                    "#VER\tA\t1\t\"\"\t\"1\"",
                                    "{",
                                    "\t#TRANS\t1000\t{}\t1.00\t\"\"\t\"a\"",
                                    "}",
                                    "#VER\tA\t1\t20210105\t\"1\"",
                                    "{",
                                    "\t#TRANS\t2000\t{}\t2.00\t20210105\t\"b\"",
                                    "\t#TRANS\t3000\t{}\t3.00\t\"  \"\t\"c\"",
                                    "}",
                                    // The year of the last dated posting carries over to the next voucher.
                                    "#VER\tA\t2\t\"\"\t\"2\"",
                                    "{",
                                    "\t#TRANS\t4000\t{}\t4.00\t\"\"\t\"d\"",
                                    "}",
                                });
}

// A date read before, and not just before, gives its year again: a blank date after it
// joins that year, not the year of the date read last, and the voucher's next year gets
// a block of its own.
TEST_F(WriteVouchersTest, ADateReadBeforeGivesItsYearAgain)
{
    // Voucher 2 leaves the year at 2021, and the third row repeats a date first seen in voucher 1.
    // If that repeated date did not set the year back to 2020, rows three, four and five would all
    // land in a single 2021 block.
    Vouchers v({"1000;31-12-2020;1,00;a;1", "2000;01-01-2021;2,00;b;2", "3000;31-12-2020;3,00;c;3", "4000;;4,00;d;3",
                "5000;01-01-2021;5,00;e;3"});
    EXPECT_SIE_LINES(v.Write(), {
                                    "#VER\tA\t1\t20201231\t\"1\"",
                                    "{",
                                    "\t#TRANS\t1000\t{}\t1.00\t20201231\t\"a\"",
                                    "}",
                                    "#VER\tA\t2\t20210101\t\"2\"",
                                    "{",
                                    "\t#TRANS\t2000\t{}\t2.00\t20210101\t\"b\"",
                                    "}",
                                    "#VER\tA\t3\t20201231\t\"3\"",
                                    "{",
                                    "\t#TRANS\t3000\t{}\t3.00\t20201231\t\"c\"",
                                    "\t#TRANS\t4000\t{}\t4.00\t\"\"\t\"d\"",
                                    "}",
                                    "#VER\tA\t3\t20210101\t\"3\"",
                                    "{",
                                    "\t#TRANS\t5000\t{}\t5.00\t20210101\t\"e\"",
                                    "}",
                                });
}

TEST_F(WriteVouchersTest, VoucherNumbersAreComparedByteForByte)
{
    // The cells 1 and 01 are equal as numbers but differ as bytes, and a single blank differs from
    // an empty cell, so these five rows make four vouchers.
    Vouchers v({"1000;05-01-2021;1;a;1", "1000;05-01-2021;2;b;", "1000;05-01-2021;3;c;01", "1000;05-01-2021;4;d; ",
                "1000;05-01-2021;5;e;1"});
    EXPECT_SIE_LINES(v.Write(), {
                                    "#VER\tA\t1\t20210105\t\"1\"",
                                    "{",
                                    "\t#TRANS\t1000\t{}\t1\t20210105\t\"a\"",
                                    "\t#TRANS\t1000\t{}\t5\t20210105\t\"e\"",
                                    "}",
                                    "#VER\tA\t01\t20210105\t\"01\"",
                                    "{",
                                    "\t#TRANS\t1000\t{}\t3\t20210105\t\"c\"",
                                    "}",
                                    "#VER\tA\t\" \"\t20210105\t\" \"",
                                    "{",
                                    "\t#TRANS\t1000\t{}\t4\t20210105\t\"d\"",
                                    "}",
                                    // Empty voucher cells come last, as one voucher without a number.
                                    "#VER\tA\t\"\"\t20210105\t\"\"",
                                    "{",
                                    "\t#TRANS\t1000\t{}\t2\t20210105\t\"b\"",
                                    "}",
                                });
    // Three distinct non-empty numbers take indexes 0 to 2, and the entry for empty cells takes
    // index 3. VoucherHigh is thus the index of that last entry, and VoucherIndex stops on it.
    EXPECT_EQ(v.postings.Rec.VoucherHigh, 3);
    EXPECT_EQ(v.postings.Rec.VoucherIndex, 3);
}

TEST_F(WriteVouchersTest, RowsWithABlankAccountAreSkipped)
{
    // Voucher 1 has no row with an account, so not even its #VER line is written. Voucher 2 loses
    // only its second row.
    Vouchers v({" ;05-01-2021;1;a;1", "1000;05-01-2021;2;b;2", ";05-01-2021;3;c;2"});
    EXPECT_SIE_LINES(v.Write(), {
                                    "#VER\tA\t2\t20210105\t\"2\"",
                                    "{",
                                    "\t#TRANS\t1000\t{}\t2\t20210105\t\"b\"",
                                    "}",
                                });
}

// A line with a contra account moves its amount from the contra account to the account;
// a line naming only one of them posts its amount there. Total lines are passed over.
TEST_F(WriteVouchersTest, ContraAccountsGiveALineItsSecondPosting)
{
    Vouchers v({"1000;05-01-2021;-5,00;a;1", "7000;05-01-2021;2,50;b;2", ";05-01-2021;-2,50;c;2", ";;;I alt;"});
    // Grid row 0 is the empty row ahead of the loaded lines, so rows 1 and 3 are the first and
    // third postings. Row 1 names both accounts: -5.00 goes to 1000 and the opposite 5.00 to 7000.
    // Row 3 names only the contra account, so its -2.50 goes to 3000 with the sign unchanged.
    v.postings.Grid.SetColCount(7);
    v.postings.Grid.SetCell(5, 1, "7000");
    v.postings.Grid.SetCell(5, 3, "3000");
    v.postings.Rec.ContraCol = 5;
    EXPECT_SIE_LINES(v.Write(), {
                                    "#VER\tA\t1\t20210105\t\"1\"",
                                    "{",
                                    "\t#TRANS\t1000\t{}\t-5.00\t20210105\t\"a\"",
                                    "\t#TRANS\t7000\t{}\t5.00\t20210105\t\"a\"",
                                    "}",
                                    "#VER\tA\t2\t20210105\t\"2\"",
                                    "{",
                                    "\t#TRANS\t7000\t{}\t2.50\t20210105\t\"b\"",
                                    "\t#TRANS\t3000\t{}\t-2.50\t20210105\t\"c\"",
                                    "}",
                                });
}

// A reader splits fields at blanks: an account holding one, or a control character, is
// written in quotes, the control character as a blank.
TEST_F(WriteVouchersTest, AccountsAreWrittenAsOneField)
{
    Vouchers v({"1000 0;05-01-2021;1;a;1", "10\f00;05-01-2021;-1;b;1"});
    EXPECT_SIE_LINES(v.Write(), {
                                    "#VER\tA\t1\t20210105\t\"1\"",
                                    "{",
                                    "\t#TRANS\t\"1000 0\"\t{}\t1\t20210105\t\"a\"",
                                    "\t#TRANS\t\"10 00\"\t{}\t-1\t20210105\t\"b\"",
                                    "}",
                                });
}

TEST_F(WriteVouchersTest, TextsInQuotesAreQuotedSafely)
{
    // The TAB inside the text must become a blank, since a TAB separates fields. The voucher
    // number holds no blank, but its double quote alone is enough to have it quoted and escaped,
    // in the number field as well as in the text field.
    Vouchers v({"1000;05-01-2021;1;Firma \"Nord\"\tApS;B\"7"});
    EXPECT_SIE_LINES(v.Write(), {
                                    "#VER\tA\t\"B\\\"7\"\t20210105\t\"B\\\"7\"",
                                    "{",
                                    "\t#TRANS\t1000\t{}\t1\t20210105\t\"Firma \\\"Nord\\\" ApS\"",
                                    "}",
                                });
}

// A record's fields as SIE readers split it: runs of blanks and TABs separate them, a
// field in double quotes may hold blanks (\" stands for a quote), "{" runs to "}".
std::vector<std::string> ReaderFields(std::string_view line)
{
    // Fields are returned with their quotes and braces still on. An empty quoted field therefore
    // shows up as two quote characters and cannot be confused with a field that was lost.
    std::vector<std::string> fields;
    std::size_t at = 0;
    const auto blank = [&] { return line[at] == ' ' || line[at] == '\t'; };
    while (true) {
        while (at < line.size() && blank())
            ++at;
        if (at == line.size())
            return fields;
        const std::size_t start = at;
        if (line[at] == '"') {
            // A backslash moves the position one further, so the character after it is passed over
            // and an escaped quote does not end the field.
            for (++at; at < line.size() && line[at] != '"'; ++at)
                at += line[at] == '\\' ? 1 : 0;
            ++at;
        } else if (line[at] == '{') {
            at = line.find('}', at) + 1;
        } else {
            // An unquoted field runs to the next blank or TAB.
            while (at < line.size() && !blank())
                ++at;
        }
        fields.emplace_back(line.substr(start, at - start));
    }
}

// Because runs of separators count as one, a field written as nothing between two TABs would
// vanish, and a reader would take the date for the voucher number. Quotes keep the later fields in
// their places.
TEST_F(WriteVouchersTest, EmptyFieldsAreWrittenInQuotesSoReadersKeepEveryField)
{
    struct Case {
        const char* name;
        std::string posting;  // account;date;amount;text;voucher
        std::vector<std::string> ver;
        std::vector<std::string> trans;
    };
    const std::vector<Case> cases = {
        {"an empty voucher number",
         "1000;05-01-2021;1,00;a;",
         {"#VER", "A", "\"\"", "20210105", "\"\""},
         {"#TRANS", "1000", "{}", "1.00", "20210105", "\"a\""}},
        {"an empty date",
         "1000;;1,00;a;7",
         {"#VER", "A", "7", "\"\"", "\"7\""},
         {"#TRANS", "1000", "{}", "1.00", "\"\"", "\"a\""}},
        {"an empty amount",
         "1000;05-01-2021;;a;7",
         {"#VER", "A", "7", "20210105", "\"7\""},
         {"#TRANS", "1000", "{}", "\"\"", "20210105", "\"a\""}},
        {"fields of blanks keep their blanks",
         "1000;  ; ;a; ",
         {"#VER", "A", "\" \"", "\"  \"", "\" \""},
         {"#TRANS", "1000", "{}", "\" \"", "\"  \"", "\"a\""}},
        {"everything empty but the account",
         "1000;;;;",
         {"#VER", "A", "\"\"", "\"\"", "\"\""},
         {"#TRANS", "1000", "{}", "\"\"", "\"\"", "\"\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vouchers v({c.posting});
        const std::vector<std::string> written = SieLinesOf(v.Write());
        // With one posting the output is four lines: index 0 is the #VER line and index 2 the
        // #TRANS line, while 1 and 3 are the braces.
        ASSERT_EQ(written.size(), 4u);
        EXPECT_EQ(ReaderFields(written[0]), c.ver) << ShowSieLine(written[0]);
        EXPECT_EQ(ReaderFields(written[2]), c.trans) << ShowSieLine(written[2]);
    }
}

TEST_F(WriteVouchersTest, MissingColumnsReadEmpty)
{
    Vouchers v({"1000;05-01-2021;1,00;tekst;1"});
    // Column -1 stands for a column the file does not have. Its cells read as empty, and both
    // fields come out as a pair of quotes, so the #TRANS line keeps its number of fields.
    v.postings.Rec.TextCol = -1;
    v.postings.Rec.AmountCol = -1;
    EXPECT_SIE_LINES(v.Write(), {"#VER\tA\t1\t20210105\t\"1\"", "{", "\t#TRANS\t1000\t{}\t\"\"\t20210105\t\"\"", "}"});
}

struct PrDateCase {
    std::string name;
    std::string cell;
    std::string dateFormat;
    std::string dateSep;
    std::string sieDate;
};

// The letters are turned into the day 01: P becomes 0 and R becomes 1, whatever their case.
// PR-01-2021 is thus read as 01-01-2021 and written as 20210101.
TEST_F(WriteVouchersTest, PrDatesStandForTheFirstOfTheMonth)
{
    const std::vector<PrDateCase> cases = {
        {"upper case", "PR-01-2021", "dd-mm-yyyy", "-", "20210101"},
        {"lower case with a two-digit year", "pr.01.21", "dd.mm.yyyy", ".", "20210101"},
        {"mixed case", "Pr-03-2020", "dd-mm-yyyy", "-", "20200301"},
    };
    for (const PrDateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Vouchers v({"1000;" + c.cell + ";1;a;1"});
        v.postings.Rec.DateFormat = c.dateFormat;
        v.postings.Rec.DateSep = c.dateSep;
        const std::vector<std::string> written = SieLinesOf(v.Write());
        ASSERT_EQ(written.size(), 4u);
        EXPECT_EQ(written[0], "#VER\tA\t1\t" + c.sieDate + "\t\"1\"");
    }
}

TEST_F(WriteVouchersTest, AnUnreadableDateEndsWithTheDateErrorAndRestoresTheSeparator)
{
    // The separator is set to something other than the record's own dash, so the check at the end
    // can tell a restored value from one left behind by the run.
    FormatState.DateSepChar = '/';
    // The last date becomes 01-13-2021, and there is no month 13. Voucher 2 already has a good
    // posting by then, which must not reach the output, so a voucher's lines are added only once
    // the whole voucher has been read.
    Vouchers v({"1000;05-01-2021;1;a;1", "2000;05-01-2021;2;b;2", "1000;PR-13-2021;3;c;2"});
    try {
        v.Write();
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(ExportErrorText(error),
                  "EConvertError error raised, with message : '01-13-2021' is not a valid date");
    }
    // The vouchers before the failing one stay; nothing of the failing one does.
    EXPECT_SIE_LINES(*v.postings.Rec.SieLines,
                     {"#VER\tA\t1\t20210105\t\"1\"", "{", "\t#TRANS\t1000\t{}\t1\t20210105\t\"a\"", "}"});
    EXPECT_EQ(FormatState.DateSepChar, '/');
    // Only the separator is put back after a failure. The layout stays at the record's input
    // format, whereas a run that succeeds leaves yyyymmdd.
    EXPECT_EQ(FormatState.DateLayout, "dd-mm-yyyy");
}

// The separator is needed only when there is a date to read, so a file with blank dates can be
// written without one.
TEST_F(WriteVouchersTest, AnEmptyDateSeparatorIsAnErrorOnlyForDatedPostings)
{
    Vouchers blank({"1000;;1;a;1"});
    blank.postings.Rec.DateSep.clear();
    EXPECT_NO_THROW(blank.Write());
    Vouchers dated({"1000;05-01-2021;1;a;1"});
    dated.postings.Rec.DateSep.clear();
    EXPECT_THROW(dated.Write(), Exception);
}

TEST_F(WriteVouchersTest, NoVoucherColumnWritesNothing)
{
    Vouchers v({"1000;05-01-2021;1;a;1"});
    v.postings.Rec.VoucherCol = -1;
    // The 7 is a marker. Finding it unchanged, with no message-loop turn taken, shows that the
    // engine returns before it starts counting vouchers.
    v.postings.Rec.VoucherHigh = 7;
    EXPECT_EQ(v.Write().Count(), 0);
    EXPECT_TRUE(v.turns.empty());
    EXPECT_EQ(v.postings.Rec.VoucherHigh, 7);
}

TEST_F(WriteVouchersTest, AGridWithoutDataRowsMakesOneEmptyPass)
{
    // The list of vouchers holds the entry for empty cells even when there are no rows. One pass
    // at index 0 therefore takes place, and VoucherHigh is reset from 7 to 0.
    for (bool headerRow : {false, true}) {
        SCOPED_TRACE(headerRow);
        Vouchers v({});
        v.postings.Rec.HeaderRow = headerRow;
        v.postings.Rec.VoucherHigh = 7;
        EXPECT_EQ(v.Write().Count(), 0);
        EXPECT_EQ(v.postings.Rec.VoucherHigh, 0);
        EXPECT_EQ(v.turns, std::vector<std::int32_t>{0});
    }
}

TEST_F(WriteVouchersTest, HeaderRowSkipsTheHeadingLine)
{
    // The literal is split because a hex escape takes every hex digit that follows, and the b
    // would otherwise be read as part of it.
    Vouchers v({"Konto;Dato;Bel\xF8"
                "b;Tekst;Bilag",
                "1000;05-01-2021;1;a;1"});
    v.postings.Rec.HeaderRow = true;
    EXPECT_SIE_LINES(v.Write(), {"#VER\tA\t1\t20210105\t\"1\"", "{", "\t#TRANS\t1000\t{}\t1\t20210105\t\"a\"", "}"});
    // Had the heading been read as a posting, its voucher cell would have counted as a second
    // number.
    EXPECT_EQ(v.postings.Rec.VoucherHigh, 1);
}

TEST_F(WriteVouchersTest, MessageLoopTurnsEveryFiftyVouchers)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= 120; ++n)
        lines.push_back("1000;05-01-2021;1;a;" + std::to_string(n));
    Vouchers v(lines);
    v.Write();
    // Numbers 1 to 120 take indexes 0 to 119, and the empty entry is index 120. The multiples of
    // 50 in that range are 0, 50 and 100.
    EXPECT_EQ(v.turns, (std::vector<std::int32_t>{0, 50, 100}));
    EXPECT_EQ(v.postings.Rec.VoucherHigh, 120);
    EXPECT_EQ(v.postings.Rec.VoucherIndex, 120);
    EXPECT_EQ(FormatState.DateLayout, "yyyymmdd");
}

// The voucher algorithm as first written: the voucher list searched linearly and the
// whole grid scanned once per voucher. It holds the same choices for year buckets.
class LiteralVoucherWriter {
public:
    // Keeps references only, so the record and the grid must outlive the writer.
    LiteralVoucherWriter(const TALLOXRec& rec, const TStringGrid& grid) : rec_(rec), grid_(grid) {}

    std::vector<std::string> Write()
    {
        // Row 0 is the grid's own empty row and row 1 the heading, if there is one. Starting at
        // row 0 without a heading does no harm, as its blank account makes WritePosting skip it.
        const std::int32_t first = rec_.HeaderRow ? 2 : 0;
        // The list ends with an empty entry at all times. A new number overwrites that entry and a
        // fresh one is appended, so empty cells are found in the list without being added and
        // their voucher comes last.
        std::vector<std::string> list{""};
        for (std::int32_t row = first; row < grid_.RowCount(); ++row) {
            const std::string number = grid_.Cells(rec_.VoucherCol, row);
            if (std::find(list.begin(), list.end(), number) == list.end()) {
                list.back() = number;
                list.emplace_back();
            }
        }
        for (const std::string& entry : list)
            WriteVoucher(entry, first);
        return out_;
    }

private:
    struct Bucket {
        std::string year;
        std::vector<std::string> lines;
    };

    void WriteVoucher(const std::string& entry, std::int32_t first)
    {
        // Buckets and head flag start afresh for each voucher, but year_ does not: a blank date at
        // the start of a voucher takes the year of the last dated posting before it.
        buckets_.clear();
        head_ = false;
        for (std::int32_t row = first; row < grid_.RowCount(); ++row)
            if (grid_.Cells(rec_.VoucherCol, row) == entry)
                WritePosting(entry, row);
        for (Bucket& bucket : buckets_) {
            bucket.lines.push_back("}");
            out_.insert(out_.end(), bucket.lines.begin(), bucket.lines.end());
        }
    }

    void WritePosting(const std::string& entry, std::int32_t row)
    {
        const std::string account = grid_.Cells(rec_.AccountCol, row);
        std::string date = grid_.Cells(rec_.DateCol, row);
        // This return comes before the date is read, so a skipped row neither changes year_ nor
        // fails on an unreadable date.
        if (TrimBlanks(account).empty())
            return;
        const std::string amount = AmountToSie(grid_.Cells(rec_.AmountCol, row));
        if (UpperAscii(date).find("PR") != std::string::npos) {
            date = ReplaceAll(ReplaceAll(UpperAscii(date), 'R', '1'), 'P', '0');
        }
        if (!TrimBlanks(date).empty()) {
            // ParseDateText receives only the text, so separator and layout are handed to it
            // through FormatState and must be set before the call.
            const char saved = FormatState.DateSepChar;
            FormatState.DateSepChar = rec_.DateSep[0];
            FormatState.DateLayout = rec_.DateFormat;
            const CalendarDate parsed = ParseDateText(date);
            FormatState.DateLayout = "yyyymmdd";
            FormatState.DateSepChar = saved;
            year_ = std::to_string(parsed.Year);
            date = FormatSieDate(parsed);
        }
        std::size_t slot = 0;
        // The search runs in the order the years were first met, which is also the order in which
        // the blocks are written.
        while (slot < buckets_.size() && buckets_[slot].year != year_)
            ++slot;
        if (slot == buckets_.size()) {
            buckets_.push_back({year_, {}});
            head_ = false;
        }
        std::vector<std::string>& lines = buckets_[slot].lines;
        // The flag is cleared only for a new bucket and set again in the same call, so a posting
        // that returns to an earlier year adds no second #VER line. The header carries the date of
        // the bucket's first posting.
        if (!head_) {
            lines.push_back("#VER\tA\t" + Field(entry) + "\t" + Field(date) + "\t" + QuotedSieText(entry));
            lines.push_back("{");
            head_ = true;
        }
        // The account is written without quotes, which suffices here because the generated
        // accounts that get this far consist of digits.
        lines.push_back("\t#TRANS\t" + account + "\t{}\t" + Field(amount) + "\t" + Field(date) + "\t" +
                        QuotedSieText(grid_.Cells(rec_.TextCol, row)));
    }

    // A field of nothing but blanks goes in quotes, so readers do not lose it.
    static std::string Field(const std::string& text) { return TrimBlanks(text).empty() ? '"' + text + '"' : text; }

    const TALLOXRec& rec_;
    const TStringGrid& grid_;
    std::vector<std::string> out_;
    std::vector<Bucket> buckets_;
    // Empty until the first date has been read, which gives undated postings before it a bucket of
    // their own.
    std::string year_;
    bool head_ = false;
};

// Many vouchers over several years, with blank and blank-looking cells of every kind.
// Rows often keep the voucher and the date of the row before, as real postings do.
std::vector<std::string> GeneratedPostings(bool withHeading)
{
    // A fixed seed gives the same postings on each run, so a mismatch can be reproduced.
    std::mt19937 random(20261213);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::string> odd = {"", " ", "01", "1", "001"};
    std::vector<std::string> lines;
    if (withHeading)
        lines.push_back("Konto;Dato;Bel\xF8"
                        "b;Tekst;Bilag");
    std::string voucher;
    std::string date;
    for (int i = 0; i < 4000; ++i) {
        // Out of 100 draws, 6 pick an odd cell, 44 a number below 400, and the other 50 leave the
        // voucher of the row before in place.
        const int voucherKind = pick(100);
        if (voucherKind < 6)
            voucher = odd[static_cast<std::size_t>(pick(5))];
        else if (voucherKind < 50)
            voucher = std::to_string(pick(400));
        const std::string account = pick(100) < 5 ? (pick(2) ? "" : "  ") : std::to_string(1000 + pick(50) * 10);
        // Out of 100 draws, 8 give a blank date, 4 a PR date and 48 a new date; the remaining 40
        // keep the last one. Days run from 10 to 27 and so exist in every month.
        const int dateKind = pick(100);
        if (dateKind < 8)
            date = pick(2) ? "" : "  ";
        else if (dateKind < 12)
            date = "pr-0" + std::to_string(1 + pick(9)) + "-20" + std::to_string(18 + pick(8));
        else if (dateKind < 60)
            date = std::to_string(10 + pick(18)) + "-0" + std::to_string(1 + pick(9)) + "-20" +
                   std::to_string(18 + pick(8));
        lines.push_back(account + ";" + date + ";" + std::to_string(pick(100000)) + "," +
                        std::to_string(10 + pick(90)) + ";Tekst \"" + std::to_string(i) + "\";" + voucher);
    }
    return lines;
}

TEST_F(WriteVouchersTest, IndexedWritingMatchesTheRowScanForEveryVoucher)
{
    for (bool headerRow : {true, false}) {
        SCOPED_TRACE(headerRow);
        Vouchers v(GeneratedPostings(headerRow));
        // The same flag adds the heading line and tells both writers to skip it, so the two
        // settings cannot drift apart.
        v.postings.Rec.HeaderRow = headerRow;
        const std::vector<std::string> expected = LiteralVoucherWriter(v.postings.Rec, v.postings.Grid).Write();
        // Guards against a comparison of two nearly empty outputs, which would pass without
        // testing much.
        ASSERT_GT(expected.size(), 4000u);
        EXPECT_SIE_LINES(v.Write(), expected);
    }
}

}  // namespace
