// ui::Label's events, colours and keyboard handling.
#include "platform/ui/label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolTip>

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

void Label::AcceptKeyboard()
{
    // Tab only: a click does not leave a focus frame behind.
    setFocusPolicy(Qt::TabFocus);
    // Room for the frame around the text.
    setContentsMargins(3, 2, 3, 2);
}

void Label::ElideInMiddle()
{
    elideInMiddle_ = true;
    setWordWrap(false);
}

QString Label::ShownText() const
{
    if (!elideInMiddle_)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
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

void Label::keyPressEvent(QKeyEvent* Event)
{
    const int key = Event->key();
    const bool pressKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (focusPolicy() == Qt::NoFocus || !pressKey || Event->isAutoRepeat()) {
        QLabel::keyPressEvent(Event);
        return;
    }
    Event->accept();
    emit Click(this);
}

void Label::paintEvent(QPaintEvent* Event)
{
    if (elideInMiddle_) {
        QStylePainter painter(this);
        painter.drawItemText(contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                             isEnabled(), ShownText(), foregroundRole());
    } else {
        QLabel::paintEvent(Event);
    }
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.backgroundColor = palette().color(backgroundRole());
    // Shown whenever the label has the keyboard, as a button's focus is, also when the window
    // gave it the focus rather than Tab: some styles draw it only after a Tab otherwise.
    frame.state |= QStyle::State_KeyboardFocusChange;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

bool Label::event(QEvent* Event)
{
    if (Event->type() != QEvent::ToolTip || !elideInMiddle_)
        return QLabel::event(Event);
    const auto* help = static_cast<QHelpEvent*>(Event);
    if (ShownText() != text())
        QToolTip::showText(help->globalPos(), text(), this);
    else
        QToolTip::hideText();
    return true;
}

}  // namespace ui
