// The real message boxes, notices and file dialogs behind the dialog hook.
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStringList>
#include <QStyle>

namespace ui {
namespace {

// A frame's icon, its minimise, maximise and close buttons, and the gaps between them.
constexpr int kTitleBarExtras = 140;

// A message box sizes itself to its text when shown, down to its layout's minimum:
// a spacer across the box keeps that minimum at the title's width.
void WidenToTitle(QMessageBox& box, const QString& title)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    grid->addItem(new QSpacerItem(TitleBarWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

QWidget* OwnerOrActive(QWidget* owner)
{
    return owner != nullptr ? owner : QApplication::activeWindow();
}

QStringList NameFilters(const std::vector<FileFilter>& filters)
{
    QStringList names;
    for (const FileFilter& filter : filters) {
        names << filter.Name + " (" + filter.Pattern + ")";
    }
    return names;
}

// A message box would add an OK button of its own; a notice offers nothing to press,
// not even a close button: the code that showed it closes it.
std::unique_ptr<QWidget> NoticeWindow(QWidget* owner, const QString& text)
{
    auto notice = std::make_unique<QDialog>(
        owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    notice->setObjectName("Notice");
    notice->setWindowTitle(QApplication::applicationName());
    notice->setModal(false);
    auto* icon = new QLabel(notice.get());
    icon->setObjectName("NoticeIcon");
    const int size = notice->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(notice->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
    auto* label = new QLabel(text, notice.get());
    label->setObjectName("NoticeText");
    auto* row = new QHBoxLayout(notice.get());
    row->setContentsMargins(16, 16, 24, 16);
    row->setSpacing(12);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    return notice;
}

}  // namespace

void DialogHook::ShowMessageBox(QWidget* Owner, const MessageBoxRequest& Request)
{
    const auto icon = Request.Icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, Request.Title, Request.Text, QMessageBox::Ok, Owner);
    if (Request.TextSelectable)
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    WidenToTitle(box, Request.Title);
    box.exec();
}

int DialogHook::ShowNotice(QWidget* Owner, const NoticeRequest& Request)
{
    auto notice = NoticeWindow(Owner, Request.Text);
    notice->show();
    // The frame is known once the notice is shown.
    if (Request.CentredOverOwner && Owner != nullptr)
        notice->move(notice->pos() + Owner->frameGeometry().center() - notice->frameGeometry().center());
    notices_[++lastNotice_] = std::move(notice);
    return lastNotice_;
}

void DialogHook::CloseNotice(int Notice)
{
    notices_.erase(Notice);
}

std::optional<QString> DialogHook::RunFileDialog(QWidget* Owner, const FileDialogRequest& Request)
{
    QFileDialog dialog(Owner);
    const bool saving = Request.Kind == FileDialogKind::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !Request.AskBeforeReplacing);
    dialog.setDefaultSuffix(Request.DefaultSuffix);
    const QStringList filters = NameFilters(Request.Filters);
    dialog.setNameFilters(filters);
    if (Request.FilterIndex >= 1 && Request.FilterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[Request.FilterIndex - 1]);
    }
    dialog.setDirectory(Request.InitialFolder);
    dialog.selectFile(Request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

void Notice::Close()
{
    if (closed_)
        return;
    closed_ = true;
    Dialogs().CloseNotice(id_);
}

int TitleBarWidth(const QString& Title)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(Title) + kTitleBarExtras;
}

void ShowMessageBox(const QString& Text, const QString& Title, MessageIcon Icon, QWidget* Owner)
{
    ShowMessageBox({Text, Title, MessageButtons::Ok, Icon}, Owner);
}

void ShowMessageBox(const MessageBoxRequest& Request, QWidget* Owner)
{
    Dialogs().ShowMessageBox(OwnerOrActive(Owner), Request);
}

std::optional<QString> RunFileDialog(const FileDialogRequest& Request, QWidget* Owner)
{
    return Dialogs().RunFileDialog(OwnerOrActive(Owner), Request);
}

}  // namespace ui
