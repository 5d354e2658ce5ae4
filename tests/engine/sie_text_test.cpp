/*
 * Covers the small text routines that SIE lines are built from: quoting a text, writing a field
 * bare or quoted, copying bytes and finding bytes that need care. Quoting and fields are tested by
 * tables of input and expected output. The byte routines are compared with a plain result worked
 * out in the test, over every short length or over many generated texts.
 */
#include "engine/sie_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct QuoteCase {
    std::string name;
    std::string text;
    std::string quoted;
};

// Each control byte gives a blank of its own, so CR LF becomes two, and the length changes only by
// the enclosing quotes and a backslash for each inner quote.
const std::vector<QuoteCase> quoteCases = {
    {"plain text is only enclosed", "Bager Hansen ApS", "\"Bager Hansen ApS\""},
    {"empty text gives two quotes", "", "\"\""},
    {"inner quotes get a backslash", "Firma \"Nord\" ApS", "\"Firma \\\"Nord\\\" ApS\""},
    {"a TAB becomes one blank", "Husleje\tjanuar", "\"Husleje januar\""},
    {"CR LF become two blanks", "a\r\nb", "\"a  b\""},
    {"byte 127 and byte 1 become blanks", std::string("x\x7Fy\x01z"), "\"x y z\""},
    {"a backslash alone is left as it is", "C:\\Data", "\"C:\\Data\""},
    {"Danish letters stay Windows-1252 bytes",
     "K\xF8"
     "benhavn \xC6\xC5",
     "\"K\xF8"
     "benhavn \xC6\xC5\""},
};

TEST(QuotedSieText, EnclosesEscapesQuotesAndBlanksControls)
{
    for (const QuoteCase& c : quoteCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuotedSieText(c.text), c.quoted);
    }
}

TEST(QuotedSieText, AppendKeepsWhatTheLineHolds)
{
    std::string line = "#FNAMN\t\t";
    AppendQuotedSieText(line, "A\"B");
    EXPECT_EQ(line, "#FNAMN\t\t\"A\\\"B\"");
}

struct FieldCase {
    std::string name;
    std::string field;
    std::string written;
};

// A field goes bare only where every SIE reader takes it as one field.
TEST(AppendSieField, QuotesWhatAReaderWouldSplitOrLose)
{
    // Blanks at the ends leave a field bare, but one between other characters puts it in quotes.
    // An empty or blank field is quoted because a reader would otherwise see no field at all.
    const std::vector<FieldCase> cases = {
        {"a plain field is bare", "1000", "1000"},
        {"blanks at the ends are no separator inside it", " 1000 ", " 1000 "},
        {"an empty field is quoted", "", "\"\""},
        {"blanks only are quoted", "  ", "\"  \""},
        {"a blank inside would make two fields", "1000 0", "\"1000 0\""},
        {"a control character inside becomes a blank in quotes", "10\f00", "\"10 00\""},
        {"a double quote is escaped in quotes", "B\"7", "\"B\\\"7\""},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with some text so that a routine that replaced the line instead of adding to it
        // would fail.
        std::string line = "x\t";
        AppendSieField(line, c.field);
        EXPECT_EQ(line, "x\t" + c.written);
    }
}

}  // namespace

namespace {

// Every length a copy takes a way of its own for, and around: the bytes copied, nothing
// written before or after them.
TEST(PutBytes, CopiesEveryLengthExactlyAndNothingBeside)
{
    const std::string source = "0123456789abcdefghijklmnopqrstuvwxyz!?";
    for (std::size_t n = 0; n <= source.size(); ++n) {
        SCOPED_TRACE(n);
        // One guard character on either side of the n bytes: a write before the start or past the
        // end changes a # and fails the comparison.
        std::string out(n + 2, '#');
        const char* end = PutBytes(out.data() + 1, std::string_view(source).substr(0, n));
        EXPECT_EQ(end, out.data() + 1 + n);
        std::string expected(1, '#');
        expected.append(source, 0, n);
        expected += '#';
        EXPECT_EQ(out, expected);
    }
    char untouched = '#';
    // An empty view has a null data pointer; nothing may be copied, and the start comes back as
    // the end.
    EXPECT_EQ(PutBytes(&untouched, {}), &untouched);
    EXPECT_EQ(untouched, '#');
}

// The word-at-a-time test says what a test of each byte says, for every length up to
// three words and every byte near the limits, wherever it stands.
TEST(HasSieSpecialByte, AgreesWithATestOfEachByte)
{
    // Holds the limits and their neighbours: 31, 32 and 33, the double quote between ! and #, and
    // 127 between 126 and 128. A2 and FF are the double quote and 127 with the top bit set, which
    // a word test that dropped that bit would take for them.
    const std::string bytes = {'\0',
                               '\t',
                               31,
                               ' ',
                               '!',
                               '"',
                               '#',
                               'a',
                               '~',
                               127,
                               static_cast<char>(128),
                               static_cast<char>(0xA2),
                               static_cast<char>(0xE6),
                               static_cast<char>(0xFF)};
    // A fixed seed gives the same texts in every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        // 0 to 24 bytes, up to three words of eight, with the lengths that leave a partial word
        // included.
        const std::size_t size = random() % 25;
        std::string text(size, 'x');
        // Mostly one byte near the limits among plain ones, sometimes several.
        for (std::size_t k = random() % 3; k > 0 && size > 0; --k)
            text[random() % size] = bytes[random() % bytes.size()];
        // Below 32 a blank is plain; below 33 it counts as special too.
        for (const unsigned below : {32u, 33u}) {
            bool expected = false;
            for (const char c : text) {
                // Where char is signed, E6 would be negative and pass as below 32; the cast gives
                // its value from 0 to 255.
                const auto byte = static_cast<unsigned char>(c);
                expected = expected || byte < below || byte == '"' || byte == 127;
            }
            // Ends the test at the first disagreement instead of reporting thousands of rounds.
            ASSERT_EQ(HasSieSpecialByte(text, below), expected) << "size " << size << ", below " << below;
        }
    }
}

}  // namespace
