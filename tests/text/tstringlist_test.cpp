#include "text/tstringlist.h"

#include <gtest/gtest.h>

#include <string>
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
    struct Case { const char* name; std::string text; std::vector<std::string> lines; };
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

}  // namespace
