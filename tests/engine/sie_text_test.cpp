#include "engine/sie_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct QuoteCase {
    std::string name;
    std::string text;
    std::string quoted;
};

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

}  // namespace
