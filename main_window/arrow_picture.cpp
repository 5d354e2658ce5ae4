// The arrow beside the SIE link, drawn rather than loaded.
#include "main_window/arrow_picture.h"

#include <QPainter>
#include <QPolygonF>

QPixmap RightArrowPicture()
{
    QPixmap picture(59, 46);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 90, 40), 1.5));
    painter.setBrush(QColor(46, 160, 67));
    const QPolygonF arrow{{2, 15}, {30, 15}, {30, 3}, {56, 23}, {30, 43}, {30, 31}, {2, 31}};
    painter.drawPolygon(arrow);
    return picture;
}
