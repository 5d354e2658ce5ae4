#pragma once

#include "text/tstringlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// Lines of SIE text compared one by one, so that a failure names the first line that
// differs instead of printing two walls of text. TAB shows as \t.
//   EXPECT_SIE_LINES(*rec.SieLines, {"#FLAGGA\t\t0", ...});
//   EXPECT_SIE_LINES(SieFileLines(bytes), {...});
#define EXPECT_SIE_LINES(actual, ...) \
    EXPECT_TRUE(SieLinesMatch(SieLinesOf(actual), std::vector<std::string>(__VA_ARGS__)))

inline std::vector<std::string> SieLinesOf(const TStringList& list)
{
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        lines.emplace_back(list[i]);
    return lines;
}

inline std::vector<std::string> SieLinesOf(std::vector<std::string> lines)
{
    return lines;
}

// The lines of saved file bytes: each must end with CR LF; a tail without it is kept
// with a visible mark so that the comparison fails on it.
inline std::vector<std::string> SieFileLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    for (std::size_t at; (at = bytes.find("\r\n")) != std::string_view::npos; bytes.remove_prefix(at + 2))
        lines.emplace_back(bytes.substr(0, at));
    if (!bytes.empty())
        lines.emplace_back(std::string(bytes) + " [no CR LF at the end]");
    return lines;
}

inline std::string ShowSieLine(std::string_view line)
{
    std::string shown = "\"";
    for (char c : line)
        shown += c == '\t' ? std::string("\\t") : std::string(1, c);
    return shown + "\"";
}

inline ::testing::AssertionResult SieLinesMatch(const std::vector<std::string>& actual,
                                                const std::vector<std::string>& expected)
{
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i)
        if (actual[i] != expected[i])
            return ::testing::AssertionFailure() << "line " << i + 1 << " is " << ShowSieLine(actual[i])
                                                 << "\n   expected " << ShowSieLine(expected[i]);
    if (actual.size() > common)
        return ::testing::AssertionFailure() << expected.size() << " lines expected, extra line " << common + 1 << ": "
                                             << ShowSieLine(actual[common]);
    if (expected.size() > common)
        return ::testing::AssertionFailure() << "only " << actual.size() << " lines, missing line " << common + 1
                                             << ": " << ShowSieLine(expected[common]);
    return ::testing::AssertionSuccess();
}
