// Tests of the stand-in client VIRERIzeror.exe (client_bridge/test_client), run as a program.
#include "platform/os/os.h"

#include "test_client_support.h"
#include "text/line_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace {

std::string Utf16LeBytes(std::u16string_view units)
{
    std::string bytes;
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// A file that cannot be opened reads as empty, the same as an empty one. Binary mode keeps CR and
// LF as written.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Throws when the folder is missing, so an empty set means the folder exists and holds nothing.
std::set<std::string> FileNames(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(TestClient, WritesEachFileAsUtf16LittleEndianWithCrLfAfterEachLine)
{
    // Made before the client starts, since the private folder is announced through HOME.
    PrivateDocuments documents;
    // Outside a file block, comments and blank lines are skipped; inside one they are content. The
    // mark is written by default, "bom off" stops it for later files, and a word after the file
    // name overrides that for one file. The literals are split after \xB8 because the following
    // "b" or "d" would count as another hex digit. ED A0 80 stands for the lone surrogate D800.
    ClientCopy client("exit 3\n"
                      "# a comment, and a blank line\n"
                      "\n"
                      "file ZTCompany.csv\n"
                      "\"12345678\";\"Bager Hansen ApS\"\n"
                      "end\n"
                      "bom off\r\n"
                      "file ZTSaldo.csv\n"
                      "\"5810\";\"K\xC3\xB8"
                      "bsmoms \xE2\x82\xAC\"\n"
                      "# content, not a comment\n"
                      "\n"
                      "end\n"
                      "file ZTib.csv bom\n"
                      "end\n"
                      "file ZTPostings.csv\n"
                      "Br\xC3\xB8"
                      "d \xF0\x9F\x8D\x9E;\xED\xA0\x80\n"
                      "end\n");
    StartedForTest program(client.Path());
    EXPECT_EQ(program.WaitForExitCode(), 3);
    const struct {
        const char* name;
        std::u16string content;
    } expected[] = {
        {"ZTCompany.csv", u"\uFEFF\"12345678\";\"Bager Hansen ApS\"\r\n"},
        {"ZTSaldo.csv", u"\"5810\";\"K\u00F8"
                        u"bsmoms \u20AC\"\r\n# content, not a comment\r\n\r\n"},
        {"ZTib.csv", u"\uFEFF"},
        {"ZTPostings.csv", u"Br\u00F8"
                           u"d \U0001F35E;\xD800\r\n"},
    };
    // U+1F35E needs two units, D83C DF5E, hence the bytes 3C D8 5E DF.
    for (const auto& file : expected) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(ReadBytes(documents.Path() / file.name), Utf16LeBytes(file.content));
    }
    EXPECT_EQ(FileNames(documents.Path()),
              (std::set<std::string>{"ZTCompany.csv", "ZTSaldo.csv", "ZTib.csv", "ZTPostings.csv"}))
        << "no passing names left";
}

TEST(TestClient, ADetachedCopyWritesAfterTheStartedProcessHasEnded)
{
    PrivateDocuments documents;
    // "wait-for go" holds the detached copy, so the checks before Go() meet it alive and with
    // nothing written.
    ClientCopy client("exit 4\ndetach\nwait-for go\nfile ZTPostings.csv nobom\nx\nend\n");
    StartedForTest program(client.Path());
    ASSERT_EQ(program.WaitForExitCode(), 4);
    const auto running = client.Running();
    ASSERT_EQ(running.size(), 1u) << "the detached copy";
    EXPECT_NE(running[0].Id, program.Id());
    EXPECT_EQ(running[0].ImageName, "VIRERIzeror.exe");
    // getsid returns the process's own id only for a session leader.
    EXPECT_EQ(getsid(static_cast<pid_t>(running[0].Id)), running[0].Id) << "in a session of its own";
    EXPECT_TRUE(FileNames(documents.Path()).empty()) << "nothing written before it may go on";
    client.Go();
    // The test holds no handle on the detached copy, so it waits until none is listed; reading
    // earlier could meet a half-written file.
    ASSERT_TRUE(Eventually([&] { return client.Running().empty(); }));
    EXPECT_EQ(ReadBytes(documents.Path() / "ZTPostings.csv"), Utf16LeBytes(u"x\r\n"));
}

TEST(TestClient, WhatItCannotFollowEndsItWith125AndWritesNothing)
{
    // Several cases put a good file beside the fault: the whole scenario must be checked before
    // the first file is written. In the detached case the check must also come before detaching,
    // or the started process could not report 125.
    const struct {
        const char* name;
        const char* scenario;
    } cases[] = {
        {"unknown instruction", "exit 0\nfly away\nfile ZTib.csv\nend\n"},
        {"unknown data file", "file ../ZTib.csv\nend\n"},
        {"file block without end", "file ZTib.csv\nx\n"},
        {"exit code above 255", "exit 256\n"},
        {"delay that is no number", "delay soon\n"},
        {"bom neither on nor off", "bom maybe\n"},
        {"malformed UTF-8 after a good file", "file ZTib.csv\nx\nend\nfile ZTSaldo.csv\n\xC3(\nend\n"},
        {"malformed UTF-8 in a detached scenario", "detach\nfile ZTSaldo.csv\n\xFF\nend\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh folders for each case, so that nothing from one case counts in the next.
        PrivateDocuments documents;
        ClientCopy client(c.scenario);
        StartedForTest program(client.Path());
        EXPECT_EQ(program.WaitForExitCode(), 125);
        EXPECT_TRUE(client.Running().empty()) << "no copy started";
        EXPECT_TRUE(FileNames(documents.Path()).empty());
    }
}

TEST(TestClient, WithoutItsScenarioOrADocumentsFolderItEndsWith125)
{
    PrivateDocuments documents;
    ClientCopy noScenario("");
    // ClientCopy writes a scenario even for empty text, so it has to be deleted to be missing.
    std::filesystem::remove(noScenario.Folder() / "VIRERIzeror.scenario");
    StartedForTest first(noScenario.Path());
    EXPECT_EQ(first.WaitForExitCode(), 125);

    // Removes only an empty folder and throws otherwise, so the first run cannot have left a file
    // here.
    std::filesystem::remove(documents.Path());
    ClientCopy client("file ZTib.csv\nend\n");
    StartedForTest second(client.Path());
    EXPECT_EQ(second.WaitForExitCode(), 125);
}

// An amount in hundredths: quotes and any "." other than the decimal separator dropped.
long long Hundredths(std::string_view amount, char decimal)
{
    std::string text;
    for (const char c : amount) {
        if (c != '"') {
            text += c;
        }
    }
    // In "-500,00" the comma is at 4, which is 7 - 3. A failure is recorded but the conversion
    // goes on.
    EXPECT_EQ(text.rfind(decimal), text.size() - 3) << "two decimals in " << amount;
    std::string digits;
    // With both separators dropped, "1.234,56" becomes 123456.
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == '-') {
            digits += c;
        }
    }
    return std::stoll(digits);
}

std::vector<std::string> Fields(std::string_view line)
{
    // Starts with one field, so back() is valid and an empty line gives one empty field. Quotes
    // are kept, and a ";" inside them splits too.
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ';') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The lines of a delivered file as engine text; the file begins with the byte-order mark.
std::vector<std::string> DeliveredLines(const std::filesystem::path& path)
{
    const std::string bytes = ReadBytes(path);
    std::u16string units;
    // Starts at 2 to step over the mark without checking it. The unsigned casts keep bytes from 80
    // up from being sign-extended into the other half of the unit.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        units +=
            static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    }
    std::vector<std::string> lines;
    ForEachLine(os::Sys().Utf16ToCodePage(units), [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

TEST(TestClient, TheDemonstrationDeliversBalancedVouchersBalancesAndTheCompany)
{
    PrivateDocuments documents;
    std::ifstream demo(std::string(TALLOX_TEST_DATA) + "/../../client_bridge/test_client/demo.scenario");
    ClientCopy client({std::istreambuf_iterator<char>(demo), {}});
    StartedForTest program(client.Path());
    EXPECT_EQ(program.WaitForExitCode(), 0);
    // Files may still be on their way from a detached copy after the started process has ended.
    ASSERT_TRUE(Eventually([&] { return client.Running().empty(); }));

    const auto postings = DeliveredLines(documents.Path() / "ZTPostings.csv");
    ASSERT_GT(postings.size(), 30u);
    // Sums by voucher, the last field, in whole hundredths, so the test for zero is exact: -50000
    // + 50000 = 0.
    std::map<std::string, long long> vouchers;
    for (const std::string& posting : postings) {
        const auto fields = Fields(posting);
        ASSERT_EQ(fields.size(), 6u) << posting;
        vouchers[fields[5]] += Hundredths(fields[3], ',');
    }
    for (const auto& [voucher, sum] : vouchers) {
        EXPECT_EQ(sum, 0) << "voucher " << voucher;
    }
    const struct {
        const char* name;
        std::size_t amountField;  // counted from 0, after the empty quoted fields fall away
    } balanceFiles[] = {{"ZTSaldo.csv", 3}, {"ZTib.csv", 1}};
    for (const auto& file : balanceFiles) {
        SCOPED_TRACE(file.name);
        long long sum = 0;
        for (std::string line : DeliveredLines(documents.Path() / file.name)) {
            // Empty fields are cut out until none is left: "";"X1";"1000";"Kasse";"250.00" becomes
            // four fields with the amount at 3. An empty field at the end of the line has no ";"
            // after it and stays.
            for (std::size_t at; (at = line.find("\"\";")) != std::string::npos;) {
                line.erase(at, 3);
            }
            sum += Hundredths(Fields(line).at(file.amountField), '.');
        }
        EXPECT_EQ(sum, 0);
    }
    EXPECT_EQ(DeliveredLines(documents.Path() / "ZTCompany.csv"),
              std::vector<std::string>{"\"12345678\";\"Bager Hansen ApS\";\"Bagervej 1\";\"8000 Aarhus C\""});
}

}  // namespace
