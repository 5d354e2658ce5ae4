#include "platform/ui/label.h"

#include <QMouseEvent>

namespace ui {

Label::Label(const QString& Caption, QWidget* Parent) : QLabel(Caption, Parent) {}

QColor Label::FontColor() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void Label::SetFontColor(const QColor& Color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::WindowText, Color);
    colours.setColor(QPalette::Inactive, QPalette::WindowText, Color);
    setPalette(colours);
}

void Label::SetUnderline(bool Underline)
{
    QFont shown = font();
    shown.setUnderline(Underline);
    setFont(shown);
}

void Label::enterEvent(QEnterEvent* Event)
{
    QLabel::enterEvent(Event);
    emit MouseEnter(this);
}

void Label::leaveEvent(QEvent* Event)
{
    QLabel::leaveEvent(Event);
    emit MouseLeave(this);
}

void Label::mouseReleaseEvent(QMouseEvent* Event)
{
    QLabel::mouseReleaseEvent(Event);
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint())) {
        emit Click(this);
    }
}

}  // namespace ui
