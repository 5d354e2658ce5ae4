// The import window from the keyboard: Return presses OK, the confirmation takes the
// focus on its OK, and Tab goes in reading order.
#include "import_window/import_window_fixture.h"

#include <QKeyEvent>
#include <QToolButton>

#include <array>
#include <filesystem>
#include <initializer_list>
#include <vector>

namespace {

// Plays single keys into the focused widget and reports which widget has the focus, so a test sees
// a key's effect through the window's own handling. The tests open a form, call Activate and put
// the focus somewhere before the first key, because Press needs a focused widget. A key that
// starts the confirmation does not return until the confirmation has ended, so what happens
// meanwhile is observed from a timer queued beforehand.
class Keyboard : public ImportWindow {
protected:
    // Both events go to the widget that had the focus before the key went down, even if the press
    // moves the focus on. sendEvent delivers at once and returns when the handlers have finished.
    // The assertion leaves only this function: a test that calls Press without a focused widget is
    // marked failed but runs on.
    static void Press(int key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(focus, &release);
    }
    // The focus's object name (its parent's for a part without one, a radio button), or
    // "" when nothing has the focus.
    static QString Focused()
    {
        const QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr)
            return {};
        return focus->objectName().isEmpty() ? focus->parentWidget()->objectName() : focus->objectName();
    }
};

TEST_F(Keyboard, ReturnPressesOkWhereverTheFocusIs)
{
    TFormTALLOX& form = Open(PostingsWithoutHeading());
    Activate();
    int oks = 0;
    QObject::connect(form.Button1, &QPushButton::clicked, [&] { ++oks; });
    Converter().AccountCol = NoColumn;  // each OK then ends at its first check
    const std::vector<QWidget*> focused = {form.btnBrowseSpeedButton,
                                           form.chkSkipFirstRowCheckBox,
                                           form.ComboFieldSeparator,
                                           form.edtQuotesign,
                                           form.RoleCombos.Box(0),
                                           form.StringGrid1,
                                           form.Button1};
    for (QWidget* widget : focused) {
        SCOPED_TRACE(widget->objectName().toStdString());
        // Counting from the value before this widget keeps one widget's failure from spoiling the
        // check of the next.
        const int before = oks;
        widget->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Return);
        // Exactly one more, also for Button1 itself, where the button's own handling and the
        // window's must not both count the same Return.
        EXPECT_EQ(oks, before + 1);
    }
    // One box for each of the seven presses shows that every OK ran its check and was stopped
    // there.
    EXPECT_EQ(dialogs_.Boxes.size(), focused.size());
}

// Return keeps its meaning where it has one: a fiscal-year edit takes the year in, and a
// button with the focus is the one pressed.
TEST_F(Keyboard, ReturnOnAFiscalYearEditOrAnotherButtonIsNoOk)
{
    TFormTALLOX& form = Open(PostingsWithoutHeading());
    Activate();
    int oks = 0;
    QObject::connect(form.Button1, &QPushButton::clicked, [&] { ++oks; });
    form.LabeledtYear->setFocus(Qt::TabFocusReason);
    // Two digits, so that taking the year in is visible: Return completes "20" to "2020".
    form.LabeledtYear->setText("20");
    Press(Qt::Key_Return);
    EXPECT_EQ(form.LabeledtYear->text(), "2020");
    form.Button2->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    // Covers both presses above, the one in the year edit and the one on Button2.
    EXPECT_EQ(oks, 0);
    EXPECT_FALSE(form.isVisible()) << "Cancel was pressed";
}

TEST_F(Keyboard, TheConfirmationTakesTheFocusOnItsOkAndReturnConfirms)
{
    TFormTALLOX& form = Open(PostingsWithoutHeading());
    Activate();
    QString focusedWhileWaiting;
    // Queued before Return is pressed, since Press comes back only after the confirmation has
    // ended. The timer fires in the event loop that runs while the confirmation waits, and its own
    // Return is what ends that wait.
    QTimer::singleShot(0, &form, [&] {
        focusedWhileWaiting = Focused();
        Press(Qt::Key_Return);
    });
    form.chkSkipFirstRowCheckBox->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    EXPECT_EQ(focusedWhileWaiting, "Button6");
    EXPECT_TRUE(form.ImportDone);
    EXPECT_TRUE(std::filesystem::exists(SiePath()));
}

// Esc while the confirmation waits ends only the confirmation: the window is back to
// editing with the user's choices as they were, nothing written, the keyboard on OK; a
// second OK then converts with those choices.
TEST_F(Keyboard, EscDuringTheConfirmationEndsOnlyTheConfirmation)
{
    TFormTALLOX& form = Open(kPostingsWithHeading);
    Activate();
    // Taking column 1's role away makes the roles differ from what loading finds, so a silent
    // return to the defaults would be noticed below.
    ChooseRole(1, kBlankItem);
    Choose(form.ComboFieldSeparator, 0);
    form.labeledtMonth->setText("7");
    // setText moves no focus, so the exit handler that takes the month in is called by hand.
    form.labeledtMonthExit();
    // Taken after the choices above, so these are the user's roles and not those found at loading.
    const std::array<std::int32_t, 6> roles = {Converter().AccountCol, Converter().AccountNameCol,
                                               Converter().DateCol,    Converter().TextCol,
                                               Converter().AmountCol,  Converter().VoucherCol};
    const std::vector<QString> year = {form.LabeledtYear->text(), form.labeledtMonth->text(), form.LabelEdtDay->text()};
    QString focusedWhileWaiting;
    QTimer::singleShot(0, &form, [&] {
        focusedWhileWaiting = Focused();
        Press(Qt::Key_Escape);
    });
    form.Button1->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    // Fatal, because the checks that follow mean nothing unless the confirmation was up when Esc
    // came.
    ASSERT_EQ(focusedWhileWaiting, "Button6");
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.pnl_Changedates->isVisible());
    EXPECT_FALSE(form.CommandRunning());
    EXPECT_FALSE(form.ImportDone);
    EXPECT_FALSE(std::filesystem::exists(SiePath()));
    EXPECT_TRUE(dialogs_.Boxes.empty());
    for (QWidget* control : std::initializer_list<QWidget*>{
             form.btnBrowseSpeedButton, form.chkSkipFirstRowCheckBox, form.ComboFieldSeparator, form.edtQuotesign,
             form.ComboBox2, form.RadioGroup1, form.LabeledtYear, form.RoleCombos.Box(0), form.StringGrid1,
             form.Button3, form.Button1, form.Button2}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(control->isEnabled());
    }
    // "Andet:" as the separator box says, ";" here.
    EXPECT_FALSE(form.lbl6->isEnabled());
    EXPECT_FALSE(form.edtAndet->isEnabled());
    EXPECT_EQ(Focused(), "Button1");
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    EXPECT_EQ((std::array<std::int32_t, 6>{Converter().AccountCol, Converter().AccountNameCol, Converter().DateCol,
                                           Converter().TextCol, Converter().AmountCol, Converter().VoucherCol}),
              roles);
    EXPECT_EQ(form.RoleCombos.Box(1)->currentIndex(), kBlankItem);
    EXPECT_EQ(form.ComboFieldSeparator->currentText(), ";");
    EXPECT_TRUE(form.chkSkipFirstRowCheckBox->isChecked());
    EXPECT_EQ((std::vector<QString>{form.LabeledtYear->text(), form.labeledtMonth->text(), form.LabelEdtDay->text()}),
              year);

    PressOkAndConfirm();
    EXPECT_TRUE(form.ImportDone);
    // Day, month and year without separators: the "7" typed as the month becomes the 07 in the
    // middle.
    EXPECT_EQ(Converter().YearStart, "01072021");
    // roles[1] is the name column as it stood after column 1 was blanked; finding the roles afresh
    // at the second OK would bring back 1.
    EXPECT_EQ(Converter().AccountNameCol, roles[1]);
}

TEST_F(Keyboard, EscWhileEditingClosesTheWindow)
{
    TFormTALLOX& form = Open(PostingsWithoutHeading());
    Activate();
    form.LabeledtYear->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.ImportDone);
}

TEST_F(Keyboard, TabGoesInReadingOrder)
{
    TFormTALLOX& form = Open(PostingsWithoutHeading());
    Activate();
    form.btnBrowseSpeedButton->setFocus(Qt::TabFocusReason);
    std::vector<QString> order;
    // Stops when the focus is back at the first widget. The limit of 40 ends the loop should Tab
    // never get back there, and order.empty() lets the first round in before there is a front to
    // compare with.
    for (int i = 0; i < 40 && (order.empty() || Focused() != order.front()); ++i) {
        order.push_back(Focused());
        Press(Qt::Key_Tab);
    }
    std::vector<QString> expected = {"btnBrowseSpeedButton",
                                     "chkSkipFirstRowCheckBox",
                                     "ComboFieldSeparator",
                                     "edtQuotesign",
                                     "ComboBox2",
                                     "RadioGroup1",
                                     "LabeledtYear",
                                     "labeledtMonth",
                                     "LabelEdtDay"};
    // Role choosers exist just for the columns in view, so how many Tab stops lie here depends on
    // the window's width and is asked of the grid.
    for (std::int32_t col : form.StringGrid1->ColumnsInView())
        expected.push_back(QString("RoleCombo%1").arg(col));
    expected.insert(expected.end(), {"StringGrid1", "Button3", "Button1", "Button2"});
    EXPECT_EQ(order, expected);
}

}  // namespace
