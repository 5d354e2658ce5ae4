#include "text/line_reader.h"

#include "text/exceptions.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

std::string_view UpToZeroByte(std::string_view bytes)
{
    const auto zero = bytes.find('\0');
    return zero == std::string_view::npos ? bytes : bytes.substr(0, zero);
}

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}

LargeString ReadWholeFile(const std::string& fileName)
{
    errno = 0;
    FilePtr file(std::fopen(fileName.c_str(), "rb"));
    if (!file)
        ThrowOpenError(fileName);
    LargeString bytes;
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(fileName, sizeError);
    if (!sizeError)
        bytes.reserve(size);
    char chunk[1 << 16];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.append(chunk, got);
    if (std::ferror(file.get()))
        ThrowOpenError(fileName);
    return bytes;
}

void WriteWholeFile(const std::string& fileName, std::string_view bytes)
{
    errno = 0;
    FilePtr file(std::fopen(fileName.c_str(), "wb"));
    if (!file)
        ThrowCreateError(fileName);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    if (!written || std::fclose(file.release()) != 0)
        ThrowCreateError(fileName);
}

std::string WithCrLfLines(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + 2);
    ForEachLine(text, [&](std::string_view line) {
        result.append(line);
        result.append("\r\n");
    });
    return result;
}
