// ui::Image's painting.
#include "platform/ui/image.h"

#include <QPainter>

namespace ui {

// Fixes the widget at the picture's device-independent size and paints the picture from the top
// left corner.
Image::Image(const QPixmap& Picture, QWidget* Parent) : QWidget(Parent), picture_(Picture)
{
    setFixedSize(sizeHint());
}

void Image::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, picture_);
}

}  // namespace ui
