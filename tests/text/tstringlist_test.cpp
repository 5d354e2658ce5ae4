#include "text/tstringlist.h"

#include "support/temp_folder.h"
#include "text/line_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> Lines(const TStringList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.emplace_back(list[i]);
    return lines;
}

TEST(TStringList, SetTextBreaksAtCrLfAndCrLf)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"CR LF, LF and CR", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a final break adds no line", "a\r\n", {"a"}},
        {"empty lines in between count", "a\n\nb", {"a", "", "b"}},
        {"CR CR is two breaks", "a\r\rb", {"a", "", "b"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"a zero byte ends the text", std::string("a\nb\0c\nd", 7), {"a", "b"}},
        {"empty text has no lines", "", {}},
        {"a byte-order mark stays in the first line", "\xEF\xBB\xBFx\n", {"\xEF\xBB\xBFx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(Lines(list), c.lines);
    }
}

TEST(TStringList, TextEndsEveryLineWithCrLf)
{
    TStringList list;
    list.SetText("a\nb");
    list.Add("c");
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\n");
}

TEST(TStringList, AddLinesTakesBackWhatTextGaveAfterTheLinesThere)
{
    TStringList from;
    for (const char* line : {"#VER\tA\t1", "", "  blanks  ", "\t#TRANS\t1000"})
        from.Add(line);
    TStringList list;
    list.Add("first");
    list.AddLines(from.Text());
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"first", "#VER\tA\t1", "", "  blanks  ", "\t#TRANS\t1000"}));
    list.AddLines("");
    EXPECT_EQ(list.Count(), 5);
}

TEST(TStringList, EditingKeepsOtherLines)
{
    TStringList list;
    list.SetText("one\ntwo\nthree");
    list.Put(1, list[2]);
    list.Delete(0);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"three", "three"}));
    list.KeepIf([](std::string_view) { return false; });
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.Delete(0), std::out_of_range);
}

// Joined lists keep their own buffers; every edit afterwards must still reach the right text.
TEST(TStringList, JoinedListsReadAndEditAsOne)
{
    TStringList first;
    first.SetText("a\nb");
    TStringList second;
    second.Add("c");
    TStringList third;
    third.SetText("d\ne");
    second.AppendList(std::move(third));
    first.AppendList(std::move(second));
    EXPECT_EQ(Lines(first), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(second.Count(), 0);
    EXPECT_EQ(first.TextBytes(), 5u);
    first.Put(0, first[4]);
    first.Delete(2);
    first.Add("f");
    EXPECT_EQ(first.Text(), "e\r\nb\r\nd\r\ne\r\nf\r\n");
    first.Clear();
    EXPECT_EQ(first.Count(), 0);
}

// Every edit reads as the same edit of a plain list of strings, also after lists are
// joined and after a file's lines are adopted.
TEST(TStringList, EveryEditReadsAsOnAPlainList)
{
    using Plain = std::vector<std::string>;
    struct Edit {
        const char* name;
        std::function<void(TStringList&)> list;
        std::function<void(Plain&)> plain;
    };
    const auto erase = [](Plain& l, std::size_t at) { l.erase(l.begin() + static_cast<std::ptrdiff_t>(at)); };
    const std::vector<Edit> edits = {
        {"nothing", [](TStringList&) {}, [](Plain&) {}},
        {"the last line deleted, one added",
         [](TStringList& l) {
             l.Delete(l.Count() - 1);
             l.Add("new");
         },
         [&](Plain& l) {
             erase(l, l.size() - 1);
             l.push_back("new");
         }},
        {"every line deleted from the end, one added",
         [](TStringList& l) {
             while (l.Count() > 0)
                 l.Delete(l.Count() - 1);
             l.Add("only");
         },
         [](Plain& l) { l = {"only"}; }},
        {"a middle line deleted, one added",
         [](TStringList& l) {
             l.Delete(1);
             l.Add("new");
         },
         [&](Plain& l) {
             erase(l, 1);
             l.push_back("new");
         }},
        {"a line put, one added",
         [](TStringList& l) {
             l.Put(2, "put");
             l.Add("new");
         },
         [](Plain& l) {
             l[2] = "put";
             l.push_back("new");
         }},
        {"a line put from the list itself", [](TStringList& l) { l.Put(0, l[3]); }, [](Plain& l) { l[0] = l[3]; }},
        {"lines kept, one added",
         [](TStringList& l) {
             l.KeepIf([](std::string_view line) { return line != "bb"; });
             l.Add("new");
         },
         [](Plain& l) {
             std::erase(l, "bb");
             l.push_back("new");
         }},
        {"a list joined, then a line deleted",
         [](TStringList& l) {
             TStringList other;
             other.Add("x");
             other.Add("y");
             l.AppendList(std::move(other));
             l.Delete(l.Count() - 1);
         },
         [](Plain& l) { l.push_back("x"); }},
        {"a file's lines, one added",
         [](TStringList& l) {
             l.SetText("f1\nf2\r\n");
             l.Add("new");
         },
         [](Plain& l) {
             l = {"f1", "f2", "new"};
         }},
        {"emptied keeping its room, two added",
         [](TStringList& l) {
             l.ClearKeepingRoom();
             l.Add("new");
             l.Add("");
         },
         [](Plain& l) {
             l = {"new", ""};
         }},
        {"a line put, a list joined, emptied keeping its room, one added",
         [](TStringList& l) {
             l.Put(1, "put");
             TStringList other;
             other.Add("x");
             l.AppendList(std::move(other));
             l.ClearKeepingRoom();
             l.Add("new");
         },
         [](Plain& l) { l = {"new"}; }},
        {"a file's lines emptied keeping its room, one added",
         [](TStringList& l) {
             l.SetText("f1\nf2\r\n");
             l.ClearKeepingRoom();
             l.Add("new");
         },
         [](Plain& l) { l = {"new"}; }},
    };
    // Lines added one by one, and a block's lines (which hold no CR or LF) with a line
    // added after them.
    struct Start {
        const char* name;
        Plain lines;
        bool block;
    };
    const std::vector<Start> starts = {{"lines added", {"a", "bb", "", "c\r\nd", "e"}, false},
                                       {"a block's lines", {"a", "bb", "", "c\td", "e"}, true}};
    for (const Start& start : starts)
        for (const Edit& edit : edits) {
            SCOPED_TRACE(std::string(start.name) + ", " + edit.name);
            Plain plain = start.lines;
            TStringList list;
            if (start.block) {
                LineBlock block;
                block.KeepLineEnds();
                for (std::size_t i = 0; i + 1 < plain.size(); ++i)
                    block.Add(plain[i]);
                list.AddBlock(block);
                list.Add(plain.back());
            } else {
                for (const std::string& line : plain)
                    list.Add(line);
            }
            edit.list(list);
            edit.plain(plain);
            EXPECT_EQ(Lines(list), plain);
            std::size_t bytes = 0;
            std::string text;
            for (const std::string& line : plain) {
                bytes += line.size();
                text += line + "\r\n";
            }
            EXPECT_EQ(list.TextBytes(), bytes);
            EXPECT_EQ(list.Text(), text);
        }
}

// A block's lines are written out as the block holds them, in one piece, and as the
// encoder gives them when there is one; the lines around them are written as ever. A
// block that keeps no line ends gives the same lines.
TEST(TStringList, ABlocksLinesAreWrittenOutAsTheyCame)
{
    const TempFolder folder;
    for (const bool keepsEnds : {true, false}) {
        SCOPED_TRACE(keepsEnds ? "line ends kept" : "no line ends kept");
        LineBlock block;
        if (keepsEnds)
            block.KeepLineEnds();
        for (const char* line : {"#VER\tA\t1", "{", "", "\t#TRANS\t1000\t{}\t1.00", "}"})
            block.Add(line);
        TStringList list;
        list.Add("#FLAGGA\t\t0");
        list.AddBlock(block);
        list.AddBlock(LineBlock{});
        list.AddBlock(block);
        list.Add("last");
        const std::string expected =
            "#FLAGGA\t\t0\r\n" + std::string(block.Bytes()) + std::string(block.Bytes()) + "last\r\n";
        EXPECT_EQ(list.Count(), 12);
        EXPECT_EQ(list.Text(), expected);
        list.SaveToFile(folder / "plain.se");
        EXPECT_EQ(ReadFileBytes(folder / "plain.se"), expected);
        list.SaveToFile(folder / "encoded.se", [](std::string_view line) { return "<" + std::string(line) + ">"; });
        const std::string encoded = ReadFileBytes(folder / "encoded.se");
        const std::string start = "<#FLAGGA\t\t0>\r\n<#VER\tA\t1>\r\n<{>\r\n<>\r\n";
        EXPECT_EQ(encoded.substr(0, start.size()), start);
        EXPECT_EQ(std::count(encoded.begin(), encoded.end(), '<'), 12);
    }
}

// The lines a block of lines of up to seven letters each gives, kept as the export keeps them.
LineBlock BlockOf(int lines, char letter)
{
    LineBlock block;
    block.KeepLineEnds();
    for (int i = 0; i < lines; ++i)
        block.Add(std::string(static_cast<std::size_t>(1 + i % 7), letter));
    return block;
}

// An export fills its list again and again: emptied keeping its room, it gives that room
// to the lists of blocks joined after its first line. Blocks as large as before take it,
// larger ones room of their own, and fewer blocks leave some; each round the list holds
// that round's lines only, and a part's text someone still holds from a round before
// stays as it was.
TEST(TStringList, BlocksPutIntoTheRoomOfTheLinesBeforeHoldTheirOwnLines)
{
    const std::vector<std::vector<int>> rounds = {{40, 40, 40}, {40, 40, 40}, {60, 10, 40, 40, 40}, {5}, {}, {40, 41}};
    TStringList list;
    std::shared_ptr<const LargeString> held;
    std::string heldText;
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        list.ClearKeepingRoom();
        list.Add("head");
        std::string expected = "head\r\n";
        char letter = static_cast<char>('a' + 3 * round);
        for (const int lines : rounds[round]) {
            TStringList part = list.SpareRoom();
            const LineBlock block = BlockOf(lines, letter++);
            part.AddBlock(block);
            list.AppendList(std::move(part));
            expected += block.Bytes();
        }
        list.FreeSpareRoom();
        EXPECT_EQ(list.Text(), expected);
        EXPECT_EQ(list.Count(), std::count(expected.begin(), expected.end(), '\n'));
        if (held)
            EXPECT_EQ(std::string(held->data(), held->size()), heldText);
        if (round == 2) {
            held = list.SharedText(list.Count() - 1);
            heldText.assign(held->data(), held->size());
        }
    }
}

}  // namespace

TEST(TStringList, SharedTextStaysAsItWasWhateverTheListDoes)
{
    const std::vector<std::pair<const char*, std::function<void(TStringList&)>>> edits = {
        {"a line added", [](TStringList& list) { list.Add("new"); }},
        {"a line put in place", [](TStringList& list) { list.Put(0, "changed"); }},
        {"the last line deleted", [](TStringList& list) { list.Delete(1); }},
        {"emptied keeping its room", [](TStringList& list) { list.ClearKeepingRoom(); }},
        {"emptied", [](TStringList& list) { list.Clear(); }},
        {"another text loaded", [](TStringList& list) { list.SetText("other"); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        TStringList list;
        list.SetText("first\r\nsecond");
        const std::shared_ptr<const LargeString> shared = list.SharedText(1);
        const std::string before(shared->data(), shared->size());
        edit(list);
        EXPECT_EQ(std::string(shared->data(), shared->size()), before);
        EXPECT_EQ(std::string_view(*shared).substr(7), "second");
    }
}

namespace {

// Every part on a thread of its own.
void OnThreads(std::size_t parts, const std::function<void(std::size_t)>& read)
{
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < parts; ++k)
        threads.emplace_back(read, k);
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace

// A large text read in parts on several threads gives the lines one pass gives: CR, LF and
// CR LF line ends, also where a part's nominal end falls between a CR and its LF, a zero
// byte that ends the text in a later part, and a text without an LF.
TEST(TStringList, ATextReadInPartsGivesTheLinesOfOnePass)
{
    std::mt19937 random(11);
    const auto lines = [&](std::size_t size) {
        const std::string_view ends[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n\n"};
        std::string text;
        while (text.size() < size) {
            text.append(random() % 40, static_cast<char>('a' + random() % 26));
            text += ends[random() % 5];
        }
        return text;
    };
    const std::size_t size = std::size_t{9} << 20;  // parts of 1 MB and more
    std::vector<std::pair<std::string, std::string>> cases;
    cases.emplace_back("line ends of every kind", lines(size));
    std::string straddling = lines(size);
    for (std::size_t k = 1; k < 8; ++k) {
        const std::size_t at = straddling.size() / 6 * k;
        if (at + 1 < straddling.size()) {
            straddling[at - 1] = '\r';
            straddling[at] = '\n';
        }
    }
    cases.emplace_back("a CR LF across a part's nominal end", straddling);
    std::string zero = lines(size);
    zero[zero.size() / 2] = '\0';
    cases.emplace_back("a zero byte in a later part", zero);
    std::string noLf = lines(size);
    std::replace(noLf.begin(), noLf.end(), '\n', '\r');
    cases.emplace_back("no LF", noLf);
    cases.emplace_back("an LF at the very end", lines(size) + "\n");
    for (const auto& [name, text] : cases)
        for (const std::size_t threads : {std::size_t{3}, std::size_t{6}, std::size_t{8}}) {
            SCOPED_TRACE(name + ", " + std::to_string(threads) + " threads");
            TStringList one;
            one.AdoptBuffer(LargeString(text));
            TStringList parts;
            parts.AdoptBuffer(LargeString(text), threads, OnThreads);
            // A file's lines hold no CR or LF: the same text and count are the same lines.
            EXPECT_EQ(parts.Count(), one.Count());
            EXPECT_TRUE(parts.Text() == one.Text());
            EXPECT_EQ(parts.TextBytes(), one.TextBytes());
        }
}
