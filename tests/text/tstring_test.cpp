/*
 * Checks how TString tests, searches, splits and edits the text in its public field Value, and how
 * it loads and saves that text. Positions and field numbers count from 1, and a Find result of 0
 * means no match. Editing calls both change Value and return it. The file tests go through real
 * files in the temporary folder and compare raw bytes, because the exact line ends are what
 * matters there.
 */
#include "text/tstring.h"
#include "engine/error_assertions.h"
#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TString Of(const std::string& value)
{
    TString s;
    s.SetValue(value);
    return s;
}

// Each file test passes a name of its own, so that tests running at the same time do not overwrite
// each other's files.
std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("tstring_test_" + name)).string();
}

std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps CR LF as it lies on disk; text mode on Windows would turn it into LF and
    // hide what SaveToFile wrote.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before a test loads the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A digit or a sign must come first, and after it digits, dots and commas may stand in any order.
// A true result therefore does not promise a number that can be converted: "-." passes, while ".5"
// fails for its leading mark.
TEST(TString, IsNumericTestsTheShapeOfAPlainNumber)
{
    struct Case {
        const char* name;
        std::string text;
        bool numeric;
    };
    const Case cases[] = {
        {"one digit", "7", true},
        {"a lone plus", "+", false},
        {"a lone minus", "-", false},
        {"signed whole number", "+5", true},
        {"negative with decimal comma", "-12,50", true},
        {"thousands dot and decimal comma", "1.000,00", true},
        {"any arrangement of marks", "1,2.3", true},
        {"sign and a mark only", "-.", true},
        {"plus and a comma only", "+,", true},
        {"leading mark", ".5", false},
        {"trailing sign", "5-", false},
        {"inner space", "1 000", false},
        {"exponent", "1e5", false},
        {"empty", "", false},
        {"a letter alone", "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TString s;
        s.SetValue(c.text);
        EXPECT_EQ(s.IsNumeric(), c.numeric);
    }
}

// The overload taking a text stores it in Value before testing, so a caller loses what was there:
// "abc" is gone after the call with "42".
TEST(TString, IsNumericWithTextReplacesValueFirst)
{
    TString s = Of("abc");
    EXPECT_TRUE(s.IsNumeric("42"));
    EXPECT_EQ(s.Value, "42");
    EXPECT_TRUE(s.IsNumeric(""));  // an empty text tests the current value
}

// The second argument asks for an exact match of case, the third is the position to start from. In
// "xxABC" the match begins at 3, so a start of 3 still finds it and 4 does not. Starts below 1
// search from the beginning, and the result counts from the start of the text, not from the
// starting position.
TEST(TString, FindIsCaseInsensitiveOnAsciiOnly)
{
    const TString s = Of("xxABC");
    EXPECT_EQ(s.Find("abc", false, 3), 3);  // from the match's own start to the end of the text
    EXPECT_EQ(s.Find("abc", true, 1), 0);
    EXPECT_EQ(s.Find("abc", false, 4), 0);
    EXPECT_EQ(s.Find("abc", false, 0), 3);
    EXPECT_EQ(s.Find("abc", false, -5), 3);
    EXPECT_EQ(s.Find("", false, 1), 0);
    EXPECT_EQ(Of("").Find("a", false, 1), 0);
    EXPECT_EQ(Of("\xD8").Find("\xF8", false, 1), 0);  // Ø and ø never fold
    EXPECT_EQ(Of("\xF8").Find("\xD8", true, 1), 0);
    EXPECT_EQ(s.Value, "xxABC");
}

TEST(TString, ContainsIsCaseSensitive)
{
    EXPECT_FALSE(Of("pr12").Contains("PR"));
    EXPECT_TRUE(Of("PR12").Contains("PR"));
    // An empty text is never contained, unlike with std::string::find, which finds it at position
    // 0.
    EXPECT_FALSE(Of("abc").Contains(""));
    EXPECT_FALSE(Of("a").Contains("ab"));
    EXPECT_FALSE(Of("").Contains("a"));
}

// The index counts from 1: deleting 2 characters at 2 takes "bc" out of "abcde". A count running
// past the end is cut to what is left, while an index outside the text or a count below 1 leaves
// Value alone.
TEST(TString, DeleteFollowsTheRangeRule)
{
    struct Case {
        const char* name;
        int index;
        int count;
        std::string expected;
    };
    const Case cases[] = {
        {"middle", 2, 2, "ade"},
        {"past the end is cut", 4, 99, "abc"},
        {"index below one changes nothing", 0, 2, "abcde"},
        {"index beyond the end changes nothing", 6, 1, "abcde"},
        {"zero count changes nothing", 2, 0, "abcde"},
        {"negative count changes nothing", 2, -1, "abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Delete changes Value, so every case needs a fresh text.
        TString s = Of("abcde");
        EXPECT_EQ(s.Delete(c.index, c.count), c.expected);
        EXPECT_EQ(s.Value, c.expected);
    }
}

TEST(TString, RemoveAndReplaceCharChangeValueAndReturnIt)
{
    // Every occurrence goes, at both ends and in a row, not just one enclosing pair.
    TString quoted = Of("\"\"a\"\"");
    EXPECT_EQ(quoted.RemoveChar('"'), "a");
    EXPECT_EQ(quoted.Value, "a");
    TString plain = Of("abc");
    EXPECT_EQ(plain.RemoveChar('"'), "abc");
    TString date = Of("05.10.2001");
    EXPECT_EQ(date.ReplaceChar('.', '-'), "05-10-2001");
    EXPECT_EQ(date.ReplaceChar('-', '-'), "05-10-2001");
}

// Index 0 reads as 1. A field past the last gives the same empty string as an empty field, so the
// result alone cannot tell them apart. Quotes are ordinary characters: "x;y";z splits into three
// fields.
TEST(TString, GetFieldSplitsWithoutQuoteHandling)
{
    struct Case {
        const char* name;
        std::string value;
        int index;
        std::string delimiter;
        std::string expected;
    };
    const Case cases[] = {
        {"index zero is the first field", "a;b;c", 0, ";", "a"},
        {"first field", "a;b;c", 1, ";", "a"},
        {"second field", "a;b;c", 2, ";", "b"},
        {"last field", "a;b;c", 3, ";", "c"},
        {"past the last field", "a;b;c", 4, ";", ""},
        {"empty middle field", "a;;c", 2, ";", ""},
        {"quotes are not respected", "\"x;y\";z", 1, ";", "\"x"},
        {"delimiter matched without case", "AxBXc", 2, "x", "B"},
        {"spaces are kept", " a ; b ", 2, ";", " b "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Of(c.value).GetField(c.index, c.delimiter), c.expected);
    }
}

// Two delimiters in "a;b;c" give 3. Space as delimiter differs: the double space in "12 05  2020"
// counts once, and a text of one space gives 1. An empty delimiter gives 0, so callers can get a
// count below one.
TEST(TString, CountFieldsCountsDelimitersPlusOne)
{
    struct Case {
        const char* name;
        std::string value;
        std::string delimiter;
        int expected;
    };
    const Case cases[] = {
        {"three fields", "a;b;c", ";", 3},
        {"empty text is one field", "", ";", 1},
        {"empty middle field", "a;;b", ";", 3},
        {"quotes are not respected", "\"x;y\";z", ";", 3},
        {"space runs count once", "12 05  2020", " ", 3},
        {"a final space is not merged with the appended one", "a b ", " ", 3},
        {"a single space", " ", " ", 1},
        {"empty delimiter", "a;b", "", 0},
        {"date with dots", "5.1.2021", ".", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Of(c.value).CountFields(c.delimiter), c.expected);
    }
}

TEST(TString, LoadFromFileAppendsLinesEndedByCrLf)
{
    const std::string path = TempPath("load.txt");
    // The text has a bare LF and no final line end, so the expected CR LF pairs must come from
    // loading.
    WriteBytes(path, "a\nb");
    TString s = Of("x");
    s.LoadFromFile(path, true);
    // Appending puts no break before the first loaded line, so "x" and "a" become one line.
    EXPECT_EQ(s.Value, "xa\r\nb\r\n");
    s.LoadFromFile(path, false);
    EXPECT_EQ(s.Value, "a\r\nb\r\n");
    std::remove(path.c_str());
}

TEST(TString, LoadFromFileStopsAtAZeroByte)
{
    const std::string path = TempPath("zero.txt");
    // The length 9 is needed: without it the string would end at the zero byte, and the file would
    // never hold the bytes after it.
    WriteBytes(path, std::string("a\r\nb\0c\r\nd", 9));
    TString s;
    s.LoadFromFile(path, false);
    EXPECT_EQ(s.Value, "a\r\nb\r\n");
    std::remove(path.c_str());
}

TEST(TString, SaveToFileEndsEveryLineWithCrLf)
{
    const std::string path = TempPath("save.txt");
    // A lone CR counts as a line break too and is written as CR LF.
    Of("a\rb").SaveToFile(path);
    EXPECT_EQ(ReadBytes(path), "a\r\nb\r\n");
    // Saving over the earlier file also shows that its old content is replaced; an empty text gets
    // no line end.
    Of("").SaveToFile(path);
    EXPECT_EQ(ReadBytes(path), "");
    std::remove(path.c_str());
}

TEST(TString, FileErrorsReachTheCallerAndLeaveValue)
{
    TString s = Of("kept");
    // The folder in this path does not exist, so creating the file fails just as opening it does.
    const std::string missing = TempPath("missing/none.txt");
    EXPECT_FILE_ERROR(s.LoadFromFile(missing, false), EFOpenError, missing, std::errc::no_such_file_or_directory);
    // The load was asked to replace Value, so this holds only if the old text is not dropped
    // before the file has opened.
    EXPECT_EQ(s.Value, "kept");
    EXPECT_FILE_ERROR(s.SaveToFile(missing), EFCreateError, missing, std::errc::no_such_file_or_directory);
}

}  // namespace
