// The Windows side of os::System against the real system: the registry under a key of the
// test's own, the program file, files and folders named with Danish letters, and child
// processes started, listed, counted and terminated.
#include "platform/os/os.h"
#include "platform/os/windows_api.h"

#include "support/temp_folder.h"
#include "text/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace {

// All 64 bits set is the answer for a program file without a version resource, so it can be told
// from a real version.
constexpr std::uint64_t kNoVersion = ~std::uint64_t{0};

// Turns a wide path into the text that os::System takes. A path the code page cannot hold has no
// value, and value() then fails the test instead of letting it go on with a wrong name.
std::string Engine(const std::filesystem::path& path)
{
    return os::EngineText(path.wstring()).value();
}

// Polls until done says so or ten seconds have passed.
bool Eventually(const std::function<bool()>& done)
{
    // steady_clock is not moved by changes to the system time, so the limit holds. The condition
    // is asked before the clock, so one that is already true returns without a pause.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A key of this test's own under HKEY_CURRENT_USER, removed with all it holds.
class UserRegistry : public testing::Test {
protected:
    // The random number keeps two runs at the same time from sharing a key. RegCreateKeyExW makes
    // the missing keys along the path as well, so one call is enough.
    UserRegistry()
    {
        std::random_device random;
        parent_ = L"Software\\Tallox tests " + std::to_wstring(random());
        key_ = parent_ + L"\\Orbec:Skovrand\\ProgramInfo";
        RegCreateKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle_, nullptr);
    }
    // The handle is closed before the tree goes. Deleting from parent_ rather than key_ also takes
    // the keys in between.
    ~UserRegistry() override
    {
        RegCloseKey(handle_);
        RegDeleteTreeW(HKEY_CURRENT_USER, parent_.c_str());
    }

    // ASSERT_EQ can only be used in a function that returns void, and it leaves this helper alone,
    // not the test that called it.
    void Set(const wchar_t* name, DWORD type, const void* data, std::size_t bytes)
    {
        ASSERT_EQ(RegSetValueExW(handle_, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(bytes)),
                  ERROR_SUCCESS);
    }
    void SetString(const wchar_t* name, const std::wstring& value)
    {
        // The size is in bytes and counts the closing zero: the four characters of C:\x are stored
        // as (4 + 1) * 2 = 10 bytes.
        Set(name, REG_SZ, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
    }
    // The key as the program names it: engine text, with a trailing backslash.
    std::string KeyPath() const { return Engine(key_) + "\\"; }

    std::wstring parent_;
    std::wstring key_;
    HKEY handle_ = nullptr;
};

TEST_F(UserRegistry, ReadsAStringValueAsEngineText)
{
    // Expected is optional to keep two outcomes apart: an empty stored string gives an empty
    // string, while text that cannot be converted gives nothing, not a path with a replacement
    // character in it.
    struct Case {
        const char* name;
        std::wstring stored;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a folder with its trailing separator", L"C:\\Skovrand\\", "C:\\Skovrand\\"},
        {"Danish letters take their Windows-1252 bytes", L"C:\\S\u00F8ren \u00C6\u00C5", "C:\\S\xF8ren \xC6\xC5"},
        {"an empty value", L"", ""},
        {"a character the code page lacks gives nothing", L"C:\\\u221E", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes over the same value, so no clearing is needed between them.
        SetString(L"installedIn", c.stored);
        EXPECT_EQ(os::Sys().ReadUserRegistryString(KeyPath(), "installedIn"), c.expected);
    }
}

TEST_F(UserRegistry, AnExpandableStringIsReadAsStored)
{
    // The variable must come back by name. Had it been expanded, the result would hold the user's
    // own folder instead.
    const std::wstring value = L"%USERPROFILE%\\Skovrand";
    Set(L"installedIn", REG_EXPAND_SZ, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(os::Sys().ReadUserRegistryString(KeyPath(), "installedIn"), "%USERPROFILE%\\Skovrand");
}

TEST_F(UserRegistry, MissingKeyMissingValueAndOtherTypesGiveNothing)
{
    const DWORD number = 4;
    Set(L"number", REG_DWORD, &number, sizeof number);
    Set(L"bytes", REG_BINARY, "C:\\", 3);
    EXPECT_EQ(os::Sys().ReadUserRegistryString(KeyPath(), "installedIn"), std::nullopt);
    EXPECT_EQ(os::Sys().ReadUserRegistryString(KeyPath(), "number"), std::nullopt);
    EXPECT_EQ(os::Sys().ReadUserRegistryString(KeyPath(), "bytes"), std::nullopt);
    // Here the key itself is missing, while in the first check the key exists and only the value
    // does not.
    EXPECT_EQ(os::Sys().ReadUserRegistryString(KeyPath() + "Missing\\", "installedIn"), std::nullopt);
}

TEST_F(UserRegistry, ValueNamesMatchWithoutRegardToCase)
{
    // Registry value names ignore letter case on Windows, so a reader that compares names itself
    // has to do so too.
    SetString(L"installedIn", L"C:\\x");
    EXPECT_EQ(os::Sys().ReadUserRegistryString(KeyPath(), "INSTALLEDIN"), "C:\\x");
}

TEST(ProgramFileVersion, IsTheVersionResourceOfTheProgramFile)
{
    const std::uint64_t version = os::Sys().ProgramFileVersion();
    // Checked first because the parts below would be meaningless without a version: the upper half
    // would read 0xFFFFFFFF.
    ASSERT_NE(version, kNoVersion);
    EXPECT_EQ(version >> 32, 0x00010000u) << "major 1, minor 0";
    EXPECT_EQ((version >> 16) & 0xFFFF, 0u);
}

TEST(ProgramFolder, HoldsTheProgramsBesideThisOneAndHasNoTrailingSeparator)
{
    const std::string folder = os::Sys().ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
    EXPECT_TRUE(os::Sys().FolderExists(folder));
    // Shows that the answer is the folder of the running program and not the working directory.
    // The ChildProcesses fixture copies its sleeper from this same place.
    EXPECT_TRUE(os::Sys().FileExists(folder + kPathSeparator + "sleeper_for_tests.exe"));
}

TEST(DocumentsFolder, IsAFolderWithoutTrailingSeparator)
{
    const std::string documents = os::Sys().DocumentsFolder();
    ASSERT_FALSE(documents.empty());
    EXPECT_NE(documents.back(), '\\');
    // The path must use backslashes throughout, whatever form the system gave it in.
    EXPECT_EQ(documents.find('/'), std::string::npos);
    EXPECT_TRUE(os::Sys().FolderExists(documents));
}

TEST(TickCount, AdvancesAtLeastBySleep)
{
    const std::uint32_t start = os::Sys().TickCount();
    os::Sys().Sleep(100);
    // Unsigned subtraction gives the right distance even if the counter passes its top and starts
    // from 0 in between.
    const std::uint32_t elapsed = os::Sys().TickCount() - start;
    EXPECT_GE(elapsed, 100u - 2 * 16u);  // the tick count moves in steps of the system timer, up to 16 ms
    // The accepted range runs from 100 - 32 = 68 up to 5000. A sleep counted in seconds would take
    // 100000 and fail.
    EXPECT_LT(elapsed, 5000u);
}

// Files and folders named with Danish letters: engine text in, the right wide name on disk.
class DanishNames : public testing::Test {
protected:
    // temp_ is declared further down, but members are built before the constructor's body runs, so
    // its folder exists by now.
    DanishNames() { std::filesystem::create_directory(temp_.Root() / L"B\u00F8ger \u00C6\u00D8\u00C5"); }

    // The same file as File(), spelt in wide characters and used only with std::filesystem. This
    // checks the name on disk without going through the conversion under test.
    std::filesystem::path WideFile() const
    {
        return temp_.Root() / L"B\u00F8ger \u00C6\u00D8\u00C5" / L"Regnskab \u00E6\u00F8\u00E5.csv";
    }
    std::string Folder() const { return Engine(temp_.Root()) + "\\B\xF8ger \xC6\xD8\xC5"; }
    std::string File() const { return Folder() + "\\Regnskab \xE6\xF8\xE5.csv"; }

    TempFolder temp_;
};

TEST_F(DanishNames, WrittenReadAndDeletedUnderTheirWideNames)
{
    // The literal is cut before b because that letter is a hexadecimal digit and would be read as
    // part of \xF8.
    WriteWholeFile(File(), "Konto;Bel\xF8"
                           "b\r\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(WideFile()));
    EXPECT_TRUE(FileExists(File()));
    EXPECT_TRUE(os::Sys().FileExists(File()));
    // The line end must come back as CR LF, so neither writing nor reading may translate it.
    EXPECT_EQ(ReadWholeFile(File()), "Konto;Bel\xF8"
                                     "b\r\n");
    EXPECT_TRUE(os::Sys().DeleteFile(File()));
    EXPECT_FALSE(std::filesystem::exists(WideFile()));
    // The file is gone by now, and deleting what is missing reports false.
    EXPECT_FALSE(os::Sys().DeleteFile(File()));
}

TEST_F(DanishNames, FoldersAreNoFilesAndAreNotDeleted)
{
    EXPECT_TRUE(os::Sys().FolderExists(Folder()));
    EXPECT_FALSE(os::Sys().FileExists(Folder()));
    // The folder is empty here, so its having content cannot be what keeps it from being deleted.
    EXPECT_FALSE(os::Sys().DeleteFile(Folder()));
    EXPECT_TRUE(std::filesystem::is_directory(WideFile().parent_path()));
}

TEST_F(DanishNames, PathsNameFilesAndFoldersAlike)
{
    WriteWholeFile(File(), "x");
    EXPECT_TRUE(os::Sys().PathExists(File()));
    EXPECT_TRUE(os::Sys().PathExists(Folder()));
    EXPECT_FALSE(os::Sys().PathExists(Folder() + "\\missing.csv"));
}

TEST_F(DanishNames, OneFileHoweverSpelt)
{
    WriteWholeFile(File(), "x");
    WriteWholeFile(Folder() + "\\other.csv", "x");
    // Windows file names ignore letter case, and that holds for the Danish letters too: \xC6 in
    // the second path matches \xE6 in the first. The path through ".." leaves the folder and
    // enters it again by name.
    const struct {
        const char* name;
        std::string second;
        bool same;
    } cases[] = {
        {"the same text", File(), true},
        {"other letter case", Folder() + "\\REGNSKAB \xC6\xD8\xC5.CSV", true},
        {"through . and ..", Folder() + "\\.\\..\\B\xF8ger \xC6\xD8\xC5\\Regnskab \xE6\xF8\xE5.csv", true},
        {"forward slashes", Engine(temp_.Root()) + "/B\xF8ger \xC6\xD8\xC5/Regnskab \xE6\xF8\xE5.csv", true},
        {"another file", Folder() + "\\other.csv", false},
        {"a missing file", Folder() + "\\missing.csv", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::Sys().SameFile(File(), c.second), c.same);
    }
    // Equal texts are not enough: without a file behind them the answer is false.
    EXPECT_FALSE(os::Sys().SameFile(Folder() + "\\missing.csv", Folder() + "\\missing.csv"));
}

TEST_F(DanishNames, AFileReplacedWholeTakesTheNewContentAndLeavesNoTemporaryFile)
{
    WriteWholeFile(File(), "old");
    // The callback writes to a temporary file and not to the target, so the old content is not
    // touched while the new is being written.
    ReplaceFileWhole(File(), [](FileWriter& temporary) { temporary.Write("new content"); });
    EXPECT_EQ(ReadWholeFile(File()), "new content");
    const auto entries = std::distance(std::filesystem::directory_iterator(WideFile().parent_path()), {});
    // The single entry is the file itself. A temporary file left behind would make it 2.
    EXPECT_EQ(entries, 1);
}

TEST_F(DanishNames, ANewFileIsNeverOneThatExists)
{
    WriteWholeFile(File(), "kept");
    // Creation::New has to fail on an existing file before it is emptied, which is why the old
    // content is read back afterwards.
    EXPECT_ANY_THROW(FileWriter(File(), FileWriter::Creation::New));
    EXPECT_EQ(ReadWholeFile(File()), "kept");
}

// Sleepers copied under a name with Danish letters, started through the shell; each test
// ends and releases what it started.
class ChildProcesses : public testing::Test {
protected:
    // Copying gives the sleeper a name of its own, so counts taken by image name are not disturbed
    // by other programs.
    ChildProcesses()
    {
        const std::string sleeper = os::Sys().ProgramFolder() + kPathSeparator + "sleeper_for_tests.exe";
        std::filesystem::copy_file(SystemPath(sleeper), SystemPath(Path()));
    }
    ~ChildProcesses() override
    {
        // The variable belongs to this process and would be inherited by the children of later
        // tests, so it is removed even where it was never set.
        SetEnvironmentVariableW(L"TALLOX_SLEEPER_EXIT", nullptr);
        for (const os::StartedProgram& program : started_) {
            // No exit code means the program still runs. It is ended and waited for before the
            // release, because Windows will not delete the file of a running program and temp_
            // removes its folder right after this body.
            if (!os::Sys().ProgramExitCode(program)) {
                os::Sys().TerminateProcess({program.Id, ImageName(), Path()});
                Eventually([&] { return os::Sys().ProgramExitCode(program).has_value(); });
            }
            os::Sys().ReleaseProgram(program);
        }
    }

    static std::string ImageName() { return "Sovende \xE6\xF8\xE5.exe"; }
    std::string Path() const { return Engine(temp_.Root()) + kPathSeparator + ImageName(); }

    os::StartedProgram Start()
    {
        const auto program = os::Sys().StartProgram(Path());
        // EXPECT and not ASSERT, as this function returns a value. On failure an empty entry is
        // stored instead, so back() still has something to return.
        EXPECT_TRUE(program.has_value());
        started_.push_back(program.value_or(os::StartedProgram{}));
        return started_.back();
    }

    // Also drops the entry, so the destructor does not end or release the same program a second
    // time.
    void Release(const os::StartedProgram& program)
    {
        os::Sys().ReleaseProgram(program);
        std::erase_if(started_, [&](const os::StartedProgram& p) { return p.Id == program.Id; });
    }

    static std::vector<os::ProcessInfo> Listed(const std::string& imageName)
    {
        std::vector<os::ProcessInfo> listed;
        // The list is a temporary that lives as long as the loop, so its entries may be moved out
        // instead of copied.
        for (os::ProcessInfo& process : os::Sys().ListProcesses())
            if (process.ImageName == imageName)
                listed.push_back(std::move(process));
        return listed;
    }

    TempFolder temp_;
    std::vector<os::StartedProgram> started_;
};

TEST_F(ChildProcesses, StartedOnesAreListedByNameAndPathAndTerminatedWithExitCodeZero)
{
    const os::StartedProgram first = Start();
    const os::StartedProgram second = Start();
    EXPECT_EQ(os::Sys().ProgramExitCode(first), std::nullopt) << "it runs";

    const auto listed = Listed(ImageName());
    ASSERT_EQ(listed.size(), 2u);
    // The list has no promised order, so each entry may be either of the two programs.
    for (const os::ProcessInfo& process : listed) {
        EXPECT_EQ(process.ImagePath, Path());
        EXPECT_TRUE(process.Id == first.Id || process.Id == second.Id);
    }
    for (const os::ProcessInfo& process : listed)
        EXPECT_TRUE(os::Sys().TerminateProcess(process));

    // TerminateProcess only asks for the end, which may come a little later, so both codes are
    // waited for before they are compared.
    EXPECT_TRUE(Eventually([&] { return os::Sys().ProgramExitCode(first) && os::Sys().ProgramExitCode(second); }));
    EXPECT_EQ(os::Sys().ProgramExitCode(first), 0);
    EXPECT_EQ(os::Sys().ProgramExitCode(second), 0);
    // Both programs are still unreleased here, yet ended ones must no longer be listed.
    EXPECT_TRUE(Listed(ImageName()).empty());
    EXPECT_FALSE(os::Sys().TerminateProcess(listed.front())) << "it has ended";
}

TEST_F(ChildProcesses, NeverThisProcessItself)
{
    const auto self = static_cast<std::int64_t>(GetCurrentProcessId());
    const auto all = os::Sys().ListProcesses();
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [&](const os::ProcessInfo& p) { return p.Id == self; }));
    // Without a path, only the id and the name are left to go by, and the call must still refuse
    // to end the test itself.
    EXPECT_FALSE(os::Sys().TerminateProcess({self, "os_windows_test.exe", ""}));
}

TEST_F(ChildProcesses, AProcessNoLongerTheListedOneIsLeftAlone)
{
    const os::StartedProgram program = Start();
    const auto listed = Listed(ImageName());
    ASSERT_EQ(listed.size(), 1u);
    // The real entry is changed in one field at a time. First the path is wrong while id and name
    // fit, as when an id has passed to another program.
    os::ProcessInfo other = listed.front();
    other.ImagePath = Engine(temp_.Root()) + "\\other.exe";
    EXPECT_FALSE(os::Sys().TerminateProcess(other));
    // With the path empty the name decides, so a wrong name must be enough to refuse.
    other.ImagePath.clear();
    other.ImageName = "other.exe";
    EXPECT_FALSE(os::Sys().TerminateProcess(other));
    EXPECT_EQ(os::Sys().ProgramExitCode(program), std::nullopt) << "still running";

    // Same id and right name with no path: the least that must still be accepted.
    os::ProcessInfo byName = listed.front();
    byName.ImagePath.clear();
    EXPECT_TRUE(os::Sys().TerminateProcess(byName)) << "the name alone, when the path was not told";
}

TEST_F(ChildProcesses, TheExitCodeIsTheProgramsOwnAsOftenAsAskedUntilReleased)
{
    // Has to come before Start, because a child gets its copy of the environment when it is
    // created.
    SetEnvironmentVariableW(L"TALLOX_SLEEPER_EXIT", L"7");  // the child inherits the environment
    const os::StartedProgram program = Start();
    EXPECT_TRUE(Eventually([&] { return os::Sys().ProgramExitCode(program).has_value(); }));
    EXPECT_EQ(os::Sys().ProgramExitCode(program), 7);
    // Asked again to show that reading the code does not use it up; only the release does.
    EXPECT_EQ(os::Sys().ProgramExitCode(program), 7);
    // Goes through the fixture's helper, so the program is also taken off the list that the
    // destructor works through.
    Release(program);
    EXPECT_EQ(os::Sys().ProgramExitCode(program), std::nullopt);
    EXPECT_EQ(os::Sys().ProgramExitCode({12345678}), std::nullopt) << "not started here";
}

TEST_F(ChildProcesses, WhatIsNoProgramDoesNotStart)
{
    const std::string folder = Engine(temp_.Root());
    // The name ends in .exe but the content is plain text, so starting it fails on what the file
    // holds and not on its name.
    WriteWholeFile(folder + "\\broken.exe", "this is no program");
    EXPECT_EQ(os::Sys().StartProgram(folder + "\\missing.exe"), std::nullopt);
    EXPECT_EQ(os::Sys().StartProgram(folder), std::nullopt) << "a folder";
    EXPECT_EQ(os::Sys().StartProgram(folder + "\\broken.exe"), std::nullopt);
}

TEST(OpenUrl, RefusesAnAddressThatLooksLikeAnOption)
{
    // A leading dash is refused although a full address follows it, and an empty address is
    // refused as well.
    EXPECT_FALSE(os::Sys().OpenUrl("-https://example.com"));
    EXPECT_FALSE(os::Sys().OpenUrl(""));
}

// As with no browser for https: the shell finds nothing to open the address with.
TEST(OpenUrl, FalseWhenNothingHandlesTheScheme)
{
    // A random number in the scheme makes it as good as certain that no program is registered for
    // it.
    std::random_device random;
    EXPECT_FALSE(
        os::Sys().OpenUrl("tallox-nothing-" + std::to_string(random()) + "://portal.example/External#!/login"));
}

// The shell's "open" runs the program the user's classes name for the address's scheme: here
// a scheme of the test's own, handled by a sleeper, in place of a browser.
TEST_F(ChildProcesses, OpenUrlRunsTheProgramRegisteredForTheScheme)
{
    std::random_device random;
    // A scheme of its own for each run, so neither a real registration nor another run is
    // overwritten.
    const std::wstring scheme = L"tallox-test-" + std::to_wstring(random());
    // Written through HKEY_CLASSES_ROOT, which keeps a user's classes under HKEY_CURRENT_USER.
    const std::wstring& key = scheme;
    // The path is quoted because the sleeper's name contains a space and would otherwise be split
    // there. The shell puts the address in place of %1.
    const std::wstring command = L"\"" + SystemPath(Path()).wstring() + L"\" \"%1\"";
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, (key + L"\\shell\\open\\command").c_str(), 0, nullptr, 0, KEY_WRITE,
                              nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    // A null name sets the key's default value, which is where the shell looks for the command.
    RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    // The presence of a value with this name marks the key as a URL scheme. Its text is empty, so
    // the size covers just the closing zero.
    RegSetValueExW(handle, L"URL Protocol", 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t));
    RegCloseKey(handle);

    // Both outcomes are kept and checked only after the sleeper is ended and the key removed, so
    // the cleanup is done before any failure is reported.
    const bool opened = os::Sys().OpenUrl(Engine(scheme) + "://portal.example/External#!/login");
    const bool handled = Eventually([&] { return Listed(ImageName()).size() == 1; });
    // The shell started this one, so it is not in started_ and the destructor would not end it.
    for (const os::ProcessInfo& process : Listed(ImageName()))
        os::Sys().TerminateProcess(process);
    // Waits for the real end, since the copied file cannot be deleted with its folder while it
    // still runs.
    Eventually([&] { return Listed(ImageName()).empty(); });
    RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    EXPECT_TRUE(opened);
    EXPECT_TRUE(handled) << "the sleeper was not started for the address";
}

}  // namespace
