/*
 * Runs ReadIniValue over a table of INI texts held in strings, so no file is read. Each row gives
 * the content, the section and name asked for, and the expected result; one loop compares them
 * all, and the row's name marks a failure.
 */
#include "platform/os/ini_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct IniCase {
    const char* name;
    std::string content;
    std::string section;
    std::string valueName;
    // std::nullopt means the name was not found in the section; a name with nothing after its
    // equals sign gives an empty string instead.
    std::optional<std::string> expected;
};

TEST(ReadIniValue, FindsTheValueOfItsSectionOnly)
{
    // The rows fix the parsing rules by example. In installedIn=a=b the first equals sign splits,
    // leaving a=b; in installedIn=" /x/ " the quotes go but the blanks inside them stay, while
    // blanks around an unquoted value are dropped.
    const std::vector<IniCase> cases = {
        {"value in its section", "[ProgramInfo]\ninstalledIn=/opt/skovrand\n", "ProgramInfo", "installedIn",
         "/opt/skovrand"},
        {"names match whatever their ASCII case", "[PROGRAMINFO]\nINSTALLEDIN=/x\n", "ProgramInfo", "installedIn",
         "/x"},
        {"same name in another section is not taken", "[Other]\ninstalledIn=/wrong\n[ProgramInfo]\n", "ProgramInfo",
         "installedIn", std::nullopt},
        {"section closed by the next header", "[ProgramInfo]\n[Other]\ninstalledIn=/wrong\n", "ProgramInfo",
         "installedIn", std::nullopt},
        {"missing value", "[ProgramInfo]\nversion=4\n", "ProgramInfo", "installedIn", std::nullopt},
        {"empty value is present", "[ProgramInfo]\ninstalledIn=\n", "ProgramInfo", "installedIn", ""},
        {"blanks and tabs around name and value dropped", "[ ProgramInfo ]\n \tinstalledIn \t= /x y \t\n",
         "ProgramInfo", "installedIn", "/x y"},
        {"quotes keep the blanks inside them", "[ProgramInfo]\ninstalledIn=\" /x/ \"\n", "ProgramInfo", "installedIn",
         " /x/ "},
        {"value keeps further equals signs", "[ProgramInfo]\ninstalledIn=a=b\n", "ProgramInfo", "installedIn", "a=b"},
        {"comment lines ignored", "[ProgramInfo]\n;installedIn=/no\n#installedIn=/no\ninstalledIn=/yes\n",
         "ProgramInfo", "installedIn", "/yes"},
        {"first of two equal names wins", "[ProgramInfo]\ninstalledIn=/first\ninstalledIn=/second\n", "ProgramInfo",
         "installedIn", "/first"},
        {"CR LF line ends", "[ProgramInfo]\r\ninstalledIn=/x\r\n", "ProgramInfo", "installedIn", "/x"},
        {"values before any header belong to the empty section", "installedIn=/top\n[ProgramInfo]\n", "", "installedIn",
         "/top"},
        {"empty content", "", "ProgramInfo", "installedIn", std::nullopt},
    };
    for (const IniCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::ReadIniValue(c.content, c.section, c.valueName), c.expected);
    }
}

}  // namespace
