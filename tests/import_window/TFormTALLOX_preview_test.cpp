// The import window's loading, reading options and preview refresh.
#include "import_window/import_window_fixture.h"

#include "text/files.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using Preview = ImportWindow;

// The roles and the grid count columns from 0, but the file's lines start at grid row 1: Cells
// takes column, then row, so with the heading in row 1 the first posting's name is at (1, 2). The
// 8 rows checked here are what later tests look for to see that this file is still shown.
TEST_F(Preview, LoadingSetsTheDefaultLayoutAndShowsTheFile)
{
    TFormTALLOX& form = Open(kPostingsWithHeading);
    EXPECT_TRUE(form.DataValid);
    EXPECT_TRUE(form.chkSkipFirstRowCheckBox->isChecked());
    EXPECT_TRUE(Converter().HeaderRow);
    EXPECT_EQ(form.edtPathEdit->text(), ui::ToQString(postingsFile_));
    EXPECT_EQ(Converter().AccountCol, 0);
    EXPECT_EQ(Converter().AccountNameCol, 1);
    EXPECT_EQ(Converter().DateCol, 2);
    EXPECT_EQ(Converter().AmountCol, 3);
    EXPECT_EQ(Converter().TextCol, 4);
    EXPECT_EQ(Converter().VoucherCol, 5);
    EXPECT_EQ(form.ComboFieldSeparator->currentText(), ";");
    EXPECT_EQ(form.edtAndet->text(), ";");
    EXPECT_EQ(form.StringGrid1->RowCount(), 8);
    EXPECT_EQ(form.StringGrid1->Cells().Cells(1, 2), "Kasse");
    EXPECT_TRUE(form.Button1->isEnabled());
    // isVisibleTo asks whether the button would show along with the form, so the answer does not
    // depend on the form itself being on screen.
    EXPECT_TRUE(form.Button3->isVisibleTo(&form));
    EXPECT_EQ(form.RoleCombos.Box(4)->currentText(), "Posteringstekst");
    EXPECT_TRUE(dialogs_.Boxes.empty());
}

// Opening reads the first line as a heading line when none of its cells is a number,
// and takes the date layout from the first posting; a file without a heading line
// (as the client delivers it) loads as before.
TEST_F(Preview, AFirstLineWithoutANumberIsTakenForAHeadingLine)
{
    struct Case {
        const char* name;
        std::string file;
        bool heading;
        const char* dateFormat;
    };
    // The heading literal is broken after \xF8 because a hex escape takes in all hex digits that
    // follow, and the "b" of the word is one. In the last case the quotes do not hide the numbers:
    // "5810" still counts as one, so the line is a posting and no heading.
    const Case cases[] = {
        {"a heading line", kPostingsWithHeading, true, "dd-mm-yyyy"},
        {"no heading line", PostingsWithoutHeading(), false, "dd-mm-yyyy"},
        {"a heading line over year-first dates",
         "Konto;Navn;Dato;Bel\xF8"
         "b;Tekst;Bilag\r\n1000;Kasse;2021/01/05;-5,00;x;1\r\n7000;Husleje;2021/01/05;5,00;x;1\r\n",
         true, "yyyy/mm/dd"},
        {"quoted cells as the client writes them",
         "\"5810\";\"Kasse\";\"02-01-2025\";\"3.125,00\";\"Dagens salg\";\"1\"\r\n"
         "\"1010\";\"Salg\";\"02-01-2025\";\"-3.125,00\";\"Dagens salg\";\"1\"\r\n",
         false, "dd-mm-yyyy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFormTALLOX& form = Open(c.file);
        EXPECT_EQ(Converter().HeaderRow, c.heading);
        EXPECT_EQ(form.chkSkipFirstRowCheckBox->isChecked(), c.heading);
        EXPECT_EQ(Converter().DateFormat, c.dateFormat);
        EXPECT_TRUE(dialogs_.Boxes.empty());
    }
}

// Nothing is cut off: the window's layout, every role chooser's longest item, and the
// title of every box the window shows (a frame shows its title in a font of its own).
// A report's title lines are not in the grid; the window says which lines it left out,
// and the grid starts with the heading line.
TEST_F(Preview, AReportsTitleLinesAreLeftOutAndSaidSo)
{
    TFormTALLOX& form = Open(ReadFileBytes(std::string(TALLOX_TEST_DATA) +
                                           "/other_ledgers/report_with_sep_line_titles_and_a_total_line.csv"));
    // isHidden tells whether the label itself was hidden, whatever the state of the window around
    // it.
    EXPECT_FALSE(form.lblReportLines->isHidden());
    EXPECT_EQ(form.lblReportLines->text(), "Linje 1-5 over overskriften er udeladt, da de ikke er posteringer.");
    EXPECT_EQ(form.StringGrid1->Cells().CellView(0, 1), "Dato");
    EXPECT_TRUE(form.chkSkipFirstRowCheckBox->isChecked());
    EXPECT_EQ(Converter().FileLineOfRow(2), 7);

    Open(kPostingsWithHeading);
    // Read through form_, which stands for the window of the second Open; the reference taken from
    // the first is not used beyond it.
    EXPECT_TRUE(form_->lblReportLines->isHidden());
}

TEST_F(Preview, EveryTextFitsAtTheMinimumSize)
{
    TFormTALLOX& form = Open(kPostingsWithHeading);
    EXPECT_EQ(form.minimumSize(), QSize(560, 360));
    form.resize(form.minimumSize());
    // What the layout needs for its contents at this size; more than 560 by 360 would mean that
    // something is squeezed or cut off.
    const QSize needed = form.layout()->minimumSize();
    EXPECT_LE(needed.width(), form.minimumWidth());
    EXPECT_LE(needed.height(), form.minimumHeight());

    const QHeaderView* header = form.StringGrid1->horizontalHeader();
    for (std::int32_t col : form.StringGrid1->ColumnsInView()) {
        SCOPED_TRACE(col);
        const QComboBox* chooser = form.RoleCombos.Box(col);
        ASSERT_NE(chooser, nullptr);
        // The column's right edge, counted from the left of the visible part. A column that ends
        // beyond the viewport has no full width to give its chooser.
        if (header->sectionViewportPosition(col) + header->sectionSize(col) > header->viewport()->width())
            continue;  // partly scrolled out of view, as its cells are
        EXPECT_GE(chooser->width(), chooser->sizeHint().width()) << "\"Posteringstekst\" shows whole";
        EXPECT_GE(chooser->height(), chooser->minimumSizeHint().height());
    }

    // Two OKs that cannot go through, made for the requests they leave in dialogs_.Boxes, which
    // are shown for real below.
    Converter().AccountCol = NoColumn;
    form.Button1Click();
    form.LabelEdtDay->setText("45");
    form.Button1Click();
    ASSERT_EQ(BoxTitles(), (std::vector<QString>{"Kan ikke importere.", "Kan ikke importere."}));
    // dialogs_ merely records what the window wants to show; this hook puts up a real box whose
    // width can be measured.
    ui::DialogHook real;
    for (const ui::MessageBoxRequest& box : dialogs_.Boxes) {
        SCOPED_TRACE(box.Title.toStdString());
        // Queued first because ShowMessageBox returns when the box is closed. The timer fires
        // while the box is up, measures it and accepts it; the accept is what lets the loop go on.
        // Holding box by reference works because the call ends within the same round.
        QTimer::singleShot(0, [&box] {
            QWidget* shown = QApplication::activeModalWidget();
            ASSERT_NE(shown, nullptr);
            EXPECT_GE(shown->width(), ui::TitleBarWidth(box.Title));
            static_cast<QDialog*>(shown)->accept();
        });
        real.ShowMessageBox(&form, box);
    }
}

TEST_F(Preview, TooLittleTextIsNoPostingsData)
{
    struct Case {
        const char* name;
        std::string file;
        bool valid;
    };
    // In the valid case the first line has ten digits, ";" and six digits, 17 characters; the line
    // break inside adds 2 and the "8" one more, which makes 20. The blanks and line breaks before
    // and after do not count. An empty file string stands for a path at which nothing is written.
    const Case cases[] = {
        {"19 characters once trimmed", "  \r\n1234567890;234567\r\n\t\r\n", false},
        {"20 characters once trimmed", "  \r\n1234567890;234567\r\n8\r\n", true},
        {"missing file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes pile up over the rounds, and the checks below count those of this round alone.
        dialogs_.Boxes.clear();
        if (c.file.empty())
            postingsFile_ = folder_.Path("missing.csv");
        else
            postingsFile_ = folder_.Write("postings.csv", c.file);
        // postingsFile_ is set by hand and the window shown with Show(), since one case needs a
        // path with no file behind it.
        TFormTALLOX& form = Show();
        EXPECT_EQ(form.DataValid, c.valid);
        if (c.valid) {
            EXPECT_TRUE(dialogs_.Boxes.empty());
            continue;
        }
        ASSERT_EQ(dialogs_.Boxes.size(), 1u);
        EXPECT_EQ(dialogs_.Boxes[0].Title, "Ingen Posteringer");
        EXPECT_EQ(dialogs_.Boxes[0].Text,
                  "Posterings data er ikke valid eller tom. Prøve eventuelt igen med et andet regnskabs år");
        // The window closes itself as soon as the message loop runs.
        QApplication::processEvents();
        EXPECT_FALSE(form.isVisible());
    }
}

// The box shows the separator the grid splits at, "Andet" holds that character, and both
// stay disabled as when the user picks a listed item.
TEST_F(Preview, TheSeparatorBoxShowsTheSeparatorTheGridSplitsAt)
{
    struct Case {
        const char* name;
        char separator;
        QString item;
    };
    const Case cases[] = {
        {"a semicolon", ';', ";"},
        {"a comma", ',', ","},
        {"a colon", ':', ":"},
        {"a tab", '\t', "TAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The amounts have no decimals and nothing else in the text is a comma, colon or tab, so
        // after the replacement the chosen separator stands between fields and nowhere else. An
        // amount such as "-500,00" would be cut in two in the comma case.
        std::string postings = "Konto;Navn;Dato;Bel\xF8"
                               "b\r\n1000;Kasse;05-01-2021;-500\r\n"
                               "7000;Husleje;05-01-2021;500\r\n2000;Bank;06-01-2021;9\r\n";
        std::replace(postings.begin(), postings.end(), ';', c.separator);
        TFormTALLOX& form = Open(postings);
        EXPECT_EQ(Converter().Separator, c.separator);
        EXPECT_EQ(form.ComboFieldSeparator->currentText(), c.item);
        EXPECT_EQ(form.edtAndet->text(), QString(QChar(c.separator)));
        EXPECT_FALSE(form.edtAndet->isEnabled());
        EXPECT_FALSE(form.lbl6->isEnabled());
        EXPECT_EQ(form.StringGrid1->Cells().Cells(1, 2), "Kasse");
    }
}

// A file browsed to after the user picked "Andet" moves the box from the user's choice to
// the file's separator, without the "&" that picking "Andet" gives.
TEST_F(Preview, BrowsingToATabSeparatedFileShowsTabInTheSeparatorBox)
{
    TFormTALLOX& form = Open(kPostingsWithHeading);
    // Item 4 is "Andet". The assertion on the "&" makes sure that the box really holds a user's
    // choice before the file is changed.
    Choose(form.ComboFieldSeparator, 4);
    ASSERT_EQ(form.edtAndet->text(), "&");
    // The answer has to be in place before the click, because the handler asks for the file and
    // loads it before it returns.
    dialogs_.Answers = {TALLOX_TEST_DATA "/tab_separated.csv"};
    form.btnBrowseSpeedButtonClick();
    EXPECT_EQ(form.ComboFieldSeparator->currentText(), "TAB");
    EXPECT_EQ(form.edtAndet->text(), "\t");
    EXPECT_FALSE(form.edtAndet->isEnabled());
    EXPECT_FALSE(form.lbl6->isEnabled());
    EXPECT_EQ(Converter().Separator, '\t');
    EXPECT_EQ(form.StringGrid1->Cells().Cells(1, 2), "2");
}

TEST_F(Preview, AndetGivesAnAmpersandAndTheFocus)
{
    TFormTALLOX& form = Open("1000&Kasse&05-01-2021&-500,00&x&1\r\n7000&Husleje&05-01-2021&500,00&x&1\r\n");
    // Without an active window QApplication has no focus widget, and the focus check below could
    // not hold.
    Activate();
    Choose(form.ComboFieldSeparator, 4);
    EXPECT_EQ(form.edtAndet->text(), "&");
    EXPECT_TRUE(form.edtAndet->isEnabled());
    EXPECT_TRUE(form.lbl6->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form.edtAndet);
    EXPECT_EQ(Converter().Separator, '&');
    // This file has no heading, so its first posting is in row 1 and the name, the second field,
    // is in column 1.
    EXPECT_EQ(form.StringGrid1->Cells().Cells(1, 1), "Kasse");
}

TEST_F(Preview, ChoosingTabSplitsAtTheTabCharacter)
{
    TFormTALLOX& form = Open("1000\tKasse\t05-01-2021\t-500,00\r\n7000\tHusleje\t05-01-2021\t500,00\r\n");
    // Loading already finds a tab by itself, so the comma is chosen first; the tab that follows is
    // then the box's doing.
    Choose(form.ComboFieldSeparator, 1);
    EXPECT_EQ(Converter().Separator, ',');
    Choose(form.ComboFieldSeparator, 3);
    EXPECT_EQ(form.edtAndet->text(), "\t");
    EXPECT_FALSE(form.edtAndet->isEnabled());
    EXPECT_EQ(Converter().Separator, '\t');
    EXPECT_EQ(form.StringGrid1->Cells().Cells(1, 1), "Kasse");
}

TEST_F(Preview, AnEmptiedSeparatorOrQuoteEditKeepsTheLastCharacter)
{
    TFormTALLOX& form = Open("1000;'Kasse;x';05-01-2021;-500,00\r\n7000;Husleje;05-01-2021;500,00\r\n");
    // With the apostrophe as quote sign the ";" within 'Kasse;x' belongs to the text; otherwise
    // the cell would end at "'Kasse".
    form.edtQuotesign->setText("'");
    EXPECT_EQ(form.StringGrid1->Cells().Cells(1, 1), "Kasse;x");
    // An empty edit has no character to split or quote by. The converter keeps the last ones, the
    // apostrophe and ";", and the cell stays whole.
    form.edtQuotesign->clear();
    form.edtAndet->clear();
    EXPECT_EQ(Converter().QuoteChar, '\'');
    EXPECT_EQ(Converter().Separator, ';');
    EXPECT_EQ(form.StringGrid1->Cells().Cells(1, 1), "Kasse;x");
}

TEST_F(Preview, TheSeparatorAndQuoteEditsRefuseTypingBeyondOneWindows1252Character)
{
    TFormTALLOX& form = Open(kPostingsWithHeading);
    for (QLineEdit* edit : {form.edtAndet, form.edtQuotesign}) {
        // validate takes the text and the position by reference, hence the variables. The
        // validators are asked directly because setText does not turn away text that typing would
        // be refused.
        QString text = "x";
        int position = 1;
        EXPECT_EQ(edit->validator()->validate(text, position), QValidator::Acceptable);
        text = "xy";
        EXPECT_EQ(edit->validator()->validate(text, position), QValidator::Invalid);
        // A single character, so here it is refused for having no place in Windows-1252 and not
        // for its length.
        text = QString::fromUtf8("\xE2\x88\x9E");  // infinity sign
        EXPECT_EQ(edit->validator()->validate(text, position), QValidator::Invalid);
    }
}

TEST_F(Preview, TheHeadingBoxWaitsForTheNextRefresh)
{
    TFormTALLOX& form = Open(kPostingsWithHeading);
    form.chkSkipFirstRowCheckBox->setChecked(false);
    EXPECT_TRUE(Converter().HeaderRow);
    // Resizing refreshes the preview, and that is when the converter takes over the box's state;
    // ticking or clearing the box alone leaves HeaderRow as it was.
    form.resize(form.width() + 10, form.height());
    EXPECT_FALSE(Converter().HeaderRow);
}

TEST_F(Preview, AnEmptyFirstCellKeepsOkDisabled)
{
    // The leading ";" makes the very first field empty. That the second line has an account in the
    // same column does not enable OK.
    TFormTALLOX& form = Open(";Kasse;05-01-2021;-500,00;x;1\r\n7000;Husleje;05-01-2021;500,00;x;1\r\n");
    EXPECT_FALSE(form.Button1->isEnabled());
}

TEST_F(Preview, RefreshWithUnchangedOptionsKeepsTheGrid)
{
    TFormTALLOX& form = Open(kPostingsWithHeading);
    // The model resets when the grid is filled anew, so counting resets tells a real reload from a
    // refresh that found nothing changed.
    int resets = 0;
    QObject::connect(form.StringGrid1->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    form.RefreshPreview(false);
    form.resize(form.width() + 20, form.height());
    // Stands for both refreshes above, the direct one and the one caused by the resize.
    EXPECT_EQ(resets, 0);
    form.edtAndet->setText(",");
    // Exactly one: a new separator must refill the grid, but not twice for a single edit.
    EXPECT_EQ(resets, 1);
}

TEST_F(Preview, DraggedColumnsReturnToFileOrderAtTheNextRefresh)
{
    TFormTALLOX& form = Open(kPostingsWithHeading);
    QHeaderView* header = form.StringGrid1->horizontalHeader();
    // Column 0 goes to the fourth place and columns 1 to 3 each move one to the left, so column 3
    // now stands at 2. Checking both 0 and 3 afterwards shows that the order as a whole came back.
    header->moveSection(0, 3);
    form.RefreshPreview(true);
    // Passing true leaves the dragged order alone; passing false, as below, puts the columns back.
    EXPECT_TRUE(header->sectionsMoved());
    form.RefreshPreview(false);
    EXPECT_EQ(header->visualIndex(0), 0);
    EXPECT_EQ(header->visualIndex(3), 3);
}

TEST_F(Preview, ChoosersExistOnlyForColumnsInView)
{
    std::string wide = "1000;Kasse;05-01-2021;-500,00;x;1";
    // Six fields and 2000 more make 2006. ColCount is one higher than the number of fields, hence
    // 2007 and a last index of 2006.
    for (int i = 0; i < 2000; ++i)
        wide += ";f";
    TFormTALLOX& form = Open(wide + "\r\n7000;Husleje;05-01-2021;500,00;x;1\r\n");
    EXPECT_EQ(form.StringGrid1->ColCount(), 2007);
    EXPECT_EQ(form.RoleCombos.Count(), 2007);
    // Counts the combo boxes anywhere in the form, hidden ones included, so choosers made for
    // columns out of view would show up here. A widget for each of the 2007 columns would make a
    // wide file slow to open.
    EXPECT_LT(form.findChildren<QComboBox*>().size(), 20);
    form.StringGrid1->horizontalScrollBar()->setValue(form.StringGrid1->horizontalScrollBar()->maximum());
    EXPECT_EQ(form.RoleCombos.Box(0), nullptr);
    EXPECT_NE(form.RoleCombos.Box(2006), nullptr);
    // Asked again after scrolling to the far end: the choosers of the columns left behind must not
    // pile up.
    EXPECT_LT(form.findChildren<QComboBox*>().size(), 20);
}

TEST_F(Preview, ARefreshNeverMovesTheFocus)
{
    TFormTALLOX& form = Open(kPostingsWithHeading);
    Activate();
    form.LabeledtYear->setFocus();
    form.RefreshPreview(false);
    // The resize brings a second refresh, this time through the window's own event handling.
    form.resize(form.width() + 30, form.height() + 30);
    EXPECT_EQ(QApplication::focusWidget(), form.LabeledtYear);
    // A refresh must not pass for the user having edited the year either.
    EXPECT_FALSE(form.YearEdited);
}

// Tests of choosing another file while one is shown. The file dialog takes its result from
// dialogs_.Answers, and a refusal is seen by the window still showing postingsFile_ with its 8
// rows.
class Browse : public ImportWindow {
protected:
    // Queues the choice before the click, which runs the dialog and loads the file before it
    // returns. The form comes back with the outcome in place, whether the file was taken or
    // refused.
    TFormTALLOX& OpenThenBrowse(const std::string& chosen)
    {
        TFormTALLOX& form = Open(kPostingsWithHeading);
        dialogs_.Answers.push_back(ui::ToQString(chosen));
        form.btnBrowseSpeedButtonClick();
        return form;
    }
};

TEST_F(Browse, LoadsTheChosenFileAndFindsItsRoles)
{
    // The columns stand in another order than in the file shown first: the date moves from 2 to 0
    // and the account from 0 to 1, so roles kept from the old file would fail the checks.
    const std::string other = folder_.Write("other.csv", "Dato;Konto;Bilag;Bel\xF8"
                                                         "b\r\n"
                                                         "05-01-2021;1000;1;-500,00\r\n"
                                                         "05-01-2021;7000;1;500,00\r\n");
    TFormTALLOX& form = OpenThenBrowse(other);
    EXPECT_EQ(form.edtPathEdit->text(), ui::ToQString(other));
    EXPECT_EQ(Converter().PostingFile, other);
    EXPECT_EQ(Converter().DateCol, 0);
    EXPECT_EQ(Converter().AccountCol, 1);
    EXPECT_TRUE(form.chkSkipFirstRowCheckBox->isChecked());
    ASSERT_EQ(dialogs_.FileDialogs.size(), 1u);
    EXPECT_EQ(dialogs_.FileDialogs[0].Filters.size(), 2u);
    EXPECT_EQ(dialogs_.FileDialogs[0].Filters[0].Pattern, "*.csv");
}

TEST_F(Browse, AFileThatCannotBeLoadedChangesNothing)
{
    const std::string missing = folder_.Path("vanished.csv");
    TFormTALLOX& form = OpenThenBrowse(missing);
    const QString shownBefore = ui::ToQString(postingsFile_);
    EXPECT_EQ(form.edtPathEdit->text(), shownBefore);
    // postingsFile_ still names the file opened first, because browsing does not touch the
    // fixture's own path.
    EXPECT_EQ(Converter().PostingFile, postingsFile_);
    EXPECT_EQ(form.StringGrid1->RowCount(), 8);
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_TRUE(dialogs_.Boxes[0].Text.contains("vanished.csv"));
    EXPECT_EQ(dialogs_.Boxes[0].Title, "Kan ikke åbne filen");
    EXPECT_EQ(dialogs_.Boxes[0].Text, "Filen \"" + ui::ToQString(missing) +
                                          "\" findes ikke; den kan være flyttet, omdøbt eller slettet.\n\nFind "
                                          "filen, og vælg den igen.");
}

TEST_F(Browse, APathOutsideWindows1252IsRefusedNamingTheCharacter)
{
    // Two characters outside Windows-1252, a snowman and an infinity sign; the box is expected to
    // name the first of them.
    const QString chosen = ui::ToQString(folder_.Path("sne-")) + QString::fromUtf8("\xE2\x98\x83-\xE2\x88\x9E.csv");
    TFormTALLOX& form = Open(kPostingsWithHeading);
    // Pushed by hand as a QString, since OpenThenBrowse takes a std::string.
    dialogs_.Answers.push_back(chosen);
    form.btnBrowseSpeedButtonClick();
    EXPECT_EQ(Converter().PostingFile, postingsFile_);
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_EQ(dialogs_.Boxes[0].Title, "Kan ikke åbne filen");
    EXPECT_EQ(dialogs_.Boxes[0].Text, "Filens navn eller sti indeholder tegnet \"" + QString::fromUtf8("\xE2\x98\x83") +
                                          "\", som programmet ikke kan bruge:\n" + chosen +
                                          "\n\nGiv filen og dens mapper navne uden dette tegn, og vælg filen igen.");
}

// Opening a pipe would wait for a writer and freeze the window; a device or folder holds
// no postings. Each is refused before it is opened.
TEST_F(Browse, WhatIsNotARegularFileIsRefusedBeforeItIsOpened)
{
    const std::string folder = folder_.Path("folder.csv");
    std::filesystem::create_directory(folder);
    std::vector<std::string> chosenNames = {folder};
#ifndef _WIN32
    const std::string pipe = folder_.Path("pipe.csv");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The pipe has no writer and /dev/zero has no end, so code that opened and read them would
    // hang the test instead of failing it.
    chosenNames.insert(chosenNames.end(), {pipe, "/dev/zero"});
#endif
    for (const std::string& chosen : chosenNames) {
        SCOPED_TRACE(chosen);
        dialogs_.Boxes.clear();
        // A newly opened window for each name, so that one refusal cannot influence the next.
        TFormTALLOX& form = Open(kPostingsWithHeading);
        dialogs_.Answers.push_back(ui::ToQString(chosen));
        form.btnBrowseSpeedButtonClick();
        EXPECT_EQ(Converter().PostingFile, postingsFile_);
        EXPECT_EQ(form.StringGrid1->RowCount(), 8);
        ASSERT_EQ(dialogs_.Boxes.size(), 1u);
        EXPECT_EQ(dialogs_.Boxes[0].Title, "Kan ikke åbne filen");
        EXPECT_EQ(dialogs_.Boxes[0].Text,
                  "Den valgte er ikke en almindelig fil, men f.eks. en mappe, en enhed eller et rør, og kan ikke "
                  "læses som posteringer:\nCannot open file \"" +
                      ui::ToQString(chosen) + "\". Invalid argument");
    }
}

// Told from the first bytes, before the file is loaded: the box names the file, says what
// it is and what to do, and the window keeps the file it shows.
TEST_F(Browse, AFileThatHoldsNoPostingsIsRefusedSayingWhatItIs)
{
    const std::string data = std::string(TALLOX_TEST_DATA) + "/not_postings/";
    const QString saveAsCsv = "Åbn den i regnearket, gem den som CSV (semikolonsepareret), og vælg CSV filen.";
    struct Case {
        const char* file;
        QString what;
    };
    // Used by two cases: a file of no bytes and one with nothing but a byte order mark and blank
    // lines get the same answer. The texts start with the closing quote because the check puts
    // "Filen", an opening quote and the path in front.
    const QString empty = "\" er tom eller indeholder kun tomme linjer, så der er ingen posteringer at importere."
                          "\n\nEksportér posteringerne igen fra regnskabsprogrammet, og vælg den nye fil.";
    const std::vector<Case> cases = {
        {"spreadsheet_saved_as_xlsx.csv",
         "\" er et regneark (Excel) eller et zip-arkiv, ikke en CSV fil med posteringer.\n\n" + saveAsCsv},
        {"excel_97_workbook_named_csv.csv",
         "\" er et regneark eller dokument fra en ældre udgave af Excel eller Office, ikke en CSV fil med "
         "posteringer.\n\n" +
             saveAsCsv},
        {"pdf_report_named_csv.csv", "\" er et PDF-dokument, ikke en CSV fil med posteringer.\n\nEksportér "
                                     "posteringerne som CSV fra regnskabsprogrammet, og vælg CSV filen."},
        {"png_image_named_csv.csv", "\" indeholder ikke tekst, men f.eks. et billede eller et program, og er ikke en "
                                    "CSV fil med posteringer.\n\nVælg den CSV fil, som posteringerne er gemt i."},
        {"no_bytes.csv", empty},
        {"only_a_mark_and_blank_lines.csv", empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dialogs_.Boxes.clear();
        TFormTALLOX& form = OpenThenBrowse(data + c.file);
        // The path edit, the converter and the grid are checked separately, since a refusal that
        // came too late could have changed one of them and not the others.
        EXPECT_EQ(form.edtPathEdit->text(), ui::ToQString(postingsFile_));
        EXPECT_EQ(Converter().PostingFile, postingsFile_);
        EXPECT_EQ(form.StringGrid1->RowCount(), 8);
        ASSERT_EQ(dialogs_.Boxes.size(), 1u);
        EXPECT_EQ(dialogs_.Boxes[0].Title, "Ingen Posteringer");
        EXPECT_EQ(dialogs_.Boxes[0].Text, "Filen \"" + ui::ToQString(data + c.file) + c.what);
    }
}

TEST_F(Browse, AUtf16FileWithoutItsMarkIsReadAsUtf16)
{
    const std::string file =
        std::string(TALLOX_TEST_DATA) + "/encodings/danish_letters_and_euro_utf16le_without_bom.csv";
    TFormTALLOX& form = OpenThenBrowse(file);
    EXPECT_TRUE(dialogs_.Boxes.empty());
    EXPECT_EQ(Converter().PostingEncoding, TextEncoding::Utf16LE);
    // The cell is spelled in single Windows-1252 bytes, \xC6 and \xF8, while the file has two
    // bytes for each letter, so the text was converted on the way in.
    EXPECT_EQ(form.StringGrid1->Cells().Cells(1, 2), "Kasse \xC6r\xF8");
}

TEST_F(Browse, ANarrowerFileHidesTheSurplusChoosers)
{
    const std::string narrow = folder_.Write("narrow.csv", "1000;05-01-2021;-500,00\r\n7000;05-01-2021;500,00\r\n");
    TFormTALLOX& form = OpenThenBrowse(narrow);
    // Three fields give a ColCount of 4, so 3 is the last column with a chooser. Column 5 had one
    // place in the wider file before and must have none now.
    EXPECT_EQ(form.StringGrid1->ColCount(), 4);
    EXPECT_EQ(form.RoleCombos.Box(5), nullptr);
    EXPECT_NE(form.RoleCombos.Box(3), nullptr);
}

// The dialog starts in the folder of the file the window shows, while that folder exists;
// a starting folder given to the dialog itself is kept.
TEST_F(Browse, TheDialogStartsInTheShownFilesFolder)
{
    const std::string shownFolder = folder_.Path("Regnskab 2021");
    // Never created here: a folder set on the dialog is expected to be passed on as it is, whereas
    // the shown file's folder counts just while it exists.
    const std::string ownFolder = folder_.Path("andre");
    struct Case {
        const char* name;
        QString dialogsOwnFolder;
        bool folderRemoved;
        QString startsIn;
    };
    const Case cases[] = {
        {"the shown file's folder", {}, false, ui::ToQString(shownFolder + "/")},  // as the file is named below
        {"a folder no longer there", {}, true, {}},
        {"the dialog's own folder", ui::ToQString(ownFolder), false, ui::ToQString(ownFolder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, because the second case removes it.
        std::filesystem::create_directories(shownFolder);
        dialogs_.FileDialogs.clear();
        TFormTALLOX& form = Open(kPostingsWithHeading, "Regnskab 2021/postings.csv");
        form.FileOpenDialog1.InitialFolder = c.dialogsOwnFolder;
        // Removed after Open, since the window must first have loaded a file from it.
        if (c.folderRemoved)
            std::filesystem::remove_all(shownFolder);
        form.edtPathEditClick();
        ASSERT_EQ(dialogs_.FileDialogs.size(), 1u);
        EXPECT_EQ(dialogs_.FileDialogs[0].InitialFolder, c.startsIn);
        // The starting folder is worked out for one showing and not stored in the dialog;
        // otherwise it would pass for the dialog's own folder the next time and no longer follow
        // the shown file.
        EXPECT_EQ(form.FileOpenDialog1.InitialFolder, c.dialogsOwnFolder);
    }
}

TEST_F(Browse, CancellingChangesNothing)
{
    TFormTALLOX& form = Open(kPostingsWithHeading);
    // No answer is queued, which the dialog hook takes as Cancel. Clicking the path edit opens the
    // same dialog as the browse button.
    form.edtPathEditClick();
    EXPECT_EQ(dialogs_.FileDialogs.size(), 1u);
    EXPECT_EQ(Converter().PostingFile, postingsFile_);
    EXPECT_TRUE(dialogs_.Boxes.empty());
}

}  // namespace
