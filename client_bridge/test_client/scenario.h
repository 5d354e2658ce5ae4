// What the stand-in client VIRERIzeror.exe does, as its scenario file tells it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The scenario file is read line by line (lines end at CR LF, LF or CR). Outside a file
// block, blank lines and lines starting with "#" are ignored, and each other line is one
// instruction; a later instruction of the same kind replaces an earlier one:
//
//   exit <code>             exit code of the started process, 0 to 255 (default 0)
//   detach                  the started process starts a detached copy of itself that
//                           does the waiting and writing, and exits at once
//   wait-for <name>         before the delay, wait until a file of this name exists
//                           beside the program file (tests use it to hold the client)
//   delay <milliseconds>    pause before writing (default 0)
//   bom on|off              whether the file blocks that follow begin with the
//                           byte-order mark U+FEFF (default on)
//   file <name> [bom|nobom] starts a file block; name is ZTPostings.csv, ZTSaldo.csv,
//                           ZTCompany.csv or ZTib.csv; bom/nobom overrides "bom on|off"
//   end                     ends the file block
//
// Every line of a file block is content, taken as it is (comments and blanks included),
// in UTF-8; it is written as UTF-16 little-endian followed by CR LF. A block with no lines
// gives a file holding only the byte-order mark, or nothing.
namespace test_client {

struct DataFile {
    std::string Name;
    bool ByteOrderMark = true;
    std::vector<std::string> Lines;  // UTF-8, without line ends
};

struct Scenario {
    int ExitCode = 0;
    bool Detach = false;
    std::string WaitFor;  // a file name beside the program file; empty: no wait
    unsigned DelayMilliseconds = 0;
    std::vector<DataFile> Files;  // written in this order
};

// Throws std::runtime_error naming the line when a line is not understood.
Scenario ParseScenario(std::string_view text);

// The bytes of a data file: UTF-16 little-endian, the byte-order mark first if asked for,
// each line followed by CR LF. Malformed UTF-8 throws std::runtime_error.
std::string DataFileBytes(const DataFile& file);

}  // namespace test_client
