/*
 * Drives ui::Label with pointer, key, focus and tooltip events and checks the signals, palette,
 * focus frame and shown text that result. The LabelEvents fixture connects the label's signals to
 * one vector, so a test can compare both the order of events and the label that each signal passes
 * along. PressKey hands a key event straight to a widget, which needs no active window. The frame
 * test does need one, because a widget has focus only while its window is active.
 */
#include "platform/ui/label.h"

#include "ui_test_support.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolTip>

namespace {

class LabelEvents : public testing::Test {
protected:
    LabelEvents()
    {
        // A fixed size gives the click positions a meaning: the release at (200, 5) lies past the
        // width of 80, though within the height of 20.
        label_.resize(80, 20);
        QObject::connect(&label_, &ui::Label::MouseEnter, [this](ui::Label* s) { events_.push_back({"enter", s}); });
        QObject::connect(&label_, &ui::Label::MouseLeave, [this](ui::Label* s) { events_.push_back({"leave", s}); });
        QObject::connect(&label_, &ui::Label::Click, [this](ui::Label* s) { events_.push_back({"click", s}); });
    }

    ui::Label label_{"Luk"};
    std::vector<std::pair<std::string, ui::Label*>> events_;
};

TEST_F(LabelEvents, ReportsEnterLeaveAndClickWithItself)
{
    PointerEnters(label_);
    LeftClick(label_);
    PointerLeaves(label_);
    const std::vector<std::pair<std::string, ui::Label*>> expected = {
        {"enter", &label_}, {"click", &label_}, {"leave", &label_}};
    EXPECT_EQ(events_, expected);
}

TEST_F(LabelEvents, ReleaseOutsideTheLabelIsNoClick)
{
    LeftClick(label_, QPointF(200, 5));
    EXPECT_TRUE(events_.empty());
}

TEST_F(LabelEvents, DisabledLabelIsNotClickedButStillEntered)
{
    label_.setEnabled(false);
    LeftClick(label_);
    PointerEnters(label_);
    // The click was tried first, so a click signal from the disabled label would make the size 2
    // and put "click" at index 0.
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].first, "enter");
}

TEST(Label, FontColourLeavesTheDisabledLookGrey)
{
    ui::Label label("x");
    // Read before the colour is set and compared with itself later, because the grey itself
    // depends on the style in use.
    const QColor greyed = label.palette().color(QPalette::Disabled, QPalette::WindowText);
    label.SetFontColor(QColor(0, 0, 255));
    EXPECT_EQ(label.FontColor(), QColor(0, 0, 255));
    EXPECT_EQ(label.palette().color(QPalette::Disabled, QPalette::WindowText), greyed);
}

TEST(Label, HintIsNoTooltip)
{
    ui::Label label("x");
    label.SetHint("Hvis Skovrand er installeret");
    EXPECT_EQ(label.Hint(), "Hvis Skovrand er installeret");
    EXPECT_TRUE(label.toolTip().isEmpty());
}

// sendEvent delivers before it returns, so the event may live on the stack and the caller can
// check the result at once.
void PressKey(QWidget& widget, int key, bool autoRepeat = false)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&widget, &press);
}

// Both labels report to the same vector and both get each key. For Return the size must be 1 and
// the sender label_; a size of 2 would mean that the plain label reacts too.
TEST_F(LabelEvents, AnActionLabelIsClickedByTheKeysThatPressButtons)
{
    ui::Label plain("Hint");
    QObject::connect(&plain, &ui::Label::Click, [this](ui::Label* s) { events_.push_back({"click", s}); });
    label_.AcceptKeyboard();
    EXPECT_EQ(label_.focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(plain.focusPolicy(), Qt::NoFocus);
    const struct {
        const char* name;
        int key;
        bool autoRepeat;
        bool clicks;
    } cases[] = {
        {"Return", Qt::Key_Return, false, true},  {"Enter on the keypad", Qt::Key_Enter, false, true},
        {"Space", Qt::Key_Space, false, true},    {"a held key repeating", Qt::Key_Return, true, false},
        {"another key", Qt::Key_A, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the vector, so what an earlier key left must go before the next is
        // counted.
        events_.clear();
        PressKey(label_, c.key, c.autoRepeat);
        PressKey(plain, c.key, c.autoRepeat);
        EXPECT_EQ(events_.size(), c.clicks ? 1u : 0u);
        if (c.clicks) {
            EXPECT_EQ(events_[0], std::make_pair(std::string("click"), &label_)) << "only the action label";
        }
    }
}

TEST(Label, AnActionLabelShowsAFrameWhenTheKeyboardReachesIt)
{
    QWidget window;
    auto* before = new QPushButton("Luk", &window);
    // The window owns both widgets as their parent and deletes them when it leaves the scope.
    auto* action = new ui::Label("Hent SIE fil og \u00E5ben pelmar", &window);
    action->AcceptKeyboard();
    auto* row = new QHBoxLayout(&window);
    row->addWidget(before);
    row->addWidget(action);
    window.show();
    window.activateWindow();
    // Activation arrives through the event loop and not from activateWindow itself, so events are
    // processed until it has taken effect, for at most 100 rounds.
    for (int i = 0; i < 100 && QApplication::activeWindow() != &window; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    // The reference picture for both blocks below: with focus the label must differ from it,
    // without focus it must match it again.
    const QImage unfocused = action->grab().toImage();
    {
        SCOPED_TRACE("given by the program");
        action->setFocus();
        ASSERT_TRUE(action->hasFocus());
        EXPECT_NE(action->grab().toImage(), unfocused);
    }
    {
        SCOPED_TRACE("reached with Tab");
        before->setFocus();
        EXPECT_EQ(action->grab().toImage(), unfocused);
        // Tab moves the focus with Qt::TabFocusReason, while setFocus() above gives
        // Qt::OtherFocusReason; the frame must appear for both.
        PressKey(*before, Qt::Key_Tab);
        ASSERT_TRUE(action->hasFocus());
        EXPECT_NE(action->grab().toImage(), unfocused);
    }
}

}  // namespace

TEST(Label, APathTooLongIsCutInTheMiddleAndShownWholeAsATooltip)
{
    const QString path = "C:\\Users\\Revisor\\Documents\\Kunder 2024\\Bager Hansen ApS\\Årsregnskab\\posteringer.csv";
    ui::Label label(path);
    label.ElideInMiddle();
    // Half the measured width of the path is too narrow in whatever font the test runs with.
    label.resize(label.fontMetrics().horizontalAdvance(path) / 2, 20);
    label.show();
    const QString shown = label.ShownText();
    EXPECT_LT(shown.size(), path.size());
    EXPECT_TRUE(shown.startsWith("C:\\Users")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("posteringer.csv")) << shown.toStdString();
    EXPECT_EQ(label.text(), path);

    // Sent directly, so the test need not rest a pointer on the label and wait out the tooltip
    // delay.
    QHelpEvent resting(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&label, &resting);
    EXPECT_EQ(QToolTip::text(), path);

    // With 20 pixels more than the text needs, the whole path must come back, which shows that the
    // cut is worked out anew from the size.
    label.resize(label.fontMetrics().horizontalAdvance(path) + 20, 20);
    EXPECT_EQ(label.ShownText(), path);
}
