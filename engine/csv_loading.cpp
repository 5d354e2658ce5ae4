#include "engine/talloxrec.h"

#include "text/files.h"

#include <algorithm>

namespace {

// Creates the list on first use; replaces its content when the file exists.
bool LoadLinesIfPresent(std::unique_ptr<TStringList>& list, const std::string& fileName)
{
    if (!list)
        list = std::make_unique<TStringList>();
    if (!FileExists(fileName))
        return false;
    list->LoadFromFile(fileName);
    return true;
}

}  // namespace

void TALLOXRec::LoadPostingFile(const std::string& FileName)
{
    if (!LoadLinesIfPresent(PostingLines, FileName))
        return;
    PostingsLoaded = true;
    DateFormat.clear();
    Separator = DetectSeparator();
    PostingFile = FileName;
}

void TALLOXRec::LoadBalanceFile(const std::string& FileName)
{
    if (!LoadLinesIfPresent(BalanceLines, FileName))
        return;
    BalancesLoaded = true;
    BalanceFile = FileName;
}

void TALLOXRec::LoadOpeningBalanceFile(const std::string& FileName)
{
    if (!LoadLinesIfPresent(OpeningBalanceLines, FileName))
        return;
    OpeningBalancesLoaded = true;
    OpeningBalanceFile = FileName;
}

char TALLOXRec::DetectSeparator() const
{
    const std::int32_t count = PostingLines ? PostingLines->Count() : 0;
    if (count <= 2)
        return ';';
    const std::string_view second = (*PostingLines)[1];
    const std::string_view middle = (*PostingLines)[count / 2];
    for (const char candidate : {';', ',', ':', '\t'}) {
        const auto inSecond = std::count(second.begin(), second.end(), candidate);
        const auto inMiddle = std::count(middle.begin(), middle.end(), candidate);
        if (inSecond > 2 && inMiddle > 2 && inSecond == inMiddle)
            return candidate;
    }
    return ';';
}
