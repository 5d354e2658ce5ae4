#include "text/files.h"

#include "text/codepage.h"
#include "text/exceptions.h"

#include <cerrno>
#include <memory>

std::filesystem::path SystemPath(const std::string& fileName)
{
#ifdef _WIN32
    return std::filesystem::path(fileName);
#else
    const std::string utf8 = Windows1252ToUtf8(fileName);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#endif
}

bool FileExists(const std::string& fileName)
{
    std::error_code error;
    return std::filesystem::exists(SystemPath(fileName), error);
}

void RemoveFileQuietly(const std::string& fileName)
{
    std::error_code ignored;
    const std::filesystem::path path = SystemPath(fileName);
    if (!std::filesystem::is_directory(path, ignored))
        std::filesystem::remove(path, ignored);
}

namespace {
constexpr std::size_t kBlock = std::size_t{1} << 20;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

LargeString ReadWholeFile(const std::string& fileName)
{
    const std::filesystem::path path = SystemPath(fileName);
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        ThrowOpenError(fileName);
    LargeString bytes;
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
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

FileWriter::FileWriter(std::string fileName) : fileName_(std::move(fileName))
{
    errno = 0;
    file_ = std::fopen(SystemPath(fileName_).c_str(), "wb");
    if (file_ == nullptr)
        ThrowCreateError(fileName_);
    pending_.reserve(kBlock);
}

FileWriter::~FileWriter()
{
    if (file_ != nullptr)
        std::fclose(file_);
}

void FileWriter::Write(std::string_view bytes)
{
    pending_.append(bytes);
    if (pending_.size() >= kBlock)
        Flush();
}

void FileWriter::Flush()
{
    if (std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size())
        ThrowCreateError(fileName_);
    pending_.clear();
}

void FileWriter::Close()
{
    Flush();
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0)
        ThrowCreateError(fileName_);
}

void WriteWholeFile(const std::string& fileName, std::string_view bytes)
{
    FileWriter writer(fileName);
    writer.Write(bytes);
    writer.Close();
}

void ReplaceFileWhole(const std::string& fileName, const std::function<void(const std::string& temporary)>& write)
{
    const std::string temporary = fileName + ".tmp";
    try {
        write(temporary);
    } catch (const EFCreateError&) {
        const int reason = errno;
        RemoveFileQuietly(temporary);
        ThrowCreateError(fileName, reason);
    }
    std::error_code renamed;
    std::filesystem::rename(SystemPath(temporary), SystemPath(fileName), renamed);
    if (renamed) {
        RemoveFileQuietly(temporary);
        ThrowCreateError(fileName, renamed.value());
    }
}
