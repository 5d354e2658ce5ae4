#include "platform/os/os.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr const char* kProgramInfoKey = "Software\\Orbec Informatik\\Orbec:Skovrand\\ProgramInfo\\";

class UserRegistry : public testing::Test {
protected:
    TempFolder config_;
    ScopedEnvironment xdg_{"XDG_CONFIG_HOME", config_.Path().string()};

    std::optional<std::string> Read(std::string_view key = kProgramInfoKey, std::string_view value = "installedIn")
    {
        return os::Sys().ReadUserRegistryString(key, value);
    }
};

TEST_F(UserRegistry, ReadsTheKeyFromTheSettingsFileOfItsProduct)
{
    WriteFile(SkovrandSettings(config_.Path()), "[ProgramInfo]\ninstalledIn=/opt/skovrand/\n");
    EXPECT_EQ(Read(), "/opt/skovrand/");
}

TEST_F(UserRegistry, MissingFileOrValueGivesNothing)
{
    EXPECT_EQ(Read(), std::nullopt);
    WriteFile(SkovrandSettings(config_.Path()), "[ProgramInfo]\nversion=4\n");
    EXPECT_EQ(Read(), std::nullopt);
}

TEST_F(UserRegistry, DeeperKeyPartsNameTheSectionJoinedBySlashes)
{
    WriteFile(SkovrandSettings(config_.Path()), "[ProgramInfo/Client]\npath=/c\n");
    EXPECT_EQ(Read("Software\\Orbec Informatik\\Orbec:Skovrand\\ProgramInfo\\Client", "path"), "/c");
}

TEST_F(UserRegistry, KeysOutsideSoftwareAreNotKept)
{
    WriteFile(config_.Path() / "Orbec Informatik" / "Orbec:Skovrand.conf", "[ProgramInfo]\ninstalledIn=/x\n");
    EXPECT_EQ(Read("Hardware\\Orbec Informatik\\Orbec:Skovrand\\ProgramInfo\\"), std::nullopt);
    EXPECT_EQ(Read("Software\\Orbec Informatik"), std::nullopt);
}

TEST_F(UserRegistry, Utf8ValueBecomesWindows1252)
{
    WriteFile(SkovrandSettings(config_.Path()), "[ProgramInfo]\ninstalledIn=/home/s\xC3\xB8ren\n");
    EXPECT_EQ(Read(), "/home/s\xF8ren");
}

TEST_F(UserRegistry, WithoutXdgConfigHomeTheHomeConfigFolderServes)
{
    ScopedEnvironment noXdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnvironment home("HOME", config_.Path().string());
    WriteFile(SkovrandSettings(config_.Path() / ".config"), "[ProgramInfo]\ninstalledIn=/from/home\n");
    EXPECT_EQ(Read(), "/from/home");
}

TEST(ProgramFileVersion, IsTheBuildsVersionOneZero)
{
    const std::uint64_t version = os::Sys().ProgramFileVersion();
    EXPECT_EQ(version >> 32, 0x00010000u) << "major 1, minor 0";
    EXPECT_EQ((version >> 16) & 0xFFFF, 0u);
}

TEST(ProgramFolder, IsTheRunningProgramsFolderWithoutTrailingSeparator)
{
    const auto expected = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ(os::Sys().ProgramFolder(), expected);
}

TEST(FileExists, TellsFilesFromFoldersAndMissingPaths)
{
    TempFolder folder;
    WriteFile(folder.Path() / "present.txt", "x");
    WriteFile(folder.Path() / "b\xC3\xB8ger.csv", "x");
    const std::string base = folder.Path().string();
    EXPECT_TRUE(os::Sys().FileExists(base + "/present.txt"));
    EXPECT_TRUE(os::Sys().FileExists(base + "/b\xF8ger.csv")) << "engine text path, UTF-8 on disk";
    EXPECT_FALSE(os::Sys().FileExists(base + "/missing.txt"));
    EXPECT_FALSE(os::Sys().FileExists(base));
    EXPECT_TRUE(os::Sys().FileExists(base + "//present.txt")) << "a doubled separator is used as it is";
}

TEST(TickCount, AdvancesAtLeastBySleep)
{
    const std::uint32_t before = os::Sys().TickCount();
    os::Sys().Sleep(20);
    EXPECT_GE(static_cast<std::uint32_t>(os::Sys().TickCount() - before), 20u);
}

class FixedFolder : public os::System {
public:
    std::string ProgramFolder() const override { return "/stand/in"; }
};

TEST(ScopedSystem, StandsInUntilDestroyedAndKeepsTheRestReal)
{
    const std::string real = os::Sys().ProgramFolder();
    {
        FixedFolder standIn;
        os::ScopedSystem scope(standIn);
        EXPECT_EQ(os::Sys().ProgramFolder(), "/stand/in");
        EXPECT_EQ(os::Sys().ProgramFileVersion() >> 48, 1u);
    }
    EXPECT_EQ(os::Sys().ProgramFolder(), real);
}

}  // namespace
