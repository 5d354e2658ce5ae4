// Draws and advances the progress picture's frames.
#include "import_window/progress_animation.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

constexpr int kFrameMilliseconds = 40;
constexpr int kDots = 8;

}  // namespace

ProgressAnimation::ProgressAnimation(QWidget* Parent) : QWidget(Parent)
{
    timer_.setInterval(kFrameMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % kFrames;
        update();
    });
}

void ProgressAnimation::Start()
{
    timer_.start();
}

void ProgressAnimation::Stop()
{
    timer_.stop();
}

void ProgressAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    const double radius = std::min(width(), height()) * 0.36;
    const double dot = radius * 0.28;
    // The head of the ring moves a full turn every kFrames frames; the dots behind it fade.
    const double head = 2 * std::numbers::pi * frame_ / kFrames;
    for (int i = 0; i < kDots; ++i) {
        const double angle = head - 2 * std::numbers::pi * i / kDots;
        const QPointF at(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        painter.setBrush(QColor(31, 78, 121, 255 - i * 28));
        painter.drawEllipse(at, dot, dot);
    }
}
