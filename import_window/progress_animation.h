// The progress panel's picture: a ring of dots that turns, drawn by the program itself.
#pragma once

#include <QTimer>
#include <QWidget>

class ProgressAnimation : public QWidget {
public:
    explicit ProgressAnimation(QWidget* Parent = nullptr);

    static constexpr int kFrames = 32;
    void Start();
    void Stop();
    bool Running() const { return timer_.isActive(); }
    int Frame() const { return frame_; }

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QTimer timer_;
    int frame_ = 0;
};
