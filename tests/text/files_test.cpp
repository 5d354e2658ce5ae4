// Tests of the causes file errors carry: each the one the failing call gave, told of the
// file the caller named; and of a path's folder part.
#include "text/files.h"

#include "engine/error_assertions.h"
#include "support/temp_folder.h"
#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

// Counts the folder's own entries without going into subfolders. The tests use it to show that no
// temporary file is left behind.
std::size_t EntriesIn(const std::filesystem::path& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

}  // namespace

TEST(ReadFileStart, ReadsNoMoreThanTheCount)
{
    TempFolder folder;
    const std::string path = folder.Write("postings.csv", std::string(100000, 'x') + "end");
    EXPECT_EQ(ReadFileStart(path, 5), "xxxxx");
    // Asking for more than the file holds is no error and gives what there is: 100000 + 3 bytes.
    EXPECT_EQ(ReadFileStart(path, 200000).size(), 100003u);
    EXPECT_EQ(ReadFileStart(path, 0), "");
}

TEST(ReadFileStart, AMissingFileIsAnOpenErrorWithItsCause)
{
    TempFolder folder;
    const std::string path = folder / "missing.csv";
    EXPECT_FILE_ERROR(ReadFileStart(path, 10), EFOpenError, path, std::errc::no_such_file_or_directory);
}

TEST(ReadWholeFile, AMissingFileIsAnOpenErrorWithItsCause)
{
    TempFolder folder;
    const std::string path = folder / "missing.csv";
    EXPECT_FILE_ERROR(ReadWholeFile(path), EFOpenError, path, std::errc::no_such_file_or_directory);
}

TEST(FileWriter, EachWayOfNotCreatingAFileCarriesItsOwnCause)
{
    TempFolder folder;
    const std::string existing = folder.Write("existing.se", "kept");
    const std::string inMissingFolder = folder / "missing/out.se";
    struct Case {
        const char* name;
        // Held as a callable so that the error is thrown inside the check and not while the table
        // is being built.
        std::function<void()> create;
        std::string path;
        std::errc cause;
    };
    // The two ways of opening differ in what they refuse: Creation::New fails on a name that
    // exists, while ReplaceFileWhole fails on a folder in the target's place. Each error has to
    // name the path the caller gave, not that of a temporary file.
    const std::vector<Case> cases = {
        {"a file in a missing folder", [&] { FileWriter writer(inMissingFolder); }, inMissingFolder,
         std::errc::no_such_file_or_directory},
        {"a new file under a name that exists", [&] { FileWriter writer(existing, FileWriter::Creation::New); },
         existing, std::errc::file_exists},
        {"a file replaced whole in a missing folder", [&] { ReplaceFileWhole(inMissingFolder, [](FileWriter&) {}); },
         inMissingFolder, std::errc::no_such_file_or_directory},
        {"a folder replaced whole", [&] { ReplaceFileWhole(folder.Root().string(), [](FileWriter&) {}); },
         folder.Root().string(), std::errc::invalid_argument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FILE_ERROR(c.create(), EFCreateError, c.path, c.cause);
    }
    // The refused creation must not have emptied the file it met.
    EXPECT_EQ(ReadFileBytes(existing), "kept");
    // The one entry is existing.se, so the failed replacements left no temporary file.
    EXPECT_EQ(EntriesIn(folder.Root()), 1u);
}

TEST(ReplaceFileWhole, AFailedWriteThatGivesNoCauseIsAnInputOutputError)
{
    TempFolder folder;
    const std::string target = folder.Write("out.se", "old");
    // Writes first and then throws, so there is a half-written temporary file to clear away. The
    // error has a text for its cause and so an empty code, and it names another path.
    const auto write = [](FileWriter& temporary) {
        temporary.Write("new");
        throw EFCreateError("elsewhere", "a cause that is not the system's");
    };
    // The caller sees its own target in place of "elsewhere", and io_error stands in for the code
    // that was missing.
    EXPECT_FILE_ERROR(ReplaceFileWhole(target, write), EFCreateError, target, std::errc::io_error);
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(EntriesIn(folder.Root()), 1u);
}

#ifdef __linux__
// Linux lets a folder be opened for reading and fails only at the read, with EISDIR. The read's
// cause has to be the one reported.
TEST(ReadWholeFile, AFolderIsAnOpenErrorWithTheCauseOfTheRead)
{
    TempFolder folder;
    const std::string path = folder.Root().string();
    EXPECT_FILE_ERROR(ReadWholeFile(path), EFOpenError, path, std::errc::is_a_directory);
}

TEST(FileWriter, AFailureThatShowsOnlyAtCloseCarriesItsCause)
{
    // Each write to /dev/full fails with ENOSPC. A single byte stays in the writer's buffer, so
    // Write passes and the failure comes when Close sends the byte on.
    FileWriter full("/dev/full");
    full.Write("x");
    EXPECT_FILE_ERROR(full.Close(), EFCreateError, "/dev/full", std::errc::no_space_on_device);
}

// Files of this process end at a size while it lives; a write past it fails with EFBIG
// in place of the signal that would end the process.
class FileSizeLimit {
public:
    // The order matters to the caller: files larger than the limit must be written before this
    // object is made.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit lowered = before_;
        // Lowers the soft limit only. With the hard limit untouched, the destructor can raise the
        // soft one again without special rights.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
        // By default SIGXFSZ ends the process; when it is ignored, the write returns with EFBIG.
        // The former handler is kept for the destructor.
        signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    // Puts back both the handler and the limit, as they hold for the whole process and would
    // otherwise reach the tests that run later.
    ~FileSizeLimit()
    {
        std::signal(SIGXFSZ, signalBefore_);
        setrlimit(RLIMIT_FSIZE, &before_);
    }
    // A copy would restore the old limit when it died, while the original was still meant to hold.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signalBefore_)(int) = SIG_DFL;
};

// Leaves another cause in errno on the way out of a failed write, as a failed close of
// some other file would.
struct OtherCauseOnTheWayOut {
    // Runs while the exception is on its way out, so a cause read from errno after that would be
    // EBADF.
    ~OtherCauseOnTheWayOut() { errno = EBADF; }
};

TEST(ReplaceFileWhole, TheCauseOfAFailedWriteOutlivesWhatRunsOnTheWayOut)
{
    TempFolder folder;
    const std::string target = folder.Write("out.se", "old");
    // Made after the old file is written, and alive to the end of the test. It bounds writes only,
    // so the reads below are not affected.
    const FileSizeLimit limit(64 * 1024);
    const auto write = [](FileWriter& temporary) {
        // Declared before the write so that its destructor runs when Write throws.
        const OtherCauseOnTheWayOut other;
        // Two MiB is 2097152 bytes, far beyond the limit of 65536, so the write fails however it
        // is buffered.
        temporary.Write(std::string(std::size_t{2} << 20, 'x'));
    };
    // EFBIG, not the EBADF set on the way out: the cause has to be saved when the write fails.
    EXPECT_FILE_ERROR(ReplaceFileWhole(target, write), EFCreateError, target, std::errc::file_too_large);
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(EntriesIn(folder.Root()), 1u);
}
#endif

TEST(FolderOf, EndsAtTheLastSeparatorOfAnyKind)
{
    struct Case {
        const char* name;
        std::string path;
        std::string folder;
    };
    // The folder part keeps its separator, so a file name can be added to it directly. A drive's
    // colon ends a folder part too, and a bare name has an empty one.
    const Case cases[] = {
        {"the system's separator", std::string("data") + kPathSeparator + "postings.csv",
         std::string("data") + kPathSeparator},
        {"the slash of Qt's dialogs", "C:/Regnskab/2021/postings.csv", "C:/Regnskab/2021/"},
        {"a drive without a folder", "C:postings.csv", "C:"},
        {"a bare name", "postings.csv", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FolderOf(c.path), c.folder);
    }
}

TEST(CanCreateFileBeside, TellsWhetherTheFolderTakesANewFileAndLeavesNothingBehind)
{
    const TempFolder folder;
    const std::string existing = folder.Write("postings.se", "earlier");
    // An existing file does not make the answer false, since the question is whether its folder
    // takes a new one.
    EXPECT_TRUE(CanCreateFileBeside(existing));
    EXPECT_TRUE(CanCreateFileBeside(folder / "new.se"));
    EXPECT_FALSE(CanCreateFileBeside(folder / "no such folder/postings.se"));
    // Only postings.se is left, so whatever was created to find out is gone again.
    EXPECT_EQ(EntriesIn(folder.Root()), 1u);
    EXPECT_EQ(ReadFileBytes(existing), "earlier");
}

TEST(FileRemoval, DeletesAFileOnItsOwnThreadAndLeavesAFolderAlone)
{
    const TempFolder folder;
    const std::string file = folder.Write("postings.se", std::string(100000, 'x'));
    std::filesystem::create_directory(folder.Root() / "folder.se");
    {
        FileRemoval removal(file);
        // A folder under the given name must stay, even an empty one that could be deleted.
        const FileRemoval folderKept((folder / "folder.se"));
        // Nothing exists under this name, and that must not raise an error.
        const FileRemoval missing((folder / "missing.se"));
        removal.Wait();
        // Checked while removal is still alive, so it is Wait that promises the file is gone and
        // not the destructor.
        EXPECT_FALSE(std::filesystem::exists(file)) << "gone once Wait returns";
    }
    // Looked at after the block has ended all three removals, as folderKept and missing were not
    // waited for inside it.
    EXPECT_TRUE(std::filesystem::is_directory(folder.Root() / "folder.se"));
    // The entry left is folder.se: the file was deleted and nothing was made for the missing name.
    EXPECT_EQ(EntriesIn(folder.Root()), 1u);
}
