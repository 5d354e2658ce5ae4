// The band-and-body layout both windows share.
#pragma once

#include <QVBoxLayout>
#include <QWidget>

namespace ui {

// The arrangement both windows share: a band across the top edge to edge, and below it
// a body with margins that takes the rest of the height. Returns the body's layout.
inline QVBoxLayout* BandAndBody(QWidget& Window, QWidget* Band, const QMargins& BodyMargins, int Spacing)
{
    auto* window = new QVBoxLayout(&Window);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(Band);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(BodyMargins);
    body->setSpacing(Spacing);
    window->addLayout(body, 1);
    return body;
}

}  // namespace ui
