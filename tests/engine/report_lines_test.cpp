/*
 * Checks how a report's data is marked off at both ends: where its heading line lies below any
 * titles, and which lines are totals rather than postings. FindReportStart gets the raw lines and
 * gives back the separator named by a sep line and the count of lines before the heading.
 * IsTotalLine works later, on a loaded grid, from the account cell, the whole row and the number
 * of the text column. The two tests share no state and can run in any order.
 */
#include "engine/report_lines.h"

#include "loaded_postings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TStringList Lines(const std::vector<std::string>& lines)
{
    TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list;
}

struct StartCase {
    std::string name;
    std::vector<std::string> lines;
    // Set only by a sep line. A separator that shows merely in the heading, such as a tab, leaves
    // it empty.
    std::optional<char> separator;
    std::int32_t linesBefore;
};

TEST(ReportLines, TheHeadingLineIsFoundBelowTitles)
{
    const std::string heading = "Dato;Bilag;Konto;Kontonavn;Tekst;Debet;Kredit";
    const std::string posting = "05-01-2024;1;1000;Kasse;Husleje;;500,00";
    // Three role names make a heading and two do not. When none is found, the count falls back to
    // the sep line alone: 1 with it, 0 without.
    const std::vector<StartCase> cases = {
        {"a report: sep line, titles, an empty line",
         {"sep=;", "Rapport;Posteringer", "Periode;01-01-2024 - 31-12-2024", "", heading, posting},
         ';',
         4},
        {"one title line",
         {"Kontokort 2024",
          "Dato;Bilag;Konto;Tekst;Bel\xF8"
          "b",
          posting},
         std::nullopt,
         1},
        {"the heading first: nothing before it", {heading, posting}, std::nullopt, 0},
        {"no heading at all: as today", {posting, posting}, std::nullopt, 0},
        {"a sep line alone is no data", {"SEP=,", "1000,Kasse,5", "2000,Bank,-5"}, ',', 1},
        {"two role names are no heading", {"Titel", "Dato;Konto;Noget", posting}, std::nullopt, 0},
        {"a heading in another separator than sep names is none",
         {"sep=;",
          "Dato,Konto,Bel\xF8"
          "b",
          posting},
         ';',
         1},
        {"a tab-separated heading", {"Titel", "Date\tAccount\tAmount", "05-01-2024\t1000\t5"}, std::nullopt, 1},
        {"the 20th line after the sep line is searched",
         [] {
             // One sep line and 19 titles, so the heading has index 20 and is the last line
             // searched.
             std::vector<std::string> lines(20, "Titel");
             lines.front() = "sep=;";
             lines.push_back("Dato;Konto;Bel\xF8"
                             "b");
             return lines;
         }(),
         ';', 20},
        {"the 21st is not",
         [] {
             // One title more puts the heading just out of reach, and the count drops from 21 to
             // 1.
             std::vector<std::string> lines(21, "Titel");
             lines.front() = "sep=;";
             lines.push_back("Dato;Konto;Bel\xF8"
                             "b");
             return lines;
         }(),
         ';', 1},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportStart start = FindReportStart(Lines(c.lines));
        EXPECT_EQ(start.Separator, c.separator);
        EXPECT_EQ(start.LinesBefore, c.linesBefore);
    }
}

TEST(ReportLines, TotalLinesAreToldByTheirFirstOrTextCell)
{
    struct Case {
        const char* name;
        std::string line;  // first;account;text
        bool total;
    };
    const std::vector<Case> cases = {
        {"I alt first, no account", "I alt;;", true},
        {"Total: in the text cell", ";;Total:", true},
        {"sum in lower case", "sum;;", true},
        {"Saldo in the text cell", ";;Saldo", true},
        {"the total word in the account cell itself", ";I alt;", true},
        {"an account beside the word: a posting", "Total;1000;", false},
        {"a text that only starts with the word", ";;Saldo 2024", false},
        {"an ordinary text", ";;Husleje", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedPostings postings({c.line});
        // The account cell decides first: 1000 beside Total makes a posting, while a total word in
        // the account cell itself still makes a total.
        EXPECT_EQ(IsTotalLine(postings.Grid.CellView(1, 1), postings.Grid.RowAt(1), 2), c.total);
    }
}

}  // namespace
