// Files named in engine text: paths, reading and writing.
#pragma once

#include "text/large_buffer.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>

// What separates a folder from a name in it, in the system's own paths.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The folder part of a path, up to and including its last separator: the system's, the "/"
// that Qt's dialogs give on every system, or a drive's ":"; empty for a bare name.
std::string FolderOf(const std::string& path);

// File names are engine text (Windows-1252); this is the name the system knows.
std::filesystem::path SystemPath(const std::string& fileName);
bool FileExists(const std::string& fileName);
// Deletes a regular file (or a link, never its target); anything else is left alone.
void RemoveRegularFileQuietly(const std::string& fileName);
// Deletes a file as RemoveRegularFileQuietly does, on a thread of its own: on a disk that
// is told of every freed block, deleting a large file waits for the disk (30-40 ms for
// a 60 MB file) while other work can go on. Wait() returns once the file is gone; so does
// the destructor. Where no thread can be started, the file is deleted at once.
class FileRemoval {
public:
    explicit FileRemoval(const std::string& fileName);
    ~FileRemoval();
    FileRemoval(const FileRemoval&) = delete;
    FileRemoval& operator=(const FileRemoval&) = delete;
    void Wait();

private:
    std::future<void> removed_;
};
// True when something other than a regular file (or a link to one) has this name:
// a folder, a device, a pipe. Such a name is never replaced.
bool IsSpecialFile(const std::string& fileName);

// Reads a whole file as bytes; a file that cannot be opened or read throws EFOpenError
// with the cause the failing call gave.
LargeString ReadWholeFile(const std::string& fileName);
// Reads no more than the first count bytes of a file; fails as ReadWholeFile does.
std::string ReadFileStart(const std::string& fileName, std::size_t count);

// Creates or replaces a file and writes it through a large buffer. Any failure,
// including one that only shows when the file is closed, throws EFCreateError with the
// cause the failing call gave.
class FileWriter {
public:
    // Replace opens the file as it is named, following links; New creates a file that
    // must not exist yet, not even as a link.
    enum class Creation { Replace, New };
    explicit FileWriter(std::string fileName, Creation creation = Creation::Replace);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void Write(std::string_view bytes);
    // Writes line followed by CR LF: an SIE file is millions of short lines.
    void WriteLine(std::string_view line);
    void Close();

private:
    void Flush();
    void WriteOut(std::string_view bytes);

    std::string fileName_;
    std::FILE* file_;
    // Written in large blocks: many small writes cost more in stdio.
    std::unique_ptr<char[]> block_;
    std::size_t used_ = 0;
};

void WriteWholeFile(const std::string& fileName, std::string_view bytes);

// A file replaced whole or not at all: write fills a new temporary file beside it, under
// an unpredictable name and created exclusively (never through a planted link), which is
// then renamed into place. On any failure the temporary file is removed, an existing file
// is left as it was, and EFCreateError names fileName with the cause of the step that
// failed (an input/output error when the write gave none). A name that is a folder, a device
// or a pipe is refused before anything is written.
// True when a new file can be created in fileName's folder: tried with a temporary file
// beside it, removed again. Nothing of the name itself is touched.
bool CanCreateFileBeside(const std::string& fileName);
void ReplaceFileWhole(const std::string& fileName, const std::function<void(FileWriter& temporary)>& write);
