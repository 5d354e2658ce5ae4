// The preview's marks of cells the export fails on, as the window's settings change.
#include "import_window/import_window_fixture.h"

namespace {

// Opens postings in the import window, changes settings through its controls and reads back which
// grid cells the preview marks. A mark is read from the grid's model as a background, and its
// reason as a tooltip that names the date layout in the panel's Danish letters. Grid rows count
// from 1 and model rows from 0, so both readers take one off the row. The last test ties the marks
// to the OK command, which must stop at the marked cell.
class CellMarks : public ImportWindow {
protected:
    // The tooltip of grid cell (col, row); empty when the cell is not marked.
    QString Tip(int col, int row) const
    {
        // Tip(2, 1) asks for model row 0, column 2. A cell without a tooltip gives an invalid
        // QVariant, which turns into an empty string.
        const QAbstractItemModel* model = form_->StringGrid1->model();
        return model->data(model->index(row - 1, col), Qt::ToolTipRole).toString();
    }
    bool Marked(int col, int row) const
    {
        // Whether there is a background counts here, not its colour.
        const QAbstractItemModel* model = form_->StringGrid1->model();
        return model->data(model->index(row - 1, col), Qt::BackgroundRole).isValid();
    }
};

// Columns count from 0: in "1000;Kasse;05-01-2021;-500,00;Husleje;1" the date is 2, the amount 3
// and the text 4.
constexpr int kDateCol = 2;
constexpr int kAmountCol = 3;
constexpr int kTextCol = 4;

TEST_F(CellMarks, TheMarksFollowTheLayoutTheDateSeparatorAndTheRoles)
{
    Open(PostingsWithoutHeading());
    ASSERT_EQ(Converter().DateFormat, "dd-mm-yyyy");
    EXPECT_FALSE(Marked(kDateCol, 1));
    EXPECT_FALSE(Marked(kAmountCol, 1));

    form_->RadioGroup1->Button(3)->click();
    ASSERT_EQ(Converter().DateFormat, "yyyy-mm-dd");
    EXPECT_TRUE(Marked(kDateCol, 1));
    EXPECT_EQ(Tip(kDateCol, 1), "Datoen kan ikke læses som åååå-mm-dd");

    form_->ComboBox2Enter();
    // The date stays unreadable, but its tooltip must change from hyphens to slashes, so an
    // existing mark has to be renewed too.
    Choose(form_->ComboBox2, 2);
    EXPECT_EQ(Tip(kDateCol, 1), "Datoen kan ikke læses som åååå/mm/dd") << "the separator as chosen";
    form_->RadioGroup1->Button(1)->click();
    EXPECT_EQ(Tip(kDateCol, 6), "Datoen kan ikke læses som dd/mm/åååå");

    form_->ComboBox2Enter();
    Choose(form_->ComboBox2, 1);
    EXPECT_FALSE(Marked(kDateCol, 6)) << "dd-mm-yyyy reads the dates again";

    // The marks go with the role: the words in the text column are now read as amounts, and the
    // old amount column is no longer judged.
    ChooseRole(kTextCol, ItemOf(ColumnRole::Amount));
    EXPECT_EQ(Tip(kTextCol, 1), "Beløbet er ikke et tal");
    EXPECT_FALSE(Marked(kAmountCol, 1)) << "no longer the amount column";
    ChooseRole(kDateCol, kBlankItem);
    // This same layout marked the column above, while it still had the date role.
    form_->RadioGroup1->Button(3)->click();
    EXPECT_FALSE(Marked(kDateCol, 1)) << "no longer the date column";
    EXPECT_TRUE(dialogs_.Boxes.empty());
}

TEST_F(CellMarks, AHeadingLineIsMarkedUntilItIsTakenForOne)
{
    Open(kPostingsWithHeading);
    ASSERT_TRUE(Converter().HeaderRow) << "taken for a heading line on opening";
    EXPECT_FALSE(Marked(kDateCol, 1));
    form_->chkSkipFirstRowCheckBox->setChecked(false);
    form_->RefreshPreview(false);
    EXPECT_EQ(Tip(kDateCol, 1), "Datoen kan ikke læses som dd-mm-åååå") << "the layout of the first posting";
    EXPECT_EQ(Tip(kAmountCol, 1), "Beløbet er ikke et tal");
    EXPECT_FALSE(Marked(kDateCol, 2));

    // Split at commas, a line such as "1000;Kasse;05-01-2021;-500,00;Husleje;1" falls into two
    // columns, so column 2 is gone.
    Choose(form_->ComboFieldSeparator, 1);
    EXPECT_FALSE(Marked(kDateCol, 1)) << "the grid split at commas has no dates in column 2";
    Choose(form_->ComboFieldSeparator, 0);
    EXPECT_TRUE(Marked(kDateCol, 1));

    // Finds the heading again from the data, which undoes the unticked box and with it the marks
    // of row 1.
    form_->Button3Click();
    ASSERT_TRUE(Converter().HeaderRow);
    EXPECT_FALSE(Marked(kDateCol, 1));
    EXPECT_FALSE(Marked(kAmountCol, 1));
    EXPECT_FALSE(Marked(kDateCol, 2));
    EXPECT_FALSE(Marked(kAmountCol, 2));
}

// The first posting's date gives no layout, so the panel shows its first layout
// selected: the marks read by that layout, as OK will, and name it.
TEST_F(CellMarks, AnUnrecognisedLayoutIsReadAsThePanelShowsIt)
{
    Open("1000;Kasse;PR-01-2021;-500,00;x;1\r\n"
         "7000;Husleje;15-03-2021;500,00;x;1\r\n"
         "2000;Bank;2021-03-15;0,00;x;2\r\n");
    const QString shown = form_->RadioGroup1->Item(form_->RadioGroup1->ItemIndex());
    EXPECT_EQ(shown, "dd-mm-åå");
    EXPECT_EQ(Converter().DateFormat, "dd-mm-yy");
    // The row that gave no layout is itself expected to be unmarked; the year-first date in row 3
    // is the one that gets a mark.
    EXPECT_FALSE(Marked(kDateCol, 1));
    EXPECT_FALSE(Marked(kDateCol, 2)) << "a valid day-first date";
    EXPECT_EQ(Tip(kDateCol, 3), "Datoen kan ikke læses som " + shown);
}

TEST_F(CellMarks, WhatIsMarkedIsWhatOkStopsAt)
{
    // The first line settles the layout as day first, so the second is the one that fails: grid
    // row 2 is also "linje 2" in the box.
    Open("1000;Kasse;05-01-2021;-500,00;Husleje;1\r\n"
         "7000;Husleje;2021-01-05;500,00;Husleje;1\r\n");
    ASSERT_EQ(Converter().DateFormat, "dd-mm-yyyy");
    EXPECT_FALSE(Marked(kDateCol, 1));
    EXPECT_TRUE(Marked(kDateCol, 2));
    PressOkAndConfirm();
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_TRUE(dialogs_.Boxes[0].Text.startsWith("Datoen \"2021-01-05\" i linje 2 kan ikke læses som dd-mm-åååå."))
        << dialogs_.Boxes[0].Text.toStdString();
}

}  // namespace
