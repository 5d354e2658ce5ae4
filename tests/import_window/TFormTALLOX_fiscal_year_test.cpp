// The import window's fiscal-year edits: the proposal from the data, the rules, the
// last day shown, and what reaches the converter.
#include "import_window/import_window_fixture.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// Opens postings dated in a chosen year, edits the fiscal year's first day in three line edits and
// checks what the window makes of it. A test sets the text first, then sends the focus or key
// event that makes the window take it over, or lets a refresh do so. The outcome is read in three
// places: the completed edits, the last day in Label2, and the converter's TaxYear, YearStart and
// YearEnd. An impossible date must leave the converter with the year it had.
class FiscalYear : public ImportWindow {
protected:
    // setText sends no focus or key event, so the tests that want the text taken over follow it
    // with Leave, PressEnter or a refresh.
    void Type(QLineEdit* edit, const QString& text) { edit->setText(text); }
    void Leave(QLineEdit* edit, Qt::FocusReason reason = Qt::TabFocusReason)
    {
        // sendEvent delivers at once, so the window has reacted when Leave returns. The edit need
        // not have had the focus.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(edit, &out);
    }
    void PressEnter(QLineEdit* edit)
    {
        // The release alone is sent, and it is enough for the edits to be taken over.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &release);
    }
    // Postings dated in the given year.
    static std::string PostingsIn(const std::string& year)
    {
        // The two amounts cancel out within voucher 1, and the day-first date gives the window a
        // year to propose.
        return "1000;Kasse;05-01-" + year + ";-500,00;x;1\r\n7000;Husleje;05-01-" + year + ";500,00;x;1\r\n";
    }
};

TEST_F(FiscalYear, TheDataYearIsProposedAsACalendarYear)
{
    TFormTALLOX& form = Open(PostingsIn("2019"));
    EXPECT_EQ(form.LabeledtYear->text(), "2019");
    EXPECT_EQ(form.labeledtMonth->text(), "01");
    EXPECT_EQ(form.LabelEdtDay->text(), "01");
    EXPECT_TRUE(form.Label2->isVisibleTo(&form));
    // A year from 1 January 2019 ends the day before 1 January 2020. The label has the year first,
    // the converter's strings the day first: 31122019.
    EXPECT_EQ(form.Label2->text(), " - 2019 12 31");
    EXPECT_EQ(Converter().TaxYear, 2019);
    EXPECT_EQ(Converter().YearStart, "01012019");
    EXPECT_EQ(Converter().YearEnd, "31122019");
    EXPECT_EQ(FormatState.DateLayout, "ddmmyyyy");
}

TEST_F(FiscalYear, YearsAtTheBoundsAreNotProposed)
{
    // Both bounds are themselves excluded, so the proposal falls back to 2026 instead of the year
    // in the data.
    for (const std::string year : {"1900", "2100"}) {
        SCOPED_TRACE(year);
        TFormTALLOX& form = Open(PostingsIn(year));
        EXPECT_EQ(form.LabeledtYear->text(), "2026");
        EXPECT_EQ(Converter().TaxYear, 2026);
    }
}

TEST_F(FiscalYear, ShortTextsAreCompleted)
{
    TFormTALLOX& form = Open(PostingsIn("2019"));
    Type(form.LabeledtYear, "19");
    Type(form.labeledtMonth, "7");
    Type(form.LabelEdtDay, "1");
    // Leaving one edit completes all three: "19" becomes 2019, "7" becomes 07 and "1" becomes 01.
    // A year from 1 July 2019 then ends on 30 June 2020.
    Leave(form.labeledtMonth);
    EXPECT_EQ(form.LabeledtYear->text(), "2019");
    EXPECT_EQ(form.labeledtMonth->text(), "07");
    EXPECT_EQ(form.LabelEdtDay->text(), "01");
    EXPECT_EQ(form.Label2->text(), " - 2020 06 30");
    EXPECT_EQ(Converter().YearStart, "01072019");
    EXPECT_EQ(Converter().YearEnd, "30062020");
}

TEST_F(FiscalYear, TheFirstOfMarchEndsOnTheLastDayOfFebruary)
{
    TFormTALLOX& form = Open(PostingsIn("2019"));
    Type(form.labeledtMonth, "03");
    PressEnter(form.labeledtMonth);
    EXPECT_EQ(Converter().YearEnd, "28022020");
    Type(form.LabeledtYear, "2020");
    PressEnter(form.LabeledtYear);
    EXPECT_EQ(Converter().YearEnd, "28022021");
}

TEST_F(FiscalYear, LeavingTheYearEditOnlyMarksItEdited)
{
    TFormTALLOX& form = Open(PostingsIn("2019"));
    Type(form.LabeledtYear, "2018");
    Leave(form.LabeledtYear);
    EXPECT_TRUE(form.YearEdited);
    // The typed 2018 waits in the edit. The refresh below must keep it rather than propose the
    // data's 2019 again, and hand it to the converter.
    EXPECT_EQ(Converter().TaxYear, 2019);
    form.RefreshPreview(false);
    EXPECT_EQ(form.LabeledtYear->text(), "2018");
    EXPECT_EQ(Converter().TaxYear, 2018);
}

TEST_F(FiscalYear, LosingTheWindowsActivationIsNoExit)
{
    TFormTALLOX& form = Open(PostingsIn("2019"));
    // The focus reason tells a real exit from the window going inactive or a popup opening.
    Leave(form.LabeledtYear, Qt::ActiveWindowFocusReason);
    Leave(form.labeledtMonth, Qt::PopupFocusReason);
    EXPECT_FALSE(form.YearEdited);
}

TEST_F(FiscalYear, AnImpossibleDayIsReportedByItsEditAndKeepsThePreviousYear)
{
    struct Case {
        const char* name;
        const char* month;
        const char* day;
    };
    // Day 45 fits no month, while day 31 is wrong just because April has 30 days, so the day must
    // be checked together with its month.
    const Case cases[] = {{"day 45", "01", "45"}, {"31 April", "04", "31"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded boxes outlive a round of the loop, and the count below must be of this case
        // alone.
        dialogs_.Boxes.clear();
        TFormTALLOX& form = Open(PostingsIn("2019"));
        Type(form.labeledtMonth, c.month);
        Type(form.LabelEdtDay, c.day);
        Leave(form.LabelEdtDay);
        ASSERT_EQ(dialogs_.Boxes.size(), 1u);
        EXPECT_EQ(dialogs_.Boxes[0].Text, "Ugyldig dato i regnskabsåret");
        EXPECT_EQ(dialogs_.Boxes[0].Title, "Kan ikke importere.");
        EXPECT_EQ(form.Label2->text(), " - 2019 12 31");
        EXPECT_EQ(Converter().YearEnd, "31122019");
    }
}

// A refresh runs on every resize and scroll: a bad edit must neither repeat its box
// nor stop the refresh half way.
TEST_F(FiscalYear, AnImpossibleDayDoesNotBreakTheRefresh)
{
    TFormTALLOX& form = Open(PostingsIn("2019"));
    // Month 00 is left in the edit without Enter or an exit; the role choice and the resize then
    // meet it in a refresh.
    Type(form.labeledtMonth, "00");
    ChooseRole(1, ItemOf(ColumnRole::Text));
    form.resize(form.width() + 40, form.height());
    EXPECT_TRUE(dialogs_.Boxes.empty());
    EXPECT_EQ(Converter().TextCol, 1);
    // Column 1 held the account names; giving it the text role takes the old one away.
    EXPECT_EQ(Converter().AccountNameCol, NoColumn);
    // The sixth and last column has its chooser, so the refresh got to the end.
    EXPECT_NE(form.RoleCombos.Box(5), nullptr);
    EXPECT_EQ(Converter().YearStart, "01012019");
}

TEST_F(FiscalYear, EnterInAnEditPressesNoButton)
{
    TFormTALLOX& form = Open(PostingsIn("2019"));
    int clicks = 0;
    QObject::connect(form.Button1, &QPushButton::clicked, [&] { ++clicks; });
    // An OK command would wait for its confirmation and hang the test; this queued call would end
    // that wait.
    QTimer::singleShot(0, &form, [&] { form.Button6Click(); });  // should OK run after all
    Activate();
    form.LabeledtYear->setFocus();
    // A press this time, since a Qt dialog clicks its default button on the key press, not on the
    // release.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form.LabeledtYear, &press);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FiscalYear, AnEmptyYearBecomesTheCurrentYear)
{
    TFormTALLOX& form = Open(PostingsIn("2019"));
    form.LabeledtYear->clear();
    // Enter is pressed in the day edit, yet the empty year is filled in as well, with the current
    // year and not the data's 2019.
    PressEnter(form.LabelEdtDay);
    EXPECT_EQ(form.LabeledtYear->text(), "2026");
}

}  // namespace
