#pragma once

#include "platform/os/seam.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

// Message boxes and file dialogs, all through one replaceable hook: a test installs
// its own DialogHook to record every box and answer every dialog, and the code that
// shows them cannot tell.
namespace ui {

// The windows never ask questions: every box offers OK only.
enum class MessageButtons { Ok };
enum class MessageIcon { None, Error };

struct MessageBoxRequest {
    QString Text;
    QString Title;
    MessageButtons Buttons = MessageButtons::Ok;
    MessageIcon Icon = MessageIcon::None;
};

enum class FileDialogKind { Open, Save };

struct FileFilter {
    QString Name;
    QString Pattern;
};

struct FileDialogRequest {
    FileDialogKind Kind = FileDialogKind::Open;
    std::vector<FileFilter> Filters;
    // 1-based, as the filter list is shown.
    int FilterIndex = 1;
    QString InitialFolder;
    QString FileName;
};

// The real boxes and dialogs; a test derives and overrides both members.
class DialogHook {
public:
    virtual ~DialogHook() = default;
    virtual void ShowMessageBox(QWidget* Owner, const MessageBoxRequest& Request);
    // The chosen full path, or nothing when the user cancels.
    virtual std::optional<QString> RunFileDialog(QWidget* Owner, const FileDialogRequest& Request);
};

inline DialogHook& Dialogs()
{
    return Seam<DialogHook>::Current();
}

// Installs a stand-in hook for the lifetime of this object.
using ScopedDialogHook = Seam<DialogHook>::Scoped;

// Shows a modal box over Owner (the active window when Owner is null).
void ShowMessageBox(const QString& Text, const QString& Title, MessageIcon Icon = MessageIcon::None,
                    QWidget* Owner = nullptr);
std::optional<QString> RunFileDialog(const FileDialogRequest& Request, QWidget* Owner = nullptr);

}  // namespace ui
