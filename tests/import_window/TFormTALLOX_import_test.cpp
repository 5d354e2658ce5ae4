// The import window's OK command: role checks, the fiscal-year confirmation, the
// export with its progress, Cancel and closing.
#include "import_window/import_window_fixture.h"

#include "platform/ui/application.h"
#include "support/read_only_folder.h"
#include "text/files.h"

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <map>

namespace {

// Runs the OK command from the button to the written SIE file, and the ways it can be refused,
// abandoned or fail. PressOk and RunImport return once the command or window is done, so whatever
// has to happen during the wait for the confirmation is queued on a zero timer beforehand. Missing
// roles, a folder that takes no file and an impossible first day are told before the confirmation;
// unreadable dates, export errors and the checks of the file come after it. Each outcome is read
// from the recorded boxes, the file on disk, ImportDone and the state of the controls.
class Import : public ImportWindow {
protected:
    static std::string ReadBytes(const std::string& path)
    {
        // The size is passed along, so a zero byte in the file would not cut the text short.
        const LargeString bytes = ReadWholeFile(path);
        return std::string(bytes.data(), bytes.size());
    }
    std::string SieText() const { return ReadBytes(SiePath()); }
    // This is also true of a folder at that path, so the tests that put one there to make the
    // export fail look at ImportDone instead.
    bool SieWritten() const { return std::filesystem::exists(SiePath()); }
    // Runs f as soon as the confirmation panel waits, then confirms.
    void OnConfirmation(std::function<void()> f)
    {
        // The timer fires when an event loop next runs, which is the command's own wait for the
        // confirmation, so this must be called before PressOk. The form is the timer's context: if
        // the form is destroyed first, the call is dropped. f is copied because OnConfirmation has
        // returned by the time it runs.
        QTimer::singleShot(0, form_.get(), [this, f] {
            EXPECT_TRUE(form_->pnl_Changedates->isVisible());
            f();
            // Confirming comes after f, so that what f wrote into the panel is what gets
            // confirmed.
            form_->Button6Click();
        });
    }
    void ExpectUsableAgain()
    {
        // A button, the grid and an edit stand for the rest here;
        // AFailedExportGivesBackEveryControlAsItWas compares all named controls.
        EXPECT_FALSE(form_->CommandRunning());
        EXPECT_FALSE(form_->pnl_Changedates->isVisible());
        EXPECT_TRUE(form_->Button1->isEnabled());
        EXPECT_TRUE(form_->StringGrid1->isEnabled());
        EXPECT_TRUE(form_->LabeledtYear->isEnabled());
    }
};

TEST_F(Import, MissingRolesAreReportedOneAtATimeInOrder)
{
    struct Case {
        const char* name;
        // Pointers to members, so that a case can list the converter's role fields to be cleared.
        std::vector<std::int32_t TALLOXRec::*> cleared;
        const char* text;
        const char* title;
    };
    // The order is account, amount, date, voucher. The first two cases also clear roles that come
    // later in it, and still one box is expected, about the earliest: with amount and voucher both
    // missing, it speaks of the amount alone.
    const Case cases[] = {
        {"no role at all",
         {&TALLOXRec::AccountCol, &TALLOXRec::AmountCol, &TALLOXRec::DateCol, &TALLOXRec::VoucherCol},
         "Vælg kolonne der indeholder Konto numre",
         "Kan ikke importere."},
        {"no amount",
         {&TALLOXRec::AmountCol, &TALLOXRec::VoucherCol},
         "Vælg kolonne der indeholder Beløb",
         "Kan ikke importere."},
        {"no date", {&TALLOXRec::DateCol}, "Vælg kolonne der indeholder datoer", "Kan ikke importere."},
        {"no voucher",
         {&TALLOXRec::VoucherCol},
         "Der er ikke valgt en kolonne der indeholder Bilag/posteringer.",
         "Kan ikke importere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.Boxes.clear();
        Open(PostingsWithoutHeading());
        // Opening finds the roles from the data, so they can be cleared only afterwards.
        for (auto role : c.cleared)
            Converter().*role = NoColumn;
        PressOk();
        ASSERT_EQ(dialogs_.Boxes.size(), 1u);
        EXPECT_EQ(dialogs_.Boxes[0].Text, c.text);
        EXPECT_EQ(dialogs_.Boxes[0].Title, c.title);
        EXPECT_FALSE(form_->pnl_Changedates->isVisible());
        EXPECT_TRUE(form_->Button1->isEnabled());
        EXPECT_FALSE(SieWritten());
    }
}

TEST_F(Import, ARoleOnAColumnTheGridLacksCountsAsMissing)
{
    Open(PostingsWithoutHeading());
    // Columns count from 0, so the column count is the first number past the grid. OK must treat
    // it as no choice and also set the field back to NoColumn.
    Converter().VoucherCol = form_->StringGrid1->ColCount();
    PressOk();
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_EQ(dialogs_.Boxes[0].Title, "Kan ikke importere");
    EXPECT_EQ(Converter().VoucherCol, NoColumn);
}

TEST_F(Import, OkWritesTheSieFileAndRunImportReportsIt)
{
    postingsFile_ = folder_.Write("postings.csv", PostingsWithoutHeading());
    form_ = std::make_unique<TFormTALLOX>();
    // Queued before RunImport, which shows the window and does not return until it is closed.
    QTimer::singleShot(0, form_.get(), [this] { PressOkAndConfirm(); });
    EXPECT_TRUE(RunImport("12345678", "Bager Hansen ApS"));
    EXPECT_TRUE(dialogs_.Boxes.empty());
    EXPECT_EQ(form_->GetSieFileName(), SiePath());
    const std::string sie = SieText();
    // The number and the name given to RunImport end up in the file's company records.
    EXPECT_NE(sie.find("#ORGNR\t\t\"12345678\""), std::string::npos);
    EXPECT_NE(sie.find("#FNAMN\t\t\"Bager Hansen ApS\""), std::string::npos);
    // The fiscal year is the calendar year proposed from the postings. SIE dates are written year
    // first, so 05-01-2021 becomes 20210105.
    EXPECT_NE(sie.find("#RAR\t\t0\t20210101\t20211231"), std::string::npos);
    EXPECT_NE(sie.find("20210105"), std::string::npos);
    EXPECT_FALSE(form_->isVisible());
    // The posting lines are let go once the import is over.
    EXPECT_EQ(Converter().PostingLines, nullptr);
}

TEST_F(Import, CancelWritesNothing)
{
    postingsFile_ = folder_.Write("postings.csv", PostingsWithoutHeading());
    form_ = std::make_unique<TFormTALLOX>();
    QTimer::singleShot(0, form_.get(), [this] { form_->Button2Click(); });
    EXPECT_FALSE(RunImport("", ""));
    // An empty file name goes with the false result, so the caller has nothing to pick up.
    EXPECT_EQ(form_->GetSieFileName(), "");
    EXPECT_FALSE(SieWritten());
}

TEST_F(Import, NoPostingsMeansRunImportIsFalse)
{
    postingsFile_ = folder_.Write("postings.csv", "too short");
    form_ = std::make_unique<TFormTALLOX>();
    // Nothing is queued to close a window: without postings RunImport has to return by itself,
    // after its box.
    EXPECT_FALSE(RunImport("", ""));
    EXPECT_EQ(BoxTitles(), std::vector<QString>{"Ingen Posteringer"});
}

// The first posting's date gives no layout, so the panel's selected one is shown; the
// export must read the dates as shown, day first.
TEST_F(Import, TheSelectedLayoutIsTheOneUsed)
{
    Open("1000;Kasse;PR-01-2021;-500,00;x;1\r\n7000;Husleje;PR-01-2021;500,00;x;1\r\n"
         "1000;Kasse;05-01-2021;-80,00;x;2\r\n7200;Gebyr;05-01-2021;80,00;x;2\r\n");
    ASSERT_EQ(form_->RadioGroup1->ItemIndex(), 0);
    PressOkAndConfirm();
    ASSERT_TRUE(SieWritten());
    // 05-01-2021 reads both ways: day first it is 5 January, 20210105, and month first 1 May,
    // 20210501. Finding the one and not the other shows which layout the export used.
    EXPECT_NE(SieText().find("20210105"), std::string::npos);
    EXPECT_EQ(SieText().find("20210501"), std::string::npos);
}

// Before anything is written, the date column is read as the export reads it; the first
// date it cannot read is named with its line in the file, and nothing is written.
TEST_F(Import, ADateTheExportCannotReadIsNamedAndNothingIsWritten)
{
    struct Case {
        const char* name;
        std::string file;
        bool heading;
        QString text;
    };
    const std::string unreadable = ReadBytes(TALLOX_TEST_DATA "/unreadable_dates_and_amounts.csv");
    const QString chooseLayout = "Vælg under \"Dato Format\" den separator og det format, datoerne er skrevet med.";
    const Case cases[] = {
        {"a year-first date among day-first ones", unreadable, false,
         "Datoen \"2021-01-10\" i linje 4 kan ikke læses som dd-mm-åååå.\n\n" + chooseLayout},
        {"blank lines before it count", "\r\n \r\n" + unreadable, false,
         "Datoen \"2021-01-10\" i linje 6 kan ikke læses som dd-mm-åååå.\n\n" + chooseLayout},
        {"a heading line read as a posting", kPostingsWithHeading, false,
         "Datoen \"Dato\" i linje 1 kan ikke læses som dd-mm-åååå.\n\nEr linje 1 en overskrift, så sæt flueben i "
         "\"Første linjen er overskrifter\". Ellers vælg under \"Dato Format\" den separator og det format, "
         "datoerne er skrevet med."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.Boxes.clear();
        Open(c.file);
        // Set after opening, which may itself take the first line for a heading and tick the box.
        form_->chkSkipFirstRowCheckBox->setChecked(c.heading);
        // A file from an earlier import lies at the target path; its unchanged text afterwards
        // proves that the refusal came before any writing.
        folder_.Write("postings.se", "an earlier SIE file");
        PressOkAndConfirm();
        ASSERT_EQ(dialogs_.Boxes.size(), 1u);
        EXPECT_EQ(dialogs_.Boxes[0].Title, "Kan ikke importere.");
        EXPECT_EQ(dialogs_.Boxes[0].Text, c.text);
        EXPECT_EQ(SieText(), "an earlier SIE file");
        ExpectUsableAgain();
        EXPECT_FALSE(form_->ImportDone);
        EXPECT_TRUE(form_->isVisible());
    }
}

// A file no SIE reader takes is no import: the box names the amounts that are no number
// (amounts as ledgers write them, "12,5 kr", are numbers), nothing is offered for upload,
// and the window stays open to put them right.
TEST_F(Import, AmountsThatAreNoNumbersEndInABoxAndNoImport)
{
    Open(ReadBytes(TALLOX_TEST_DATA "/abc_and_kroner_amounts_with_heading.csv"));
    PressOkAndConfirm();
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_EQ(dialogs_.Boxes[0].Title, "Kan ikke importere.");
    EXPECT_EQ(dialogs_.Boxes[0].Text,
              "SIE filen kan ikke bruges: den indeholder beløb, der ikke er tal, og sådan en fil kan intet "
              "regnskabsprogram indlæse.\n\n"
              "Beløb der ikke er tal: 1 (linje 3, bilag 1: \"abc\")\n\n"
              "Vælg den kolonne, der indeholder beløbene (eller kolonnerne Debet og Kredit), eller ret beløbene i "
              "filen, og tryk OK igen.");
    // A SIE file does exist at this point, as the last check reads it. That ImportDone is false
    // and the window still open is what tells that it was refused.
    EXPECT_FALSE(form_->ImportDone);
    EXPECT_TRUE(form_->isVisible());
    ExpectUsableAgain();
    // "12,5 kr" is written as 12.5, so the box counts one bad amount, "abc", and not two.
    EXPECT_NE(SieText().find("\t12.5\t"), std::string::npos) << "a ledger's amount is read";
}

// The SIE file is written; the box of what the checks found comes before the window
// closes, and so before the caller's success message.
TEST_F(Import, WhatTheChecksFindIsShownBeforeTheWindowCloses)
{
    // -500,00 and 499,99 in voucher 1 leave -0.01, the smallest difference in whole øre.
    postingsFile_ = folder_.Write("postings.csv", "1000;Kasse;05-01-2021;-500,00;Husleje;1\r\n"
                                                  "7000;Husleje;05-01-2021;499,99;Husleje;1\r\n");
    form_ = std::make_unique<TFormTALLOX>();
    QTimer::singleShot(0, form_.get(), [this] { PressOkAndConfirm(); });
    // A finding of the checks is a warning: the import still counts as done.
    EXPECT_TRUE(RunImport("", ""));
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_EQ(dialogs_.Boxes[0].Title, "Kontrol af SIE filen");
    EXPECT_EQ(dialogs_.Boxes[0].Text, "SIE filen er skrevet, men kontrollen af den fandt:\n\n"
                                      "Bilag der ikke summer til 0: 1 (bilag 1 (2021-01-05): difference -0.01)");
    EXPECT_TRUE(SieWritten());
}

// With balance files, each account the postings do not add up to is named; balances
// that add up say nothing.
TEST_F(Import, BalancesThePostingsDoNotAddUpToAreShown)
{
    const std::string data = TALLOX_TEST_DATA "/cli/";
    struct Case {
        const char* name;
        const char* postings;
        bool boxShown;
    };
    const Case cases[] = {
        {"postings that add up", "postings_of_1000_and_3000.csv", false},
        {"the last posting missing", "postings_missing_the_last.csv", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.Boxes.clear();
        postingsFile_ = folder_.Write("postings.csv", ReadBytes(data + c.postings));
        form_ = std::make_unique<TFormTALLOX>();
        // Both names are set before the window runs, as the checks compare the postings with these
        // files during the OK command.
        form_->BalanceFileName = data + "saldo_of_1000_and_3000.csv";
        form_->OpeningBalanceFileName = data + "ib_of_1000.csv";
        QTimer::singleShot(0, form_.get(), [this] {
            form_->Button3Click();  // "Find Felt typer"
            PressOkAndConfirm();
            // After a successful OK the window is closed already, and this must not turn the
            // result into a cancel: RunImport is still expected to be true.
            form_->reject();  // after a refusal: the window must not wait for a person
        });
        EXPECT_TRUE(RunImport("", ""));
        // One box or none, depending on the case; the import succeeds in both.
        ASSERT_EQ(dialogs_.Boxes.size(), c.boxShown ? 1u : 0u);
        if (!c.boxShown)
            continue;
        EXPECT_EQ(dialogs_.Boxes[0].Title, "Kontrol af SIE filen");
        // The difference is what was found less what the balance file says: 100.00 - (-150.50) =
        // 250.50. The end of the text is compared, which leaves room for other findings before it.
        EXPECT_TRUE(dialogs_.Boxes[0].Text.endsWith("\nKonti der ikke stemmer med saldofilen: 1 (konto 3000 (linje 2 i "
                                                    "saldofilen): resultat -150.50, fundet 100.00, difference 250.50)"))
            << dialogs_.Boxes[0].Text.toStdString();
    }
}

// The box is tried both ways, with no call of RefreshPreview between the change and OK, so the
// command must read the box itself.
TEST_F(Import, TheHeadingBoxCountsAtOkWithoutARefresh)
{
    Open(kPostingsWithHeading);
    form_->Button3Click();
    // Button3Click has just found the heading; the box as the user leaves it outranks that
    // finding.
    form_->chkSkipFirstRowCheckBox->setChecked(false);
    PressOkAndConfirm();
    EXPECT_FALSE(Converter().HeaderRow);
    // With the heading read as a posting, the first OK is refused with a box over its date.
    dialogs_.Boxes.clear();
    Open(kPostingsWithHeading);
    form_->chkSkipFirstRowCheckBox->setChecked(true);
    form_->RadioGroup1->Button(1)->click();
    PressOkAndConfirm();
    ASSERT_TRUE(SieWritten());
    // A word of the heading line, which would be in the file had that line been exported as a
    // posting.
    EXPECT_EQ(SieText().find("Tekst"), std::string::npos);
}

TEST_F(Import, TheConfirmedFiscalYearIsNormalisedAndStored)
{
    Open(PostingsWithoutHeading());
    form_->labeledtMonth->setText("03");
    form_->LabeledtYear->setText("2020");
    OnConfirmation([this] {
        // A year from 1 March 2020 ends on 28 February 2021. The panel shows the month as a bare
        // "2"; after the confirmation it is "02".
        EXPECT_EQ(form_->LabeledEdit4->text(), "2021");
        EXPECT_EQ(form_->LabeledEdit5->text(), "2");
        EXPECT_EQ(form_->LabeledEdit6->text(), "28");
        // The short year is completed on confirming: "20" becomes 2020, the year the window had,
        // so the last day still fits.
        form_->LabeledEdit1->setText("20");
    });
    PressOk();
    EXPECT_EQ(Converter().TaxYear, 2020);
    EXPECT_EQ(Converter().YearStart, "01032020");
    EXPECT_EQ(Converter().YearEnd, "28022021");
    EXPECT_EQ(form_->LabeledEdit5->text(), "02");
}

TEST_F(Import, AnInvalidFiscalYearLeavesTheWindowUsable)
{
    struct Case {
        const char* name;
        // A null entry becomes an empty std::function, which tests false, so each case spoils
        // either the window or the panel.
        std::function<void(TFormTALLOX&)> spoil;       // before OK
        std::function<void(TFormTALLOX&)> spoilPanel;  // while the panel waits
    };
    const Case cases[] = {
        {"impossible first day in the window", [](TFormTALLOX& form) { form.LabelEdtDay->setText("45"); }, nullptr},
        {"a panel year that is no number", nullptr, [](TFormTALLOX& form) { form.LabeledEdit1->setText("x"); }},
        {"31 April in the window",
         [](TFormTALLOX& form) {
             form.labeledtMonth->setText("04");
             form.LabelEdtDay->setText("31");
         },
         nullptr},
        {"a panel last day of 31 June", nullptr,
         [](TFormTALLOX& form) {
             form.LabeledEdit4->setText("2022");
             form.LabeledEdit5->setText("6");
             form.LabeledEdit6->setText("31");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.Boxes.clear();
        Open(PostingsWithoutHeading());
        if (c.spoil)
            c.spoil(*form_);
        // The confirmation is queued just for the panel cases. An impossible date in the window
        // itself has to be refused before the panel is shown, so there would be nothing to
        // confirm.
        if (c.spoilPanel)
            OnConfirmation([this, &c] { c.spoilPanel(*form_); });
        PressOk();
        ASSERT_EQ(dialogs_.Boxes.size(), 1u);
        EXPECT_EQ(dialogs_.Boxes[0].Text, "Ugyldig dato i regnskabsåret");
        EXPECT_EQ(dialogs_.Boxes[0].Title, "Kan ikke importere.");
        ExpectUsableAgain();
        EXPECT_FALSE(SieWritten());
        QApplication::processEvents();  // a confirmation that never came must not linger
    }
}

TEST_F(Import, AFailedExportShowsItsErrorAndLeavesTheWindowUsable)
{
    Open(PostingsWithoutHeading());
    std::filesystem::create_directory(SiePath());  // the SIE file cannot take its place
    PressOkAndConfirm();
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_EQ(dialogs_.Boxes[0].Title, "Error");
    // The fixed middle of the message is compared, as the rest depends on the error and the
    // system.
    EXPECT_TRUE(dialogs_.Boxes[0].Text.contains(" error raised, with message : "));
    ExpectUsableAgain();
    EXPECT_FALSE(form_->ImportDone);
    EXPECT_FALSE(form_->Panel3->isVisible());
    // "Andet:" is for a separator the box does not list, as before the command.
    EXPECT_EQ(form_->ComboFieldSeparator->currentText(), ";");
    EXPECT_FALSE(form_->edtAndet->isEnabled());
    EXPECT_FALSE(form_->lbl6->isEnabled());
    EXPECT_TRUE(form_->isVisible());
    // After a failed export Cancel still has to close the window; a command thought to be running
    // would hold it open.
    form_->Button2Click();
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(Import, AFolderThatTakesNoNewFileIsToldBeforeTheFiscalYearAndKeepsTheEarlierFile)
{
    Open(PostingsWithoutHeading());
    const std::string earlier = "#FLAGGA 0\r\n";
    folder_.Write("postings.se", earlier);
    // Comes last, since the postings and the earlier SIE file must be in the folder before it
    // stops taking files.
    const ReadOnlyFolder readOnly(folder_.Root());
    // Some accounts, such as root on Unix systems, write regardless of the permissions; the
    // refusal cannot be brought about there.
    if (!readOnly.TakesNoNewFile())
        GTEST_SKIP() << "this system writes in a folder without write permission";
    bool confirmationShown = false;
    // OnConfirmation would not do here: it expects the panel and confirms it, while this just
    // records whether the panel ever appeared.
    QTimer::singleShot(0, form_.get(), [&] { confirmationShown = form_->pnl_Changedates->isVisible(); });
    PressOk();
    EXPECT_FALSE(confirmationShown);
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_EQ(dialogs_.Boxes[0].Title, "Kan ikke importere.");
    EXPECT_TRUE(dialogs_.Boxes[0].Text.startsWith("SIE filen kan ikke gemmes i mappen \"" +
                                                  ui::ToQString(folder_.Root().string()) + "\", "))
        << dialogs_.Boxes[0].Text.toStdString();
    EXPECT_TRUE(dialogs_.Boxes[0].Text.contains("Dokumenter"));
    EXPECT_EQ(SieText(), earlier);
    // The postings and the earlier SIE file, and nothing more: trying the folder must leave no
    // file of its own behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Root()), {}), 2);
    ExpectUsableAgain();
    EXPECT_FALSE(form_->ImportDone);
    EXPECT_FALSE(form_->edtAndet->isEnabled());
    EXPECT_TRUE(form_->isVisible());
}

// Every control is as enabled after a refused OK as before it: what the command disables
// it gives back, and nothing it did not disable.
TEST_F(Import, AFailedExportGivesBackEveryControlAsItWas)
{
    Open(PostingsWithoutHeading());
    const auto enabledStates = [this] {
        std::map<QString, bool> states;
        // Children without a name cannot be matched between the two snapshots, and names starting
        // with "qt_" belong to Qt's own inner widgets.
        for (QWidget* child : form_->findChildren<QWidget*>())
            if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_"))
                states[child->objectName()] = child->isEnabled();
        return states;
    };
    const std::map<QString, bool> before = enabledStates();
    std::filesystem::create_directory(SiePath());  // the SIE file cannot take its place
    PressOkAndConfirm();
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    const std::map<QString, bool> after = enabledStates();
    // Compared by name, so a control that was disabled before OK must still be disabled. A control
    // that has disappeared makes at() throw, which fails the test too.
    for (const auto& [name, enabled] : before) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(after.at(name), enabled);
    }
}

// The frame's close button; Esc only ends the confirmation (TFormTALLOX_keyboard_test.cpp).
TEST_F(Import, ClosingWhileTheConfirmationWaitsAbandonsTheCommand)
{
    Open(PostingsWithoutHeading());
    // Closing has to end the wait for the confirmation as well; otherwise PressOk would never
    // return.
    QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
    PressOk();
    EXPECT_FALSE(form_->ImportDone);
    EXPECT_FALSE(SieWritten());
    EXPECT_FALSE(form_->pnl_Changedates->isVisible());
    EXPECT_TRUE(form_->Button1->isEnabled());
    EXPECT_FALSE(form_->isVisible());
}

// In a process of its own: a program asked to end stays so.
TEST_F(Import, AQuitRequestWhileTheConfirmationWaitsAbandonsTheCommand)
{
    // In this style the child starts the test program afresh and runs up to the death test,
    // instead of going on from a bare fork, which suits a program with a window system and
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto quitDuringConfirmation = [this] {
        Open(PostingsWithoutHeading());
        QTimer::singleShot(0, form_.get(), [] { ui::Application::Terminate(); });
        PressOk();
        // Expectations that fail in the child do not reach the parent, so all conditions are
        // folded into the exit code: 0 when every one holds.
        const bool ok = !form_->ImportDone && !SieWritten() && !form_->pnl_Changedates->isVisible() &&
                        form_->Button1->isEnabled() && !form_->isVisible();
        // _Exit flushes no streams, so pending output would be lost without this.
        std::fflush(nullptr);
        std::_Exit(ok ? 0 : 1);  // the windows are still open: no clean-up at exit
    };
    EXPECT_EXIT(quitDuringConfirmation(), testing::ExitedWithCode(0), "");
}

TEST_F(Import, AClosePastTheConfirmationWaitsForTheExport)
{
    Open(PostingsWithoutHeading());
    // The inner timer is set during the confirmation but fires on a later turn of an event loop,
    // when Button6Click has already confirmed. The close then meets the running export, which must
    // finish before the window goes.
    OnConfirmation([this] { QTimer::singleShot(0, form_.get(), [this] { form_->close(); }); });
    PressOk();
    EXPECT_TRUE(SieWritten());
    EXPECT_TRUE(form_->ImportDone);
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(Import, WhileTheCommandRunsARefreshOnlyPlacesTheChoosers)
{
    Open(PostingsWithoutHeading());
    OnConfirmation([this] {
        EXPECT_TRUE(form_->CommandRunning());
        EXPECT_FALSE(form_->Button1->isEnabled());
        // The panel's own button has to stay enabled, or the command could never be confirmed.
        EXPECT_TRUE(form_->Button6->isEnabled());
        EXPECT_FALSE(form_->RoleCombos.Box(0)->isEnabled());
        form_->edtAndet->setText(",");
        // The resize brings on a refresh. Outside the command it would take over the comma just
        // typed; now the separator must stay a semicolon and the disabled controls disabled, since
        // the export relies on the settings as they were at OK.
        form_->resize(form_->width() + 30, form_->height());
        EXPECT_EQ(Converter().Separator, ';');
        EXPECT_FALSE(form_->Button1->isEnabled());
        EXPECT_FALSE(form_->StringGrid1->isEnabled());
    });
    PressOk();
    EXPECT_TRUE(SieWritten());
}

TEST_F(Import, TheTimerShowsProgressOnlyWhileThePanelIsShown)
{
    Open(PostingsWithoutHeading());
    // Set by hand in place of a running export, and the timer's handler is called directly, so
    // nothing depends on timing.
    Converter().VoucherIndex = 150;
    Converter().VoucherHigh = 420;
    form_->Timer1Timer();
    EXPECT_EQ(form_->lblProgress->text(), "Konvertere. Vent venligst...");
    form_->Panel3->show();
    // The numbers are unchanged since the first call; showing the panel is what lets them into the
    // text.
    form_->Timer1Timer();
    EXPECT_EQ(form_->lblProgress->text(), "Konvertere (150 af 420)  Vent venligst...");
}

}  // namespace
