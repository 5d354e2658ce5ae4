// ui::Image, a fixed picture widget.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace ui {

// A fixed picture, drawn as it is also while the image is disabled.
class Image : public QWidget {
public:
    explicit Image(const QPixmap& Picture, QWidget* Parent = nullptr);

    QSize sizeHint() const override { return picture_.deviceIndependentSize().toSize(); }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QPixmap picture_;
};

}  // namespace ui
