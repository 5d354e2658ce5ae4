#include "platform/os/os.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <vector>

namespace {

// After "Software" the next two parts name a folder and a .conf file in it, and the rest names the
// section, here [ProgramInfo]. The trailing backslash adds no empty part to the section.
constexpr const char* kProgramInfoKey = "Software\\Orbec Informatik\\Orbec:Skovrand\\ProgramInfo\\";

class UserRegistry : public testing::Test {
protected:
    // Made anew for each test, so a test starts with no settings file until it writes one.
    PrivateUserSettings settings_;

    // The defaults are the key and value that most tests here ask for; a test passes its own only
    // when the key's form is the point.
    std::optional<std::string> Read(std::string_view key = kProgramInfoKey, std::string_view value = "installedIn")
    {
        return os::Sys().ReadUserRegistryString(key, value);
    }
};

TEST_F(UserRegistry, ReadsTheKeyFromTheSettingsFileOfItsProduct)
{
    WriteFile(SkovrandSettings(settings_.Folder()), "[ProgramInfo]\ninstalledIn=/opt/skovrand/\n");
    EXPECT_EQ(Read(), "/opt/skovrand/");
}

TEST_F(UserRegistry, MissingFileOrValueGivesNothing)
{
    // First the file is missing, then it is there with the right section but another value; both
    // must give nothing, not an empty string.
    EXPECT_EQ(Read(), std::nullopt);
    WriteFile(SkovrandSettings(settings_.Folder()), "[ProgramInfo]\nversion=4\n");
    EXPECT_EQ(Read(), std::nullopt);
}

TEST_F(UserRegistry, DeeperKeyPartsNameTheSectionJoinedBySlashes)
{
    // The key parts ProgramInfo and Client become one section name, ProgramInfo/Client. The key is
    // given without a trailing backslash this time.
    WriteFile(SkovrandSettings(settings_.Folder()), "[ProgramInfo/Client]\npath=/c\n");
    EXPECT_EQ(Read("Software\\Orbec Informatik\\Orbec:Skovrand\\ProgramInfo\\Client", "path"), "/c");
}

TEST_F(UserRegistry, KeysOutsideSoftwareAreNotKept)
{
    // The value exists under the very names the key spells, so nothing but the first part,
    // "Hardware", can be the reason for finding none.
    WriteFile(settings_.Folder() / "Orbec Informatik" / "Orbec:Skovrand.conf", "[ProgramInfo]\ninstalledIn=/x\n");
    EXPECT_EQ(Read("Hardware\\Orbec Informatik\\Orbec:Skovrand\\ProgramInfo\\"), std::nullopt);
    // This key stops before the part that names the file, so there is nothing to open.
    EXPECT_EQ(Read("Software\\Orbec Informatik"), std::nullopt);
}

TEST_F(UserRegistry, Utf8ValueBecomesWindows1252)
{
    // The two bytes C3 B8 on disk are one letter, which Windows-1252 writes as the single byte F8.
    WriteFile(SkovrandSettings(settings_.Folder()), "[ProgramInfo]\ninstalledIn=/home/s\xC3\xB8ren\n");
    EXPECT_EQ(Read(), "/home/s\xF8ren");
}

TEST_F(UserRegistry, WithoutXdgConfigHomeTheHomeConfigFolderServes)
{
    // Without a value the variable is unset, not empty, so the lookup has to fall back on HOME and
    // its .config folder.
    ScopedEnvironment noXdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnvironment home("HOME", settings_.Folder().string());
    WriteFile(SkovrandSettings(settings_.Folder() / ".config"), "[ProgramInfo]\ninstalledIn=/from/home\n");
    EXPECT_EQ(Read(), "/from/home");
}

TEST(ProgramFileVersion, IsTheBuildsVersionOneZero)
{
    const std::uint64_t version = os::Sys().ProgramFileVersion();
    // The number holds four parts of 16 bits, highest first: 0x00010000 in the upper half is major
    // 1 and minor 0. The lowest part is not checked, so it may differ between builds.
    EXPECT_EQ(version >> 32, 0x00010000u) << "major 1, minor 0";
    EXPECT_EQ((version >> 16) & 0xFFFF, 0u);
}

TEST(ProgramFolder, IsTheRunningProgramsFolderWithoutTrailingSeparator)
{
    // /proc/self/exe is a link to the running program, and canonical follows it to the real file.
    const auto expected = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ(os::Sys().ProgramFolder(), expected);
}

TEST(FileExists, TellsFilesFromFoldersAndMissingPaths)
{
    TempFolder folder;
    WriteFile(folder.Root() / "present.txt", "x");
    // Written under its UTF-8 name and asked for below with the byte F8, so the test passes only
    // if the path is converted on the way.
    WriteFile(folder.Root() / "b\xC3\xB8ger.csv", "x");
    const std::string base = folder.Root().string();
    EXPECT_TRUE(os::Sys().FileExists(base + "/present.txt"));
    EXPECT_TRUE(os::Sys().FileExists(base + "/b\xF8ger.csv")) << "engine text path, UTF-8 on disk";
    EXPECT_FALSE(os::Sys().FileExists(base + "/missing.txt"));
    EXPECT_FALSE(os::Sys().FileExists(base));
    EXPECT_TRUE(os::Sys().FileExists(base + "//present.txt")) << "a doubled separator is used as it is";
}

TEST(FolderExists, TellsFoldersFromFilesAndMissingPaths)
{
    TempFolder folder;
    WriteFile(folder.Root() / "file.txt", "x");
    // The folder is made with UTF-8 bytes and asked for in Windows-1252, as with files.
    std::filesystem::create_directory(folder.Root() / "b\xC3\xB8ger");
    const std::string base = folder.Root().string();
    EXPECT_TRUE(os::Sys().FolderExists(base));
    EXPECT_TRUE(os::Sys().FolderExists(base + "/b\xF8ger")) << "engine text path, UTF-8 on disk";
    EXPECT_FALSE(os::Sys().FolderExists(base + "/file.txt"));
    EXPECT_FALSE(os::Sys().FolderExists(base + "/missing"));
}

TEST(PathExists, TellsAnythingNamedFromMissingPaths)
{
    TempFolder folder;
    WriteFile(folder.Root() / "b\xC3\xB8ger.csv", "x");
    std::filesystem::create_directory(folder.Root() / "mappe");
    // The link itself exists but its target does not. The expected false means that links are
    // followed: a check of the link alone, as lstat does, would say true.
    std::filesystem::create_symlink(folder.Root() / "missing.csv", folder.Root() / "dangling.csv");
    const std::string base = folder.Root().string();
    const struct {
        const char* name;
        std::string path;
        bool exists;
    } cases[] = {
        {"a file named in engine text", base + "/b\xF8ger.csv", true},
        {"a folder", base + "/mappe", true},
        {"a device", "/dev/null", true},
        {"a missing file", base + "/missing.csv", false},
        {"a link to a missing file", base + "/dangling.csv", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::Sys().PathExists(c.path), c.exists);
    }
}

TEST(SameFile, OneFileHoweverSpelt)
{
    TempFolder folder;
    WriteFile(folder.Root() / "b\xC3\xB8ger.csv", "x");
    // On a file system that minds letter case this is a second file beside the first, so SameFile
    // must not fold case.
    WriteFile(folder.Root() / "B\xC3\x98GER.csv", "x");
    WriteFile(folder.Root() / "other.csv", "x");
    // The folder has to exist, because Linux resolves "sub/.." by really going through sub.
    std::filesystem::create_directory(folder.Root() / "sub");
    std::filesystem::create_symlink(folder.Root() / "b\xC3\xB8ger.csv", folder.Root() / "link.csv");
    const std::string base = folder.Root().string();
    const std::string file = base + "/b\xF8ger.csv";
    const struct {
        const char* name;
        std::string second;
        bool same;
    } cases[] = {
        {"the same text", file, true},
        {"through . and ..", base + "/sub/.././b\xF8ger.csv", true},
        {"a doubled separator", base + "//b\xF8ger.csv", true},
        {"a link to it", base + "/link.csv", true},
        {"other letter case names another file here", base + "/B\xD8GER.csv", false},
        {"another file", base + "/other.csv", false},
        {"a missing file", base + "/missing.csv", false},
    };
    // The first path stays the same throughout and only the second is respelt, so each case tests
    // one way of spelling.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::Sys().SameFile(file, c.second), c.same);
    }
    EXPECT_FALSE(os::Sys().SameFile(base + "/missing.csv", base + "/missing.csv")) << "nothing is no file";
}

TEST(TickCount, AdvancesAtLeastBySleep)
{
    const std::uint32_t before = os::Sys().TickCount();
    os::Sys().Sleep(20);
    // The unsigned difference stays right when the counter wraps: from 0xFFFFFFF0 to 0x00000010 it
    // gives 0x20, that is 32.
    EXPECT_GE(static_cast<std::uint32_t>(os::Sys().TickCount() - before), 20u);
}

struct DocumentsCase {
    const char* name;
    std::optional<std::string> userDirs;  // the content of user-dirs.dirs; nothing: no file
    std::string expected;                 // "~" stands for the home folder
};

TEST(DocumentsFolder, IsWhatUserDirsSaysElseHomeDocuments)
{
    const std::vector<DocumentsCase> cases = {
        {"no user-dirs.dirs", std::nullopt, "~/Documents"},
        {"under $HOME", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenter\"\n", "~/Dokumenter"},
        {"absolute", "XDG_DOCUMENTS_DIR=\"/srv/papirer\"\n", "/srv/papirer"},
        {"blanks around the sign, escaped quote and backslash",
         "  XDG_DOCUMENTS_DIR = \"$HOME/Mine \\\"papirer\\\" \\\\ her\"\n", "~/Mine \"papirer\" \\ her"},
        {"trailing separators dropped", "XDG_DOCUMENTS_DIR=\"$HOME/Docs//\"\n", "~/Docs"},
        {"$HOME/ itself is the home folder", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "~"},
        {"comments, other folders and unquoted values ignored",
         "# XDG_DOCUMENTS_DIR=\"/no\"\nXDG_DOWNLOAD_DIR=\"$HOME/Hent\"\nXDG_DOCUMENTS_DIR=$HOME/plain\n",
         "~/Documents"},
        {"relative value ignored", "XDG_DOCUMENTS_DIR=\"Documents/x\"\n", "~/Documents"},
        {"$HOMEX is not $HOME", "XDG_DOCUMENTS_DIR=\"$HOMEX/a\"\n", "~/Documents"},
        {"a longer name is another setting", "XDG_DOCUMENTS_DIRS=\"/no\"\n", "~/Documents"},
        {"last setting wins, CR LF line ends", "XDG_DOCUMENTS_DIR=\"/first\"\r\nXDG_DOCUMENTS_DIR=\"/second\"\r\n",
         "/second"},
        {"UTF-8 path becomes engine text", "XDG_DOCUMENTS_DIR=\"$HOME/B\xC3\xB8ger \xE2\x82\xAC\"\n",
         "~/B\xF8ger \x80"},
        {"a character Windows-1252 lacks gives nothing", "XDG_DOCUMENTS_DIR=\"/srv/\xCE\xA9\"\n", ""},
    };
    for (const DocumentsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new home for each case, so no user-dirs.dirs from an earlier case can answer for one
        // that has none.
        TempFolder home;
        ScopedEnvironment homeVariable("HOME", home.Root().string());
        ScopedEnvironment config("XDG_CONFIG_HOME", (home.Root() / "settings").string());
        if (c.userDirs) {
            WriteFile(home.Root() / "settings" / "user-dirs.dirs", *c.userDirs);
        }
        // With /tmp/h as home, "~/Docs" becomes /tmp/h/Docs and "~" alone becomes /tmp/h. An
        // expected value without the sign, the empty one included, is compared as it stands.
        const std::string expected =
            c.expected.starts_with('~') ? home.Root().string() + c.expected.substr(1) : c.expected;
        EXPECT_EQ(os::Sys().DocumentsFolder(), expected);
        // The default is only named: asking for the folder must not make it.
        EXPECT_FALSE(std::filesystem::exists(home.Root() / "Documents")) << "nothing is created";
    }
}

TEST(DocumentsFolder, WithoutHomeOnlyAnAbsoluteSettingServes)
{
    TempFolder config;
    ScopedEnvironment noHome("HOME", std::nullopt);
    ScopedEnvironment xdg("XDG_CONFIG_HOME", config.Root().string());
    // With neither a home nor a setting there is nothing to build a path from, so the answer is
    // empty.
    EXPECT_EQ(os::Sys().DocumentsFolder(), "");
    WriteFile(config.Root() / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    // The setting is there now but leans on $HOME, which is unset. Replacing it with nothing would
    // give "/Documents", a folder at the root.
    EXPECT_EQ(os::Sys().DocumentsFolder(), "");
    WriteFile(config.Root() / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/papirer\"\n");
    EXPECT_EQ(os::Sys().DocumentsFolder(), "/srv/papirer");
}

TEST(DocumentsFolder, ARelativeXdgConfigHomeGivesWayToHomeConfig)
{
    TempFolder home;
    ScopedEnvironment homeVariable("HOME", home.Root().string());
    // A relative value would depend on the working directory, so it counts as not set and .config
    // under the home folder is read.
    ScopedEnvironment xdg("XDG_CONFIG_HOME", "relative");
    WriteFile(home.Root() / ".config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Fra config\"\n");
    EXPECT_EQ(os::Sys().DocumentsFolder(), home.Root().string() + "/Fra config");
}

TEST(DocumentsFolder, AUserDirsFolderInPlaceOfTheFileIsNoSetting)
{
    TempFolder home;
    ScopedEnvironment homeVariable("HOME", home.Root().string());
    ScopedEnvironment xdg("XDG_CONFIG_HOME", (home.Root() / "config").string());
    // A folder with the file's name. On Linux, opening a folder for reading can succeed and only
    // the read fails, so a successful open alone proves no setting.
    std::filesystem::create_directories(home.Root() / "config" / "user-dirs.dirs");
    EXPECT_EQ(os::Sys().DocumentsFolder(), home.Root().string() + "/Documents");
}

TEST(DeleteFile, DeletesFilesOnly)
{
    TempFolder folder;
    WriteFile(folder.Root() / "file.csv", "x");
    WriteFile(folder.Root() / "b\xC3\xB8ger.csv", "x");
    // Left empty on purpose: std::filesystem::remove would delete an empty folder, while
    // DeleteFile must refuse it.
    std::filesystem::create_directory(folder.Root() / "folder");
    const struct {
        const char* name;
        std::string file;
        bool deleted;
    } cases[] = {
        {"a file", "file.csv", true},
        {"engine text name, UTF-8 on disk", "b\xF8ger.csv", true},
        {"a folder", "folder", false},
        {"a missing file", "missing.csv", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::Sys().DeleteFile(folder.Root().string() + "/" + c.file), c.deleted);
    }
    // Two files and one folder were made and both files deleted, so a count of 1 also shows that
    // the refused calls removed nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Root()), {}), 1) << "only the folder is left";
}

TEST(Utf16ToCodePage, GivesWindows1252WithOneQuestionMarkPerMissingCharacter)
{
    // The bread sign U+1F35E takes two UTF-16 units but must give one question mark, and a
    // surrogate without its partner gives one of its own. The lone surrogates are split over two
    // literals because b is a hexadecimal digit and would be taken into \xD800.
    const struct {
        const char* name;
        std::u16string text;
        std::string expected;
    } cases[] = {
        {"Danish letters and the euro", u"Bager \u00E6\u00F8\u00E5 \u20AC", "Bager \xE6\xF8\xE5 \x80"},
        {"a character outside the code page", u"\u03A9", "?"},
        {"a surrogate pair is one character", u"a\U0001F35Eb", "a?b"},
        {"lone surrogates",
         u"\xD800"
         u"b\xDC00",
         "?b?"},
        {"empty", u"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::Sys().Utf16ToCodePage(c.text), c.expected);
    }
}

// Overrides a single member, so every other call on it runs the code inherited from os::System.
class FixedFolder : public os::System {
public:
    std::string ProgramFolder() const override { return "/stand/in"; }
};

TEST(ScopedSystem, StandsInUntilDestroyedAndKeepsTheRestReal)
{
    const std::string real = os::Sys().ProgramFolder();
    {
        // Declared before the scope that refers to it, so it is destroyed after the scope has put
        // the real system back.
        FixedFolder standIn;
        os::ScopedSystem scope(standIn);
        EXPECT_EQ(os::Sys().ProgramFolder(), "/stand/in");
        // A member that is not overridden still gives the real answer: the top 16 bits hold the
        // major version, 1.
        EXPECT_EQ(os::Sys().ProgramFileVersion() >> 48, 1u);
    }
    EXPECT_EQ(os::Sys().ProgramFolder(), real);
}

}  // namespace
