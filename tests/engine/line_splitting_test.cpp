/*
 * Checks the converter's line handling without a grid: SplitLine cuts a line into cells, JoinLine
 * builds a line from cells, and SplitFirstField takes the first field off for normalizing. The
 * first two follow the converter's Separator and QuoteChar; the last is static and knows only
 * double quotes and semicolons.
 */
#include "engine/talloxrec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::string>;

TALLOXRec Reader(char separator, char quote)
{
    TALLOXRec rec;
    rec.Separator = separator;
    rec.QuoteChar = quote;
    return rec;
}

TEST(SplitLine, SplitsAtTheSeparatorHonouringQuotes)
{
    struct Case {
        const char* name;
        std::string line;
        char quote;
        Cells cells;
    };
    // A quote opens a quoted cell only at the cell's start. The closing quote ends the cell even
    // with no separator after it, so "a"b;c gives three cells, and a separator at the end of the
    // line opens one more, empty cell.
    const std::vector<Case> cases = {
        {"empty line gives no cells", "", '"', {}},
        {"plain cells", "a;b;c", '"', {"a", "b", "c"}},
        {"blanks are kept", " a ; b ", '"', {" a ", " b "}},
        {"trailing separator adds an empty cell", "abc;def;", '"', {"abc", "def", ""}},
        {"two separators give an empty cell", "a;;b", '"', {"a", "", "b"}},
        {"leading separator", ";a", '"', {"", "a"}},
        {"separator alone", ";", '"', {"", ""}},
        {"quoted separator", "\"x;y\";z", '"', {"x;y", "z"}},
        {"doubled quote stands for one", "\"a\"\"b\";c", '"', {"a\"b", "c"}},
        {"unclosed quote loses the last character", "\"abc", '"', {"ab"}},
        {"text after the closing quote is a further cell", "\"a\"b;c", '"', {"a", "b", "c"}},
        {"quote inside a plain cell is plain", "a\"b;c", '"', {"a\"b", "c"}},
        {"no quoting with quote 0", "\"x;y\";z", 0, {"\"x", "y\"", "z"}},
        {"quoted empty cell", "\"\";a", '"', {"", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Reader(';', c.quote).SplitLine(c.line), c.cells);
    }
}

TEST(JoinLine, EnclosesCellsHoldingQuoteOrSeparator)
{
    struct Case {
        const char* name;
        Cells cells;
        char quote;
        std::string line;
    };
    // A single empty cell is written as two quotes, because an empty line would read back as no
    // cells at all. Two empty cells need none: the separator between them already tells them
    // apart. With quote 0, x;y is written bare and would read back as two cells.
    const std::vector<Case> cases = {
        {"plain cells", {"a", "b"}, '"', "a;b"},
        {"separator inside", {"x;y", "z"}, '"', "\"x;y\";z"},
        {"quote inside is doubled", {"a\"b"}, '"', "\"a\"\"b\""},
        {"one empty cell gives two quotes", {""}, '"', "\"\""},
        {"empty list gives empty text", {}, '"', ""},
        {"quote 0 never encloses", {"x;y"}, 0, "x;y"},
        {"two empty cells", {"", ""}, '"', ";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Reader(';', c.quote).JoinLine(c.cells), c.line);
    }
}

TEST(SplitFirstField, LooksAtDoubleQuotesAndSemicolonsOnly)
{
    struct Case {
        const char* name;
        std::string line;
        std::string field;
        std::string changedLine;
    };
    // Enclosing quotes become blanks and the semicolons between them @, so the line keeps its
    // length and its first remaining semicolon ends the field.
    const std::vector<Case> cases = {
        {"plain first field", "000123;Husleje", "000123", "000123;Husleje"},
        {"quoted first field", "\"000123\";x", "000123", " 000123 ;x"},
        {"semicolons inside the quotes become @", "\"a;b;c\";d", "a;b;c", " a@b@c ;d"},
        {"unclosed quote counts from the first position", "\"abc;def", " ab", " abc;def"},
        {"quote after the first semicolon is ignored", "ab;\"c\"", "ab", "ab;\"c\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, since SplitFirstField changes the line it is given.
        std::string line = c.line;
        EXPECT_EQ(TALLOXRec::SplitFirstField(line), c.field);
        EXPECT_EQ(line, c.changedLine);
    }
}

}  // namespace
