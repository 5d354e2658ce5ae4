// Files by engine-text name: paths, existence, reading and writing.
#include "text/files.h"

#include "text/codepage.h"
#include "text/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

// Turns engine-text file names into system paths and does the file work on them: testing,
// deleting, reading and writing. SystemPath stands between a name and each call that reaches the
// disk. Both readers share ReadUpTo, and writing goes through FileWriter, which gathers bytes in
// one block and needs Close at the end to bring the last of them out. ReplaceFileWhole builds on
// these: it fills a temporary file, closes it and renames it over the target, so the order of
// those steps matters.
std::string FolderOf(const std::string& path)
{
    const auto last = path.find_last_of(std::string{kPathSeparator, '/', ':'});
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::filesystem::path SystemPath(const std::string& fileName)
{
#ifdef _WIN32
    // Windows paths are UTF-16, so every file call goes through the wide API.
    const std::u16string wide = Windows1252ToUtf16(fileName);
    // Each UTF-16 unit is copied into one wchar_t, which on Windows is 16 bits wide too.
    return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
#else
    const std::string utf8 = Windows1252ToUtf8(fileName);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#endif
}

// Links are followed, so a link whose target is gone counts as missing; an error in asking also
// gives false instead of throwing.
bool FileExists(const std::string& fileName)
{
    std::error_code error;
    return std::filesystem::exists(SystemPath(fileName), error);
}

void RemoveRegularFileQuietly(const std::string& fileName)
{
    std::error_code ignored;
    const std::filesystem::path path = SystemPath(fileName);
    // symlink_status looks at the link itself, so a link to a folder is removed as a link and a
    // folder proper is left alone. A missing name matches neither test, and nothing happens.
    const auto status = std::filesystem::symlink_status(path, ignored);
    if (std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status))
        std::filesystem::remove(path, ignored);
}

FileRemoval::FileRemoval(const std::string& fileName)
{
    try {
        // async keeps its own copy of fileName, so the caller's string may be gone before the
        // thread runs.
        removed_ = std::async(std::launch::async, RemoveRegularFileQuietly, fileName);
    } catch (const std::system_error&) {
        // removed_ stays without a state here, which is why Wait and the destructor ask valid()
        // first.
        RemoveRegularFileQuietly(fileName);
    }
}

FileRemoval::~FileRemoval()
{
    // wait, not get: get would rethrow what the thread threw, and a destructor must not throw.
    if (removed_.valid())
        removed_.wait();
}

void FileRemoval::Wait()
{
    // get leaves the future invalid, so a second Wait, or the destructor after it, returns at
    // once.
    if (removed_.valid())
        removed_.get();
}

bool IsSpecialFile(const std::string& fileName)
{
    std::error_code error;
    // status follows links, so a link to a folder is special while a link to a regular file is
    // not; a missing name gives false.
    const auto status = std::filesystem::status(SystemPath(fileName), error);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

namespace {
// The size of FileWriter's block, 1,048,576 bytes; a single write larger than this bypasses the
// block.
constexpr std::size_t kBlock = std::size_t{1} << 20;

// A binary stream on the file at the system's own name.
std::FILE* OpenFile(const std::filesystem::path& path, bool writing)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), writing ? L"wb" : L"rb");
#else
    return std::fopen(path.c_str(), writing ? "wb" : "rb");
#endif
}

// A file created here, never one that existed: on Windows a link counts as existing.
int CreateNewFile(const std::filesystem::path& path)
{
#ifdef _WIN32
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
#else
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
#endif
}

// The cause of the C library call that has just failed. errno is cleared before each such
// call, so one that fails without a cause gives none rather than an older call's.
std::error_code ErrnoCause()
{
    return {errno, std::generic_category()};
}

std::FILE* OpenForWriting(const std::string& fileName, FileWriter::Creation creation)
{
    const std::filesystem::path path = SystemPath(fileName);
    errno = 0;
    if (creation == FileWriter::Creation::Replace) {
        if (std::FILE* file = OpenFile(path, true))
            return file;
        throw EFCreateError(fileName, ErrnoCause());
    }
    const int fd = CreateNewFile(path);
    if (fd < 0)
        throw EFCreateError(fileName, ErrnoCause());
    // From here the stream owns the descriptor, and fclose closes both; only when fdopen fails
    // must the descriptor be closed by hand.
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        // Taken before close, which may itself change errno.
        const std::error_code cause = ErrnoCause();
        close(fd);
        throw EFCreateError(fileName, cause);
    }
    return file;
}

// Six characters no one can guess ahead of the run.
std::string RandomSuffix()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string suffix(6, ' ');
    for (char& c : suffix)
        c = kLetters[random() % (sizeof kLetters - 1)];
    return suffix;
}

// A temporary file beside fileName that did not exist before; temporary names it once
// it is created, and only then.
std::unique_ptr<FileWriter> NewTemporaryBeside(const std::string& fileName, std::string& temporary)
{
    // Only a name already taken is worth another suffix; any other cause, or the eighth clash,
    // goes to the caller.
    constexpr int kAttempts = 8;
    for (int attempt = 1;; ++attempt) {
        // The same folder as the target, so that the later rename need not cross file systems:
        // "out.txt" may give "out.txt.k3f9zq.tmp".
        const std::string candidate = fileName + "." + RandomSuffix() + ".tmp";
        try {
            auto writer = std::make_unique<FileWriter>(candidate, FileWriter::Creation::New);
            temporary = candidate;
            return writer;
        } catch (const EFCreateError& error) {
            if (error.Code() != std::errc::file_exists || attempt == kAttempts)
                throw;
        }
    }
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads the file into bytes, to its end or until bytes holds limit of them.
template <typename Bytes>
void ReadUpTo(const std::string& fileName, Bytes& bytes, std::size_t limit)
{
    const std::filesystem::path path = SystemPath(fileName);
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(OpenFile(path, false));
    if (!file)
        throw EFOpenError(fileName, ErrnoCause());
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    // The size is only a hint for reserving. The loop reads until fread gives nothing, so a file
    // that has grown, or whose size can't be told, is still read up to limit.
    if (!sizeError)
        bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)));
    char chunk[1 << 16];
    while (bytes.size() < limit) {
        errno = 0;
        const std::size_t got = std::fread(chunk, 1, std::min(sizeof chunk, limit - bytes.size()), file.get());
        // Tested before got, or a failed read would pass for the end of the file.
        if (std::ferror(file.get()))
            throw EFOpenError(fileName, ErrnoCause());
        if (got == 0)
            return;
        bytes.append(chunk, got);
    }
}
}  // namespace

LargeString ReadWholeFile(const std::string& fileName)
{
    LargeString bytes;
    ReadUpTo(fileName, bytes, bytes.max_size());
    return bytes;
}

std::string ReadFileStart(const std::string& fileName, std::size_t count)
{
    std::string bytes;
    ReadUpTo(fileName, bytes, count);
    return bytes;
}

FileWriter::FileWriter(std::string fileName, Creation creation) : fileName_(std::move(fileName))
{
    file_ = OpenForWriting(fileName_, creation);
    block_ = std::make_unique_for_overwrite<char[]>(kBlock);
}

FileWriter::~FileWriter()
{
    // Closes without flushing the block: bytes not yet written out are dropped when Close was not
    // reached.
    if (file_ != nullptr)
        std::fclose(file_);
}

void FileWriter::Write(std::string_view bytes)
{
    if (bytes.empty())  // an empty view may point nowhere, which memcpy may not be given
        return;
    // Flushing first keeps the order of the bytes, also when the new ones then go straight to the
    // file.
    if (used_ + bytes.size() > kBlock) {
        Flush();
        if (bytes.size() > kBlock) {
            WriteOut(bytes);
            return;
        }
    }
    std::memcpy(block_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void FileWriter::WriteLine(std::string_view line)
{
    // With 1,048,570 bytes used, a line of 5 needs 7 and does not fit: Write still puts the line
    // in the block, then flushes before the CR LF, which starts the next one.
    if (used_ + line.size() + 2 > kBlock) {
        Write(line);
        Write("\r\n");
        return;
    }
    char* at = block_.get() + used_;
    std::memcpy(at, line.data(), line.size());
    at[line.size()] = '\r';
    at[line.size() + 1] = '\n';
    used_ += line.size() + 2;
}

void FileWriter::Flush()
{
    WriteOut({block_.get(), used_});
    used_ = 0;
}

void FileWriter::WriteOut(std::string_view bytes)
{
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        throw EFCreateError(fileName_, ErrnoCause());
}

void FileWriter::Close()
{
    Flush();
    std::FILE* file = file_;
    // Cleared before fclose, since the stream is gone even when fclose fails and the destructor
    // must not close it again. If Flush throws, file_ is still set and the destructor closes it.
    file_ = nullptr;
    errno = 0;
    if (std::fclose(file) != 0)
        throw EFCreateError(fileName_, ErrnoCause());
}

void WriteWholeFile(const std::string& fileName, std::string_view bytes)
{
    FileWriter writer(fileName);
    writer.Write(bytes);
    writer.Close();
}

bool CanCreateFileBeside(const std::string& fileName)
{
    std::string temporary;
    bool created = true;
    try {
        NewTemporaryBeside(fileName, temporary)->Close();
    } catch (const EFCreateError&) {
        created = false;
    }
    // A failing Close leaves a file that was created, so the name, not created, decides whether
    // there is something to remove.
    if (!temporary.empty())
        RemoveRegularFileQuietly(temporary);
    return created;
}

void ReplaceFileWhole(const std::string& fileName, const std::function<void(FileWriter& temporary)>& write)
{
    if (IsSpecialFile(fileName))
        throw EFCreateError(fileName, std::make_error_code(std::errc::invalid_argument));
    std::string temporary;
    std::error_code failure;
    try {
        const std::unique_ptr<FileWriter> writer = NewTemporaryBeside(fileName, temporary);
        write(*writer);
        writer->Close();
        // Comes after Close, so that all bytes are handed over before the target's name points to
        // them. A failed rename sets failure instead of throwing and is dealt with below.
        std::filesystem::rename(SystemPath(temporary), SystemPath(fileName), failure);
    } catch (const EFCreateError& error) {
        // The temporary file's cause, told of the file the user named.
        failure = error.Code() ? error.Code() : std::make_error_code(std::errc::io_error);
    } catch (...) {
        // Leaving the try block has already destroyed the writer, so the file is closed by the
        // time it is removed. An exception from write that is not EFCreateError passes on
        // unchanged.
        if (!temporary.empty())
            RemoveRegularFileQuietly(temporary);
        throw;
    }
    if (failure) {
        if (!temporary.empty())
            RemoveRegularFileQuietly(temporary);
        throw EFCreateError(fileName, failure);
    }
}
