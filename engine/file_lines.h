// Which line of the postings file a line of the loaded list holds: FillGrid takes the
// lines without content out of the list for good, so grid row r holds the r-th line
// kept, which is line r of the file only while nothing before it was taken out.
#pragma once

#include <cstdint>
#include <vector>

class FileLines {
public:
    // The list holds every line of the file again (a file was loaded).
    void Reset() { dropped_.clear(); }
    // The lines at these indexes of the list as it stood (ascending) were taken out.
    void Dropped(const std::vector<std::int32_t>& ListIndexes);
    // The line of the file, counted from 1, that the list's line at Index holds.
    std::int32_t FileLine(std::int32_t Index) const;

private:
    // The file's lines taken out so far, counted from 0, ascending. Usually none or a
    // few blank lines, so a million-line file costs nothing here.
    std::vector<std::int32_t> dropped_;
};
