#pragma once

// Shared by the window tests: one application object per test program, a dialog hook
// that records every box and answers every file dialog, and pointer events.

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class ApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { application_ = std::make_unique<ui::Application>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[6] = "tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<ui::Application> application_;
};

inline testing::Environment* const applicationEnvironment =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Installed for its lifetime. A file dialog takes the next queued answer; a null
// answer, or none left, is the user cancelling.
class RecordingDialogs : public ui::DialogHook {
public:
    struct RecordedNotice {
        ui::NoticeRequest Request;
        bool Open = true;
    };
    std::vector<ui::MessageBoxRequest> Boxes;
    std::vector<ui::FileDialogRequest> FileDialogs;
    std::deque<QString> Answers;
    // Every notice shown, in order, and whether it is still open.
    std::vector<RecordedNotice> Notices;

    void ShowMessageBox(QWidget*, const ui::MessageBoxRequest& Request) override { Boxes.push_back(Request); }
    int ShowNotice(QWidget*, const ui::NoticeRequest& Request) override
    {
        Notices.push_back({Request});
        return static_cast<int>(Notices.size());
    }
    void CloseNotice(int Notice) override { Notices.at(static_cast<std::size_t>(Notice - 1)).Open = false; }
    std::vector<QString> OpenNotices() const
    {
        std::vector<QString> open;
        for (const RecordedNotice& notice : Notices)
            if (notice.Open)
                open.push_back(notice.Request.Text);
        return open;
    }

    std::optional<QString> RunFileDialog(QWidget*, const ui::FileDialogRequest& Request) override
    {
        FileDialogs.push_back(Request);
        if (Answers.empty()) {
            return std::nullopt;
        }
        const QString answer = Answers.front();
        Answers.pop_front();
        if (answer.isNull()) {
            return std::nullopt;
        }
        return answer;
    }

private:
    ui::ScopedDialogHook installed_{*this};
};

inline void PointerEnters(QWidget& widget)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), widget.mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(&widget, &enter);
}

inline void PointerLeaves(QWidget& widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
}

inline void LeftClick(QWidget& widget, QPointF at = QPointF(1, 1))
{
    const QPointF global = widget.mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}
