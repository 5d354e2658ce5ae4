// ui::Panel's painting and enabling.
#include "platform/ui/panel.h"

#include <QPainter>
#include <QStyle>

namespace ui {
namespace {

// Keeps a left- or right-aligned caption off the panel's edge.
constexpr int kCaptionMargin = 8;

}  // namespace

Panel::Panel(QWidget* Parent) : QFrame(Parent)
{
    // Without this a child frame leaves its background to its parent, and the Window colour from
    // SetColor would not show.
    setAutoFillBackground(true);
}

void Panel::SetCaption(const QString& Caption, Qt::Alignment Alignment)
{
    caption_ = Caption;
    alignment_ = Alignment;
    // The caption is the panel's own state, unknown to QFrame, so the repaint must be asked for.
    update();
}

void Panel::SetColor(const QColor& Color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Color);
    setPalette(colours);
}

void Panel::SetFontColor(const QColor& Color)
{
    // The Disabled group is left alone, so a disabled panel keeps its grey caption whatever colour
    // is set.
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::WindowText, Color);
    colours.setColor(QPalette::Inactive, QPalette::WindowText, Color);
    setPalette(colours);
}

void Panel::paintEvent(QPaintEvent* Event)
{
    // The frame is drawn first, so that the caption lies over it.
    QFrame::paintEvent(Event);
    if (caption_.isEmpty()) {
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(kCaptionMargin, 0, -kCaptionMargin, 0);
    // AlignCenter already holds AlignVCenter; adding it centres the caption vertically for a bare
    // AlignLeft or AlignRight too.
    style()->drawItemText(&painter, area, static_cast<int>(alignment_ | Qt::AlignVCenter), palette(), isEnabled(),
                          caption_, QPalette::WindowText);
}

}  // namespace ui
