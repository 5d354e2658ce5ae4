// TALLOXRec's loading of the postings and balance files, and its separator guess.
#include "engine/talloxrec.h"

#include "engine/parallel_ranges.h"
#include "engine/report_lines.h"
#include "text/files.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace {

// A large file's parts are read as ranges of work are, one on each thread allowed.
void ReadParts(std::size_t parts, const std::function<void(std::size_t)>& read)
{
    std::vector<ItemRange> ranges(parts);
    for (std::size_t k = 0; k < parts; ++k)
        ranges[k] = {k, k + 1};
    RunRanges(ranges, [&](std::size_t k, ItemRange) { read(k); });
}

// Creates the list on first use; replaces its content when the file exists, read as
// given or as recognised, and then records in encoding and replaced how it was read.
bool LoadLinesIfPresent(std::unique_ptr<TStringList>& list, const std::string& fileName,
                        std::optional<TextEncoding> given, TextEncoding& encoding, std::size_t& replaced)
{
    if (!list)
        list = std::make_unique<TStringList>();
    if (!FileExists(fileName))
        return false;
    DecodedText text = DecodeToWindows1252(ReadWholeFile(fileName), given);
    list->AdoptBuffer(std::move(text.Text), ThreadsAllowed(), ReadParts);
    encoding = text.Encoding;
    replaced = text.Replaced;
    return true;
}

}  // namespace

void TALLOXRec::LoadPostingFile(const std::string& FileName)
{
    if (!LoadLinesIfPresent(PostingLines, FileName, InputEncoding, PostingEncoding, PostingReplacedChars))
        return;
    PostingsLoaded = true;
    PostingFileLines.Reset();
    DateFormat.clear();
    const ReportStart start = FindReportStart(*PostingLines);
    DropLeadingLines(start.LinesBefore);
    Separator = start.Separator.value_or(DetectSeparator());
    PostingFile = FileName;
}

// A report's lines before its heading line are no postings: they leave the list, and the
// file's lines are still counted from its first.
void TALLOXRec::DropLeadingLines(std::int32_t Count)
{
    ReportLinesDropped = Count;
    if (Count == 0)
        return;
    std::vector<std::int32_t> dropped(static_cast<std::size_t>(Count));
    std::iota(dropped.begin(), dropped.end(), 0);
    std::int32_t index = 0;
    PostingLines->KeepIf([&](std::string_view) { return index++ >= Count; });
    PostingFileLines.Dropped(dropped);
}

void TALLOXRec::LoadBalanceFile(const std::string& FileName)
{
    if (!LoadLinesIfPresent(BalanceLines, FileName, InputEncoding, BalanceEncoding, BalanceReplacedChars))
        return;
    BalancesLoaded = true;
    BalanceFile = FileName;
}

void TALLOXRec::LoadOpeningBalanceFile(const std::string& FileName)
{
    if (!LoadLinesIfPresent(OpeningBalanceLines, FileName, InputEncoding, OpeningBalanceEncoding,
                            OpeningBalanceReplacedChars))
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
