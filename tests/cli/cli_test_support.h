/*
 * Runs the command-line conversion inside the test process and gives the tests what it printed and
 * wrote. RunCli takes the words through the real option parser into RunConversion, with string
 * streams in place of the terminal. The byte helpers open files in binary mode, so line ends and
 * 8-bit letters stay as they are, and the SIE helpers split and compare such a file by its CR LF
 * lines.
 */
#pragma once

#include "cli/convert.h"
#include "cli/options.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

inline const std::string kCliData = std::string(TALLOX_TEST_DATA) + "/cli/";
inline const std::string kExamples = std::string(TALLOX_TEST_DATA) + "/../../examples/";

// Code starts at -1, so a result that no run has filled does not pass for a success.
struct RunResult {
    int Code = -1;
    std::string Out;
    std::string Err;
};

// Parses the words as a command line (without the program name) and runs the conversion.
inline RunResult RunCli(const std::vector<std::string>& words)
{
    // The array only points into words, which therefore must stay unchanged until the parser is
    // done; the program name goes first, as in a real argv.
    std::vector<const char*> argv{"tallox-convert"};
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    auto parsed = ParseConvertOptions(static_cast<int>(argv.size()), argv.data());
    // Records the message before std::get below throws on the wrong alternative, so the test log
    // says why the run never began.
    if (const auto* usage = std::get_if<UsageError>(&parsed))
        ADD_FAILURE() << "usage error: " << usage->Message;
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunConversion(std::get<ConvertOptions>(parsed), out, err);
    return {code, out.str(), err.str()};
}

// A file that cannot be opened gives an empty string, not an error.
inline std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces what the file held; the temporary stream closes at the end of the statement, so the
// bytes can be read back at once.
inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The lines of an SIE file; every line must end with CR LF.
inline std::vector<std::string> SieFileLines(const std::string& path)
{
    const std::string bytes = ReadBytes(path);
    std::vector<std::string> lines;
    // One past the last CR LF found. For "a\r\nb" it ends at 3 while the size is 4, so the check
    // below fails; an empty file gives no lines and passes.
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "the file does not end with CR LF";
    return lines;
}

// Compares line by line, so a failure names the first line that differs.
#define EXPECT_SIE_LINES(actual, expected)                                              \
    do {                                                                                \
        const std::vector<std::string> actual_ = (actual);                              \
        const std::vector<std::string> expected_ = (expected);                          \
        for (std::size_t i_ = 0; i_ < std::min(actual_.size(), expected_.size()); ++i_) \
            ASSERT_EQ(actual_[i_], expected_[i_]) << "at line " << i_ + 1;              \
        EXPECT_EQ(actual_.size(), expected_.size());                                    \
    } while (false)
