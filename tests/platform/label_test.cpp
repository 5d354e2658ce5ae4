#include "platform/ui/label.h"

#include "ui_test_support.h"

namespace {

class LabelEvents : public testing::Test {
protected:
    LabelEvents()
    {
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
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].first, "enter");
}

TEST(Label, FontColourLeavesTheDisabledLookGrey)
{
    ui::Label label("x");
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

}  // namespace
