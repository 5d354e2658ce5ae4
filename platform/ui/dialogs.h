// Message boxes, notices and file dialogs, through the one hook tests record.
#pragma once

#include "platform/os/seam.h"

#include <QString>

#include <map>
#include <memory>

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
    // The text can be selected and copied, as an address the user must take elsewhere.
    bool TextSelectable = false;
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
    // Saving: added, after a dot, to a name typed without an extension; empty adds nothing.
    QString DefaultSuffix{};
    // Saving: the dialog asks before it lets an existing file be chosen, as a save dialog should.
    bool AskBeforeReplacing = true;
};

// A progress notice: an information icon and a text, no buttons, on top of every
// window, not modal; the code that showed it closes it.
struct NoticeRequest {
    QString Text;
    // Centred over its owner rather than where the system puts it.
    bool CentredOverOwner = false;
};

// The real boxes, dialogs and notices; a test derives and overrides every member.
class DialogHook {
public:
    virtual ~DialogHook() = default;
    virtual void ShowMessageBox(QWidget* Owner, const MessageBoxRequest& Request);
    // The chosen full path, or nothing when the user cancels.
    virtual std::optional<QString> RunFileDialog(QWidget* Owner, const FileDialogRequest& Request);
    // Shows a notice and returns its number for CloseNotice.
    virtual int ShowNotice(QWidget* Owner, const NoticeRequest& Request);
    // Closes a notice; a number already closed is ignored.
    virtual void CloseNotice(int Notice);

private:
    std::map<int, std::unique_ptr<QWidget>> notices_;
    int lastNotice_ = 0;
};

inline DialogHook& Dialogs()
{
    return Seam<DialogHook>::Current();
}

// Installs a stand-in hook for the lifetime of this object.
using ScopedDialogHook = Seam<DialogHook>::Scoped;

// The width a window needs for its frame to show Title whole: the title in a bold
// variant of the application's font, with room for the frame's icon and buttons.
int TitleBarWidth(const QString& Title);

// Shows a modal box over Owner (the active window when Owner is null), at least as wide
// as its title needs.
void ShowMessageBox(const QString& Text, const QString& Title, MessageIcon Icon = MessageIcon::None,
                    QWidget* Owner = nullptr);
void ShowMessageBox(const MessageBoxRequest& Request, QWidget* Owner = nullptr);
std::optional<QString> RunFileDialog(const FileDialogRequest& Request, QWidget* Owner = nullptr);

// A notice shown for as long as this object lives, or until Close.
class Notice {
public:
    Notice(QWidget* Owner, const NoticeRequest& Request) : id_(Dialogs().ShowNotice(Owner, Request)) {}
    ~Notice() { Close(); }
    Notice(const Notice&) = delete;
    Notice& operator=(const Notice&) = delete;
    void Close();

private:
    int id_;
    bool closed_ = false;
};

}  // namespace ui
