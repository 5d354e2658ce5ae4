// The import window's role choosers, "Find Felt typer" and the date-format panel.
#include "import_window/import_window_fixture.h"

#include <QWheelEvent>

namespace {

using Roles = ImportWindow;

// Opens the import window on small postings files, picks roles and date layouts as a user would,
// and compares what the widgets show with the converter's settings. Open shows a new window that
// has already given roles to columns it recognises. ChooseRole and Choose then set an item and
// emit activated themselves, because setting the index from code does not emit it.
// RoleCombos.Selected answers by column number, while Box gives the chooser widget, or null for a
// column scrolled out of view. Roles and DatePanel are two names for one fixture.
TEST_F(Roles, ARoleIsShownInOneColumnOnly)
{
    Open(kPostingsWithHeading);
    ASSERT_EQ(form_->RoleCombos.Selected(3), ItemOf(ColumnRole::Amount));
    // Column 5 opens as the voucher column, so giving it the amount both blanks column 3 and
    // leaves the converter without a voucher column.
    ChooseRole(5, ItemOf(ColumnRole::Amount));
    EXPECT_EQ(form_->RoleCombos.Selected(3), RoleChoosers::NoSelection);
    EXPECT_EQ(form_->RoleCombos.Box(3)->currentIndex(), -1);
    EXPECT_EQ(Converter().AmountCol, 5);
    EXPECT_EQ(Converter().VoucherCol, NoColumn);
}

TEST_F(Roles, ChoosingAnotherRoleGivesUpTheColumnsOldOne)
{
    Open(kPostingsWithHeading);
    // Column 2 held the date and column 4 the text. After the move no column is the date, and
    // column 4 shows no role.
    ChooseRole(2, ItemOf(ColumnRole::Text));
    EXPECT_EQ(Converter().DateCol, NoColumn);
    EXPECT_EQ(Converter().TextCol, 2);
    EXPECT_EQ(form_->RoleCombos.Selected(4), RoleChoosers::NoSelection);
}

TEST_F(Roles, TheBlankItemClearsTheColumnsRole)
{
    Open(kPostingsWithHeading);
    ChooseRole(0, kBlankItem);
    EXPECT_EQ(Converter().AccountCol, NoColumn);
    EXPECT_EQ(form_->RoleCombos.Selected(5), ItemOf(ColumnRole::Voucher));
}

TEST_F(Roles, DateOnAColumnWithAHeadingTakesTheMiddleRowsLayout)
{
    // The year in front settles the layout. The converter keeps it with y, as yyyy/mm/dd, while
    // the panel shows the same layout with the Danish å, as åååå/mm/dd.
    Open("Konto;Dato;Bilag\r\n1000;2021/01/05;1\r\n7000;2021/01/05;1\r\n1000;2021/01/10;2\r\n");
    ChooseRole(1, ItemOf(ColumnRole::Date));
    EXPECT_EQ(Converter().DateCol, 1);
    EXPECT_EQ(Converter().DateFormat, "yyyy/mm/dd");
    EXPECT_EQ(Converter().DateSep, "/");
    EXPECT_EQ(form_->ComboBox2->currentText(), "/");
    EXPECT_EQ(form_->RadioGroup1->Item(form_->RadioGroup1->ItemIndex()), "åååå/mm/dd");
    EXPECT_TRUE(dialogs_.Boxes.empty());
}

TEST_F(Roles, DateOnAColumnWithoutDatesWarnsAndKeepsTheRole)
{
    Open(kPostingsWithHeading);
    // Column 1 holds names such as Kasse, which fit no date layout. The box is a warning and not a
    // refusal: the column still becomes the date column.
    ChooseRole(1, ItemOf(ColumnRole::Date));
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_EQ(dialogs_.Boxes[0].Title, "Ukendt Dato format");
    EXPECT_EQ(dialogs_.Boxes[0].Text, "Valgte kolonne kan muligvis ikke bruges som dato format i SIE");
    EXPECT_EQ(Converter().DateCol, 1);
}

TEST_F(Roles, DateOnACaptionOnlyGridWarnsAtOnce)
{
    TFormTALLOX& form = Open(kPostingsWithHeading);
    // The path is queued before the click, since the file dialog takes its answer while the click
    // runs. Neither line of this file yields a posting, so just the caption row is left in the
    // grid.
    dialogs_.Answers.push_back(ui::ToQString(folder_.Write("only_short_lines.csv", "x;y\r\n;;\r\n")));
    form.btnBrowseSpeedButtonClick();
    ASSERT_EQ(form.StringGrid1->RowCount(), 1);
    ChooseRole(0, ItemOf(ColumnRole::Date));
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_EQ(dialogs_.Boxes[0].Title, "Ukendt Dato format");
    EXPECT_FALSE(form.Button1->isEnabled());
}

TEST_F(Roles, FindFeltTyperProposesEveryRoleAndTheHeading)
{
    TFormTALLOX& form = Open(kPostingsWithHeading);
    // The account role is removed first, so finding it on column 0 afterwards shows that the
    // button set it and not the opening.
    ChooseRole(0, kBlankItem);
    form.Button3Click();
    EXPECT_TRUE(form.chkSkipFirstRowCheckBox->isChecked());
    EXPECT_TRUE(Converter().HeaderRow);
    EXPECT_EQ(Converter().AccountCol, 0);
    EXPECT_EQ(Converter().DateCol, 2);
    EXPECT_EQ(Converter().AmountCol, 3);
    EXPECT_EQ(Converter().VoucherCol, 5);
    EXPECT_EQ(Converter().DateFormat, "dd-mm-yyyy");
    EXPECT_EQ(form.RoleCombos.Selected(0), ItemOf(ColumnRole::Account));
    EXPECT_EQ(form.RoleCombos.Selected(5), ItemOf(ColumnRole::Voucher));
}

// A heading line naming its columns is read as "Find Felt typer" reads it, as the window
// opens: the voucher column left of the accounts and the debit and credit are shown.
TEST_F(Roles, AHeadingLineNamesTheRolesTheWindowOpensWith)
{
    TFormTALLOX& form = Open("Bilag;Dato;Konto;Tekst;Debet;Kredit;Saldo\r\n"
                             "1001;05-01-24;1000;Husleje;;500,00;-500,00\r\n"
                             "1001;05-01-24;7000;Husleje;500,00;;0,00\r\n");
    EXPECT_TRUE(form.chkSkipFirstRowCheckBox->isChecked());
    const std::pair<std::int32_t, ColumnRole> shown[] = {
        {0, ColumnRole::Voucher}, {1, ColumnRole::Date},  {2, ColumnRole::Account},
        {3, ColumnRole::Text},    {4, ColumnRole::Debit}, {5, ColumnRole::Credit},
    };
    for (const auto& [col, role] : shown)
        EXPECT_EQ(form.RoleCombos.Selected(col), ItemOf(role)) << "column " << col;
    EXPECT_EQ(form.RoleCombos.Selected(6), RoleChoosers::NoSelection) << "the running balance";
    EXPECT_EQ(Converter().AmountCol, NoColumn);
    // The dates have two-digit years, yet the layout expected is the one with yyyy, and 24 is
    // taken as 2024.
    EXPECT_EQ(Converter().DateFormat, "dd-mm-yyyy");
    EXPECT_EQ(form.LabeledtYear->text(), "2024");
}

// The amount comes from one place: the amount column, or debit and credit.
TEST_F(Roles, ChoosingDebitGivesUpTheAmountColumnAndBack)
{
    TFormTALLOX& form = Open(kPostingsWithHeading);
    ASSERT_EQ(form.ComboBox1->itemText(ItemOf(ColumnRole::Debit)), "Debet");
    ASSERT_EQ(form.ComboBox1->itemText(ItemOf(ColumnRole::Credit)), "Kredit");
    ASSERT_EQ(form.ComboBox1->itemText(kBlankItem), "");
    // Column 4 opens as the text column. Giving it debit empties amount column 3, and giving
    // column 3 the amount again empties column 4.
    ChooseRole(4, ItemOf(ColumnRole::Debit));
    EXPECT_EQ(Converter().DebitCol, 4);
    EXPECT_EQ(Converter().AmountCol, NoColumn);
    EXPECT_EQ(form.RoleCombos.Selected(3), RoleChoosers::NoSelection);
    ChooseRole(3, ItemOf(ColumnRole::Amount));
    EXPECT_EQ(Converter().AmountCol, 3);
    EXPECT_EQ(Converter().DebitCol, NoColumn);
    EXPECT_EQ(form.RoleCombos.Selected(4), RoleChoosers::NoSelection);
}

TEST_F(Roles, ARoleStaysWithItsColumnWhileItIsScrolledOutOfView)
{
    // Six posting fields and 40 fillers make 46 columns, enough for column 1 to leave the view
    // when the grid is scrolled to its end.
    std::string wide = "1000;Kasse;05-01-2021;-500,00;x;1";
    for (int i = 0; i < 40; ++i)
        wide += ";f";
    TFormTALLOX& form = Open(wide + "\r\n7000;Husleje;05-01-2021;500,00;x;1\r\n");
    ChooseRole(1, ItemOf(ColumnRole::Text));
    QScrollBar* scroll = form.StringGrid1->horizontalScrollBar();
    scroll->setValue(scroll->maximum());
    // Without a chooser in view the role has to live elsewhere: TextCol stays 1, and the chooser
    // that returns after scrolling back shows the same item.
    ASSERT_EQ(form.RoleCombos.Box(1), nullptr);
    EXPECT_EQ(Converter().TextCol, 1);
    scroll->setValue(0);
    ASSERT_NE(form.RoleCombos.Box(1), nullptr);
    EXPECT_EQ(form.RoleCombos.Box(1)->currentText(), "Posteringstekst");
    EXPECT_EQ(form.RoleCombos.Box(0)->currentText(), "Konto nr.");
}

TEST_F(Roles, TheWheelPassesOverAChooserWithoutTheFocus)
{
    Open(kPostingsWithHeading);
    QComboBox* box = form_->RoleCombos.Box(0);
    // A delta of -120 is one notch downwards, which would move an ordinary combo box to its next
    // item.
    QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    EXPECT_EQ(box->currentIndex(), ItemOf(ColumnRole::Account));
    EXPECT_EQ(Converter().AccountCol, 0);
}

using DatePanel = ImportWindow;

TEST_F(DatePanel, ASeparatorChangeRewritesTheLayoutsButNotTheConvertersFormat)
{
    Open(kPostingsWithHeading);
    form_->Button3Click();
    ASSERT_EQ(Converter().DateFormat, "dd-mm-yyyy");
    form_->ComboBox2Enter();
    // Item 2 is the slash. The four layouts on show change at once, but the converter keeps
    // dd-mm-yyyy until a layout is clicked, so its separator and its format differ in between.
    Choose(form_->ComboBox2, 2);
    const QStringList shown = {form_->RadioGroup1->Item(0), form_->RadioGroup1->Item(1), form_->RadioGroup1->Item(2),
                               form_->RadioGroup1->Item(3)};
    EXPECT_EQ(shown, (QStringList{"dd/mm/åå", "dd/mm/åååå", "åå/mm/dd", "åååå/mm/dd"}));
    EXPECT_EQ(Converter().DateSep, "/");
    EXPECT_EQ(form_->PrevDateSep, "/");
    EXPECT_EQ(Converter().DateFormat, "dd-mm-yyyy");
    form_->RadioGroup1->Button(1)->click();
    EXPECT_EQ(Converter().DateFormat, "dd/mm/yyyy");
}

TEST_F(DatePanel, TheSpaceSeparatorGivesBlankLayouts)
{
    Open(kPostingsWithHeading);
    Choose(form_->ComboBox2, 3);
    EXPECT_EQ(form_->RadioGroup1->Item(1), "dd mm åååå");
    EXPECT_EQ(Converter().DateSep, " ");
}

// What the panel shows selected is what the marks and the export read with.
TEST_F(DatePanel, UnrecognisedDatesTakeTheSelectedLayoutUntilAnotherIsClicked)
{
    // PR stands in the place of the day, so no layout is recognised and item 0, dd-mm-yy, applies.
    Open("1000;Kasse;PR-01-2021;-500,00;x;1\r\n7000;Husleje;PR-01-2021;500,00;x;1\r\n");
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(Converter().DateFormat, "dd-mm-yy");
    form_->RadioGroup1->Button(2)->click();
    EXPECT_EQ(Converter().DateFormat, "yy-mm-dd");
}

TEST_F(DatePanel, DatesRecognisedOnLoadAreShown)
{
    Open(kPostingsWithHeading);
    EXPECT_EQ(Converter().DateFormat, "dd-mm-yyyy");
    EXPECT_EQ(form_->ComboBox2->currentText(), "-");
    EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(form_->RadioGroup1->Item(1), "dd-mm-åååå");
}

}  // namespace
