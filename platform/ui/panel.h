// ui::Panel, a filled panel with an optional caption.
#pragma once

#include <QFrame>

namespace ui {

// A filled panel that may show a one-line caption of its own; a disabled panel draws
// its caption greyed and disables the controls inside it.
class Panel : public QFrame {
public:
    explicit Panel(QWidget* Parent = nullptr);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& Caption, Qt::Alignment Alignment = Qt::AlignCenter);
    void SetColor(const QColor& Color);
    void SetFontColor(const QColor& Color);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
};

}  // namespace ui
