// Which kept file a chosen name is: by text, or as the same file on disk.
#include "main_window/kept_files.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Two entries of the list reach posteringer.csv by different spellings, so the expected "first"
// also shows that list order decides when several entries match.
TEST(KeptFiles, AChosenNameIsTheFirstKeptFileItNames)
{
    const TempFolder folder;
    const std::string postings = folder.Write("posteringer.csv", "x");
    const std::string other = folder.Write("andet.csv", "x");
    // Only the path is made, no file, so this entry can match by its text alone.
    const std::string missing = folder.Path("ZTSaldo.csv");
    // sub has to exist for sub/../posteringer.csv to be resolved on disk.
    std::filesystem::create_directory(folder.Root() / "sub");
    const std::vector<KeptFile> kept = {
        {"", "nothing"}, {postings, "first"}, {folder.Path("./posteringer.csv"), "second"}, {missing, "missing"}};
    const struct {
        const char* name;
        std::string chosen;
        const char* named;  // null: none
    } cases[] = {
        {"the same text", postings, "first"},
        {"another spelling", folder.Path("sub/../posteringer.csv"), "first"},
        {"a missing kept file by its text", missing, "missing"},
        {"another file", other, nullptr},
        {"a new file", folder.Path("ny.SE"), nullptr},
        {"an empty entry names nothing", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KeptFile* named = KeptFileNamed(c.chosen, kept);
        // EXPECT_STREQ takes null pointers and holds two nulls equal, which covers the cases
        // without a match.
        EXPECT_STREQ(named ? named->Description : nullptr, c.named);
    }
}

}  // namespace
