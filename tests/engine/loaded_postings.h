// A converter and its grid as loading a ";"-separated postings file leaves them
// (no quotes): row 0 empty, row r the cells of line r, one empty column at the right,
// and all six roles NoColumn as the window sets them before detection.
#pragma once

#include "engine/talloxrec.h"
#include "text/tstringlist.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct LoadedPostings {
    TALLOXRec Rec;
    TStringGrid Grid;

    explicit LoadedPostings(const std::vector<std::string>& lines)
    {
        Rec.PostingLines = std::make_unique<TStringList>();
        std::int32_t widest = 0;
        for (const std::string& line : lines) {
            Rec.PostingLines->Add(line);
            const std::vector<std::string_view> cells = SplitAtSemicolon(line);
            widest = std::max(widest, static_cast<std::int32_t>(cells.size()));
            Grid.AppendRow(cells);
        }
        Grid.SetColCount(widest + 1);
        Rec.ColumnCount = widest + 1;
        Rec.PostingsLoaded = true;
        Rec.Separator = ';';
        Rec.ClearRoles();
    }

private:
    static std::vector<std::string_view> SplitAtSemicolon(std::string_view line)
    {
        std::vector<std::string_view> cells;
        if (line.empty())
            return cells;
        std::size_t start = 0;
        for (std::size_t at; (at = line.find(';', start)) != std::string_view::npos; start = at + 1)
            cells.push_back(line.substr(start, at - start));
        cells.push_back(line.substr(start));
        return cells;
    }
};
