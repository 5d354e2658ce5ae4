// Tests of reading the client's UTF-16 files and rewriting them in place, byte for byte.
#include "client_bridge/data_files.h"

#include "engine/error_assertions.h"
#include "support/temp_folder.h"
#include "text/codepage.h"
#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// U+FEFF as UTF-16 little-endian, low byte first.
const std::string kBom = "\xFF\xFE";
// The reshaping functions take the conversion as an argument, so the tests have to name one for
// every call.
const ConvertUtf16 kToWindows1252 = Utf16ToWindows1252;

// The bytes of units as the client writes them: UTF-16 little-endian.
std::string Utf16Le(std::u16string_view units)
{
    std::string bytes;
    for (char16_t unit : units) {
        // The low byte goes first by arithmetic, so the result does not depend on the byte order
        // of the machine running the test.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

TEST(DataFiles, UnitsAreReadLittleEndianWithoutOneLeadingByteOrderMark)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string expected;
    };
    // Bytes are paired from the start and a last byte without a partner is dropped, so a single
    // byte gives no units. Only one mark at the very beginning is removed. The bytes FE FF read as
    // the unit 0xFFFE, which is not the mark, so they stay in the text.
    const std::vector<Case> cases = {
        {"no bytes", "", u""},
        {"a single byte", "a", u""},
        {"the byte-order mark only", kBom, u""},
        {"text after the byte-order mark", kBom + Utf16Le(u"a\u00F8"), u"a\u00F8"},
        {"text without a byte-order mark", Utf16Le(u"a\u20AC"), u"a\u20AC"},
        {"an odd last byte", Utf16Le(u"ab") + "c", u"ab"},
        {"a second byte-order mark stays", kBom + kBom + Utf16Le(u"a"), u"\uFEFFa"},
        {"a byte-order mark after the first unit stays", Utf16Le(u"a") + kBom, u"a\uFEFF"},
        {"a big-endian byte-order mark is an ordinary unit", "\xFE\xFF", u"\uFFFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16LeUnitsWithoutBom(c.bytes), c.expected);
    }
}

TEST(DataFiles, DecodeUnicodeFileGivesWindows1252)
{
    // The expected literal is split after \xF8 because a hex escape takes in every hex digit that
    // follows, and the b would become part of it.
    EXPECT_EQ(DecodeUnicodeFile(kBom + Utf16Le(u"Bel\u00F8b \u20AC")), "Bel\xF8"
                                                                       "b \x80");
    // The infinity sign has no place in Windows-1252 and becomes a question mark, and the odd byte
    // c is dropped.
    EXPECT_EQ(DecodeUnicodeFile(Utf16Le(u"a\u221Eb") + "c"), "a?b");
}

struct FileCase {
    const char* name;
    std::string bytes;
};

// Lines ended by CR LF, by nothing, by CR and by LF, some with empty quoted fields.
const std::u16string kBalanceText = u"\"\";\"X1\";\"1000\";\"Kasse\";\"250,00\";\"a\";\"b\";\"c\";\"d\";\"Bank\"\r\n"
                                    u"\r\n"
                                    u"\"K\u00F8b\";\"01000\";\"x\";\"-1.234,50\";\"a\";\"b\";\"c\";\"d\";\"\"\r"
                                    u"\"Y\";\"9000\";\"\";\"1\";\"\";\"\";\"\";\"\";\"Diverse\"\n"
                                    u"\"Navn\";\"Konto\";\"x\";\"Saldo\";\"a\";\"b\";\"c\";\"d\";\"Type\"";

TEST(DataFiles, BalanceFileIsRewrittenWithReshapedLines)
{
    // Every line comes out ended by CR LF, whichever ending it had, the last one included. In the
    // third line the empty type field is followed by a line end and not by a separator, so it
    // survives the pre-cleaning and account 1000 gives "R".
    const std::string expected = "\"\";\"\";\"1000\";250,00;250,00;\"a\";\"b\";\"c\";\"X1\";\"B\"\r\n"
                                 "\"\";\"\";;;;;;;;\r\n"
                                 "\"\";\"\";\"1000\";-1.234,50;-1.234,50;\"a\";\"b\";\"c\";\"K\xF8"
                                 "b\";\"R\"\r\n"
                                 // The empty quoted fields went before the fields were counted.
                                 "\"\";\"\";\"9000\";Diverse;Diverse;;;;\"Y\";\r\n"
                                 "\"\";\"\";\"Konto\";Saldo;Saldo;\"a\";\"b\";\"c\";\"Navn\";\"Type\"\r\n";
    const TempFolder folder;
    // Both variants must give the same file, so the mark may affect neither the first field nor
    // the output.
    for (const FileCase& c : {FileCase{"with a byte-order mark", kBom + Utf16Le(kBalanceText)},
                              FileCase{"without a byte-order mark", Utf16Le(kBalanceText)}}) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("ZTSaldo.csv", c.bytes);
        ReshapeBalanceFile(path, kToWindows1252);
        EXPECT_EQ(ReadFileBytes(path), expected);
    }
}

TEST(DataFiles, OpeningBalanceFileIsRewrittenWithReshapedLines)
{
    // The third line loses its leading empty field first, which makes 6000 the account, and the
    // keyword Revenue then beats the balance range. Unlike in the balance file, a blank line stays
    // blank here.
    const std::u16string text = u"\"01000\";\"-12,50\";\"\"\r\n"
                                u"\r\n"
                                u"\"\";\"6000\";\"5\";\"Revenue\"\n"
                                u"\"4995\";\"7\";\"Diverse\"";
    const std::string expected = "\"1000\";-12,50;\"R\"\r\n"
                                 "\r\n"
                                 "\"6000\";5;\"R\"\r\n"
                                 "\"4995\";7;\"Diverse\"\r\n";
    const TempFolder folder;
    for (const FileCase& c : {FileCase{"with a byte-order mark", kBom + Utf16Le(text)},
                              FileCase{"without a byte-order mark", Utf16Le(text)}}) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("ZTib.csv", c.bytes);
        ReshapeOpeningBalanceFile(path, kToWindows1252);
        EXPECT_EQ(ReadFileBytes(path), expected);
    }
}

TEST(DataFiles, AccountThatIsNoWholeNumberLeavesTheBalanceFilePreCleaned)
{
    const TempFolder folder;
    const std::string path = folder.Write("ZTSaldo.csv", kBom + Utf16Le(u"\"\";\"A\";\"1.000\";\"5\"\r\n"));
    EXPECT_CONVERT_ERROR(ReshapeBalanceFile(path, kToWindows1252), "'1.000' is not a valid integer value");
    // The converted and pre-cleaned text is written back before the lines are reshaped, so the
    // error leaves a file that is no longer UTF-16 and has lost its leading empty field.
    EXPECT_EQ(ReadFileBytes(path), "\"A\";\"1.000\";\"5\"\r\n");
}

TEST(DataFiles, EmptyFilesAreRewrittenEmpty)
{
    const TempFolder folder;
    // None of these inputs holds a whole unit after the mark, so there is no line and no CR LF may
    // be written.
    for (const FileCase& c : {FileCase{"no bytes", ""}, FileCase{"the byte-order mark only", kBom},
                              FileCase{"the byte-order mark and an odd byte", kBom + "x"}}) {
        SCOPED_TRACE(c.name);
        const std::string balances = folder.Write("ZTSaldo.csv", c.bytes);
        const std::string openingBalances = folder.Write("ZTib.csv", c.bytes);
        const std::string company = folder.Write("ZTCompany.csv", c.bytes);
        const std::string postings = folder.Write("ZTPostings.csv", c.bytes);
        ReshapeBalanceFile(balances, kToWindows1252);
        ReshapeOpeningBalanceFile(openingBalances, kToWindows1252);
        // Without text there are no fields to return, but the file is still rewritten, which
        // removes the mark.
        EXPECT_EQ(ReshapeCompanyFile(company, kToWindows1252), std::nullopt);
        ReshapePostingsFile(postings, kToWindows1252);
        for (const std::string& path : {balances, openingBalances, company, postings})
            EXPECT_EQ(ReadFileBytes(path), "") << path;
    }
}

TEST(DataFiles, CompanyFileGivesTheFirstTwoFieldsOfItsWholeText)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::optional<CompanyFields> expected;
        std::string expectedFile;
    };
    // At least four fields are needed, counted by separators over the whole text and not per line:
    // a break inside Vej 1 and 8000 leaves them one field. The fields are taken before line ends
    // are normalised, so a name can hold a bare CR where the file gets CR LF. Empty quoted fields
    // are not removed here, and the file is rewritten even when there are too few fields.
    const std::vector<Case> cases = {
        {"three fields are too few", u"12345678;Firma ApS;Vej 1", std::nullopt, "12345678;Firma ApS;Vej 1\r\n"},
        {"four fields", u"12345678;Firma ApS;Vej 1;8000\r\n", CompanyFields{"12345678", "Firma ApS"},
         "12345678;Firma ApS;Vej 1;8000\r\n"},
        {"enclosing quotes go, spaces inside them stay", u"\"12345678\";\" K\u00F8bmand ApS \";\"Vej 1\";\"8000\"",
         CompanyFields{"12345678", " K\xF8"
                                   "bmand ApS "},
         "\"12345678\";\" K\xF8"
         "bmand ApS \";\"Vej 1\";\"8000\"\r\n"},
        {"one pair only, and only around the whole field", u"\"\"12345678\"\";Firma \"Nord\" ApS\";x;y",
         CompanyFields{"\"12345678\"", "Firma \"Nord\" ApS\""}, "\"\"12345678\"\";Firma \"Nord\" ApS\";x;y\r\n"},
        {"a lone quote stays", u"\";\"\";x;y", CompanyFields{"\"", ""}, "\";\"\";x;y\r\n"},
        {"fields are counted through the lines", u"12345678;Firma ApS;Vej 1\n8000;Aarhus",
         CompanyFields{"12345678", "Firma ApS"}, "12345678;Firma ApS;Vej 1\r\n8000;Aarhus\r\n"},
        {"a name runs on over a line break", u"12345678;Firma ApS\rVej 1;8000;Aarhus",
         CompanyFields{"12345678", "Firma ApS\rVej 1"}, "12345678;Firma ApS\r\nVej 1;8000;Aarhus\r\n"},
    };
    const TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("ZTCompany.csv", kBom + Utf16Le(c.text));
        const std::optional<CompanyFields> fields = ReshapeCompanyFile(path, kToWindows1252);
        // Stops the row when only one side has a value, since both are dereferenced below.
        ASSERT_EQ(fields.has_value(), c.expected.has_value());
        if (fields) {
            EXPECT_EQ(fields->OrgNumber, c.expected->OrgNumber);
            EXPECT_EQ(fields->CompanyName, c.expected->CompanyName);
        }
        EXPECT_EQ(ReadFileBytes(path), c.expectedFile);
    }
}

TEST(DataFiles, PostingsFileLosesBlankLinesAfterTheFirst)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::string expectedFile;
    };
    // A line counts as blank when it holds nothing but spaces and control characters, such as tab
    // or \x1F. The first line is exempt, so it stays even when empty. Other lines keep their outer
    // spaces, and empty quoted fields are not removed as they are in the balance files.
    const std::vector<Case> cases = {
        {"blank, space-only and control-only lines go", u"head\r\n\r\n  \r\n\t\x1F\r\nrow 1\n \rrow 2\r\n\r\n",
         "head\r\nrow 1\r\nrow 2\r\n"},
        {"a blank first line stays", u"\r\n  \r\nrow\r", "\r\nrow\r\n"},
        {"a space-only first line stays", u"  \nrow", "  \r\nrow\r\n"},
        {"spaces around text stay", u" row 1 \r\n\trow 2", " row 1 \r\n\trow 2\r\n"},
        {"empty quoted fields stay", u"\"\";\"\";a", "\"\";\"\";a\r\n"},
    };
    const TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("ZTPostings.csv", kBom + Utf16Le(c.text));
        ReshapePostingsFile(path, kToWindows1252);
        EXPECT_EQ(ReadFileBytes(path), c.expectedFile);
    }
}

TEST(DataFiles, TheCallersConversionGetsTheUnitsAfterTheByteOrderMark)
{
    const TempFolder folder;
    const std::string path = folder.Write("ZTCompany.csv", kBom + Utf16Le(u"x;y"));
    std::u16string received;
    // The returned text has nothing in common with the input, which proves that both the fields
    // and the rewritten file come from the conversion's result.
    const auto fields = ReshapeCompanyFile(path, [&received](std::u16string_view units) {
        // Copies the units, as the view need not outlive the call.
        received = units;
        return std::string("a;b;c;d");
    });
    EXPECT_EQ(received, u"x;y");
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->OrgNumber, "a");
    EXPECT_EQ(ReadFileBytes(path), "a;b;c;d\r\n");
}

TEST(DataFiles, MissingFileIsAnOpenError)
{
    const TempFolder folder;
    const std::string path = folder / "missing.csv";
    const std::errc missing = std::errc::no_such_file_or_directory;
    EXPECT_FILE_ERROR(ReshapeBalanceFile(path, kToWindows1252), EFOpenError, path, missing);
    EXPECT_FILE_ERROR(ReshapeOpeningBalanceFile(path, kToWindows1252), EFOpenError, path, missing);
    EXPECT_FILE_ERROR(ReshapeCompanyFile(path, kToWindows1252), EFOpenError, path, missing);
    EXPECT_FILE_ERROR(ReshapePostingsFile(path, kToWindows1252), EFOpenError, path, missing);
    // A failed open must not leave a new empty file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
