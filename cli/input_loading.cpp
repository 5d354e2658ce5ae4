// tallox-convert's loading of the postings and balance files into the converter.
#include "cli/input_loading.h"

#include "platform/os/os.h"
#include "text/exceptions.h"
#include "text/file_kind.h"
#include "text/files.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <new>
#include <stdexcept>

namespace {

// The what text opens the message. RunConversion turns the exception into an input failure with
// exit code 2.
void RequireFile(const std::string& path, const char* what)
{
    if (!os::Sys().PathExists(path))
        throw Exception(std::string(what) + " \"" + path + "\" does not exist");
}

// What a file that holds no postings is, and what to give instead.
const char* NotPostingsText(FileKind kind)
{
    switch (kind) {
    case FileKind::Empty:
        return "is empty or holds only blank lines: export the postings again from the bookkeeping program";
    case FileKind::ZipArchive:
        return "is a spreadsheet or ZIP archive, not a CSV file: save it as CSV from the spreadsheet";
    case FileKind::Pdf:
        return "is a PDF document, not a CSV file: export the postings as CSV from the bookkeeping program";
    case FileKind::OldOffice:
        return "is an old Excel or other Office file, not a CSV file: save it as CSV from the spreadsheet";
    case FileKind::Binary:
        return "is binary data (an image or a program, say), not a CSV file: give the CSV file that holds the postings";
    // The caller handles Text before asking, so the empty string below is not shown.
    case FileKind::Text:
        break;
    }
    return "";
}

// Told from the file's first bytes, before the whole file is read.
void RequirePostingsText(const std::string& path, std::optional<TextEncoding> given)
{
    const FileKind kind = FileKindOf(path, given);
    if (kind != FileKind::Text)
        throw Exception("the postings file \"" + path + "\" " + NotPostingsText(kind));
}

std::string SizeOf(const std::string& path)
{
    // With the error_code overload a failed size lookup does not throw, so it cannot replace the
    // out-of-memory message being built.
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(SystemPath(path), error);
    return error ? "size unknown" : ReadableSize(bytes);
}

}  // namespace

// Units are decimal, with one digit after the point: 999 gives "999 bytes", 1000 gives "1.0 kB",
// and 999950 gives "1.0 MB" rather than "1000.0 kB". Sizes beyond the last unit stay in PB.
std::string ReadableSize(std::uintmax_t bytes)
{
    if (bytes < 1000)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    static constexpr std::array<const char*, 5> kUnits = {"kB", "MB", "GB", "TB", "PB"};
    double size = static_cast<double>(bytes) / 1000;
    std::size_t unit = 0;
    // 999.95 would print as 1000.0 in the smaller unit.
    while (size >= 999.95 && unit + 1 < kUnits.size()) {
        size /= 1000;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", size, kUnits[unit]);
    return text;
}

// Only the two memory-related exceptions are translated; any other leaves load unchanged. The
// file's size is looked up only after a failure. What load had filled before it threw is not
// undone here.
void LoadWithinMemory(const std::string& path, const std::function<void()>& load)
{
    // A size beyond what a string can hold is the same trouble as memory running out.
    const auto notEnough = [&] {
        return Exception("not enough memory to load \"" + path + "\" (" + SizeOf(path) + ")");
    };
    try {
        load();
    } catch (const std::bad_alloc&) {
        throw notEnough();
    } catch (const std::length_error&) {
        throw notEnough();
    }
}

void LoadInputs(TALLOXRec& converter, const ConvertOptions& options)
{
    // Existence comes first, so a missing file is reported as such and not by its kind. Every path
    // is checked before the loading starts, so a mistyped balance file does not cost the reading
    // of a large postings file.
    RequireFile(options.PostingsFile, "postings file");
    RequirePostingsText(options.PostingsFile, options.InputEncoding);
    // The balance files are optional: an empty path means none was given. Only their existence is
    // tested here, not their kind.
    if (!options.BalanceFile.empty())
        RequireFile(options.BalanceFile, "balance file");
    if (!options.OpeningBalanceFile.empty())
        RequireFile(options.OpeningBalanceFile, "opening-balance file");
    // LoadWithinMemory is handed over as the wrapper for the loading, so memory running out there
    // is reported with the file's name and size.
    LoadSettingsFiles(converter, options, LoadWithinMemory);
}
