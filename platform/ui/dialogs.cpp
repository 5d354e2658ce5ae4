#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace ui {
namespace {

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

}  // namespace

void DialogHook::ShowMessageBox(QWidget* Owner, const MessageBoxRequest& Request)
{
    const auto icon = Request.Icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, Request.Title, Request.Text, QMessageBox::Ok, Owner);
    box.exec();
}

std::optional<QString> DialogHook::RunFileDialog(QWidget* Owner, const FileDialogRequest& Request)
{
    QFileDialog dialog(Owner);
    const bool saving = Request.Kind == FileDialogKind::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Replacing an existing file is not questioned, as with the system save dialog's defaults.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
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

void ShowMessageBox(const QString& Text, const QString& Title, MessageIcon Icon, QWidget* Owner)
{
    Dialogs().ShowMessageBox(OwnerOrActive(Owner), {Text, Title, MessageButtons::Ok, Icon});
}

std::optional<QString> RunFileDialog(const FileDialogRequest& Request, QWidget* Owner)
{
    return Dialogs().RunFileDialog(OwnerOrActive(Owner), Request);
}

}  // namespace ui
