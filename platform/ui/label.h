// ui::Label, a label with pointer events, a click and a hint text.
#pragma once

#include <QColor>
#include <QLabel>

namespace ui {

// A label that reports the pointer entering and leaving it and a click on it, and
// carries a Hint: a text for the window to show on request, never a tooltip. One that
// stands for an action can take the keyboard too.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(const QString& Caption, QWidget* Parent = nullptr);

    const QString& Hint() const { return hint_; }
    void SetHint(const QString& Hint) { hint_ = Hint; }
    // The text colour of an enabled label; a disabled one is always drawn greyed.
    QColor FontColor() const;
    void SetFontColor(const QColor& Color);
    void SetUnderline(bool Underline);
    // Makes the label an action the keyboard reaches: Tab stops at it, Return, Enter and
    // Space click it, and the style's focus frame shows while it has the keyboard.
    void AcceptKeyboard();
    // For a path, whose beginning and file name both matter: a text too long for the
    // label is cut in its middle, and the pointer resting on it shows it whole.
    void ElideInMiddle();
    // The text as drawn now.
    QString ShownText() const;

signals:
    void MouseEnter(ui::Label* Sender);
    void MouseLeave(ui::Label* Sender);
    void Click(ui::Label* Sender);

protected:
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    QString hint_;
    bool elideInMiddle_ = false;
};

}  // namespace ui
