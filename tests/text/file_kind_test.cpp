// Tests of telling a text file from the files that hold no postings, by their first bytes.
#include "text/file_kind.h"

#include "engine/error_assertions.h"
#include "support/temp_folder.h"
#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The first bytes of a file and the kind they should be taken for.
struct KindCase {
    const char* name;
    std::string bytes;
    // Tells whether the bytes are all the file has. It matters for blank text: a whole file of
    // blanks is Empty, but blanks at the start of a longer one are Text, as postings may follow.
    bool wholeFile;
    FileKind kind;
};

// Takes ASCII only: each character becomes its own byte and a zero high byte, low byte first.
std::string Utf16LE(std::string_view ascii)
{
    std::string bytes;
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// The same with the zero high byte first, so the NUL bytes fall on the even offsets.
std::string Utf16BE(std::string_view ascii)
{
    std::string bytes;
    for (const char c : ascii) {
        bytes += '\0';
        bytes += c;
    }
    return bytes;
}

// Stands above kCases, which is built from it, because objects of one file are initialised in the
// order they are written.
const std::string kLine = "1000;Kasse;05-01-2021;-500,00;Husleje;1\r\n";

// Bytes with NULs inside are given with their length, 20 for the PNG, as a plain literal would end
// at the first one. The PNG has NULs at offsets 8, 9 and 10, on both sides of the pairs, which
// rules out UTF-16 and leaves Binary. A signature counts only at the start: "PK" and "%PDF"
// further in are ordinary text.
const std::vector<KindCase> kCases = {
    {"postings in Windows-1252",
     "Konto;Bel\xF8"
     "b\r\n" +
         kLine,
     true, FileKind::Text},
    {"postings in UTF-8 with its mark", "\xEF\xBB\xBF" + kLine, true, FileKind::Text},
    {"postings in UTF-16LE with its mark", "\xFF\xFE" + Utf16LE(kLine), true, FileKind::Text},
    {"postings in UTF-16LE without a mark", Utf16LE(kLine), true, FileKind::Text},
    {"postings in UTF-16BE without a mark", Utf16BE(kLine), true, FileKind::Text},
    {"a NUL byte among postings that are no UTF-16", kLine + std::string(1, '\0') + kLine, true, FileKind::Binary},
    {"a PNG image, with NUL bytes on both sides of the pairs",
     std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x01", 20), true, FileKind::Binary},
    {"a ZIP archive, as an .xlsx workbook is", std::string("PK\x03\x04\x14\0\x06\0", 8) + "[Content_Types].xml", true,
     FileKind::ZipArchive},
    {"a PDF document", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", true, FileKind::Pdf},
    {"an Excel 97 workbook", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12), true, FileKind::OldOffice},
    {"no bytes at all", "", true, FileKind::Empty},
    {"only blanks and line breaks", " \r\n\t\r\n\n  ", true, FileKind::Empty},
    {"only a UTF-8 mark and a line break", "\xEF\xBB\xBF\r\n", true, FileKind::Empty},
    {"only a UTF-16 mark and blank lines", "\xFF\xFE" + Utf16LE(" \r\n\r\n"), true, FileKind::Empty},
    {"blank lines at the start of a longer file", std::string(kRecognitionPrefix, '\n'), false, FileKind::Text},
    {"a mark in the middle is no mark", "Konto;PK\x03\x04;%PDF\r\n", true, FileKind::Text},
};

TEST(RecogniseFileKind, TellsEachKindByItsFirstBytes)
{
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecogniseFileKind(c.bytes, c.wholeFile), c.kind);
    }
}

TEST(RecogniseFileKind, OnlyTheStartIsLookedAt)
{
    // Fills the looked-at start exactly, so the hundred NUL bytes behind it, which would make the
    // file Binary, lie just outside.
    const std::string text(kRecognitionPrefix, 'a');
    EXPECT_EQ(RecogniseFileKind(text + std::string(100, '\0'), false), FileKind::Text);
}

TEST(RecogniseFileKind, AGivenUtf16ExpectsNulBytes)
{
    // Letters far above U+00FF leave no NUL pattern to tell UTF-16 by; a NUL character
    // among them is binary unless UTF-16 is given.
    const std::string bytes = std::string("\x3E\x04\x3B\x04\0\0\x3D\x04", 8);
    // The NUL bytes are at offsets 4 and 5, one on each side of a pair, as in the PNG above.
    EXPECT_EQ(RecogniseFileKind(bytes, true), FileKind::Binary);
    // Read as UTF-16 those two bytes are one NUL character, and that does not make a text binary.
    EXPECT_EQ(RecogniseFileKind(bytes, true, TextEncoding::Utf16LE), FileKind::Text);
}

struct FixtureCase {
    const char* file;
    FileKind kind;
};

TEST(FileKindOf, TellsTheKindOfEachFixture)
{
    // The folder must come without a slash at its end, as each file name below begins with one.
    const std::string data = TALLOX_TEST_DATA;
    // The fixtures all end in .csv and still differ in kind, so the answer has to come from their
    // contents and not from the name.
    const std::vector<FixtureCase> cases = {
        {"/not_postings/spreadsheet_saved_as_xlsx.csv", FileKind::ZipArchive},
        {"/not_postings/pdf_report_named_csv.csv", FileKind::Pdf},
        {"/not_postings/excel_97_workbook_named_csv.csv", FileKind::OldOffice},
        {"/not_postings/png_image_named_csv.csv", FileKind::Binary},
        {"/not_postings/no_bytes.csv", FileKind::Empty},
        {"/not_postings/only_a_mark_and_blank_lines.csv", FileKind::Empty},
        {"/encodings/danish_letters_and_euro_utf16le_without_bom.csv", FileKind::Text},
        {"/encodings/danish_letters_and_euro_utf16be_without_bom.csv", FileKind::Text},
        {"/four_postings_with_heading.csv", FileKind::Text},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(FileKindOf(data + c.file), c.kind);
    }
}

TEST(FileKindOf, AFileOfBlankLinesLongerThanTheStartIsText)
{
    TempFolder folder;
    // At exactly kRecognitionPrefix bytes the start is the whole file, and blanks alone make it
    // Empty. With one byte more the file goes on past what is looked at, so it counts as Text.
    for (const std::size_t size : {kRecognitionPrefix, kRecognitionPrefix + 1}) {
        SCOPED_TRACE(size);
        const std::string path = folder.Write("blank.csv", std::string(size, '\n'));
        EXPECT_EQ(FileKindOf(path), size == kRecognitionPrefix ? FileKind::Empty : FileKind::Text);
    }
}

TEST(FileKindOf, AMissingFileIsAnOpenErrorWithItsCause)
{
    TempFolder folder;
    // The name is only put together here and no file is written under it, so opening must fail.
    const std::string path = folder / "missing.csv";
    EXPECT_FILE_ERROR(FileKindOf(path), EFOpenError, path, std::errc::no_such_file_or_directory);
}

}  // namespace
