// When the preview grid is filled again.
#include "import_window/preview_fill.h"

#include <gtest/gtest.h>

namespace {

// Checks when PreviewFill fills the grid again: Fill returns whether it did so, and Needed answers
// the same question without filling.
class PreviewFillTest : public testing::Test {
protected:
    TALLOXRec converter_;
    TStringGrid grid_;
    PreviewFill fill_;

    PreviewFillTest()
    {
        converter_.PostingLines = std::make_unique<TStringList>();
        converter_.PostingLines->SetText("1000;Kasse;05-01-2021\r\n1;2\r\n7000;Husleje;05-01-2021\r\n");
        converter_.PostingsLoaded = true;
        converter_.Separator = ';';
        converter_.QuoteChar = '"';
    }
};

TEST_F(PreviewFillTest, FillsOnlyWhenLinesSeparatorOrQuoteChanged)
{
    EXPECT_TRUE(fill_.Fill(converter_, grid_));
    EXPECT_EQ(grid_.RowCount(), 3);  // the line without content is gone for good
    EXPECT_FALSE(fill_.Fill(converter_, grid_));
    // No line holds a comma, so the whole posting ends up in column 0 of row 1.
    converter_.Separator = ',';
    EXPECT_TRUE(fill_.Fill(converter_, grid_));
    EXPECT_EQ(grid_.Cells(0, 1), "1000;Kasse;05-01-2021");
    // Going back to an earlier separator fills again, as the comparison is with the last fill.
    converter_.Separator = ';';
    EXPECT_TRUE(fill_.Fill(converter_, grid_));
    EXPECT_EQ(grid_.Cells(1, 1), "Kasse");
    converter_.QuoteChar = '\'';
    EXPECT_TRUE(fill_.Fill(converter_, grid_));
    EXPECT_FALSE(fill_.Needed(converter_));
    // Neither separator nor quote has changed here, so replaced lines must be announced.
    fill_.LinesReplaced();
    EXPECT_TRUE(fill_.Needed(converter_));
}

}  // namespace
