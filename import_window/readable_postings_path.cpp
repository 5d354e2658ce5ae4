// Refusing names the code page cannot hold and files that are no regular files.
#include "import_window/readable_postings_path.h"

#include "import_window/unusable_character.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/text.h"
#include "text/exceptions.h"
#include "text/files.h"

#include <QWidget>

#include <system_error>

namespace {
const char* const kCannotOpenTitle = "Kan ikke åbne filen";
}  // namespace

std::optional<std::string> UsableFileName(const QString& Chosen, const char* Title, QWidget* Parent)
{
    const std::optional<std::string> path = ui::FromQStringExactly(Chosen);
    if (path)
        return path;
    const QString character =
        QString::fromStdString(FirstCharacterOutsideWindows1252(Chosen.toStdString()).value_or("?"));
    ui::ShowMessageBox(QString("Filens navn eller sti indeholder tegnet \"%1\", som programmet ikke kan bruge:\n%2\n\n"
                               "Giv filen og dens mapper navne uden dette tegn, og vælg filen igen.")
                           .arg(character, Chosen),
                       Title, ui::MessageIcon::None, Parent);
    return std::nullopt;
}

std::optional<std::string> ReadablePostingsPath(const QString& Chosen, QWidget* Parent)
{
    const std::optional<std::string> path = UsableFileName(Chosen, kCannotOpenTitle, Parent);
    if (path && IsSpecialFile(*path)) {
        // The platform's error, worded as when a file cannot be opened.
        const std::string cause = EFOpenError(*path, std::make_error_code(std::errc::invalid_argument)).Message();
        ui::ShowMessageBox(QString("Den valgte er ikke en almindelig fil, men f.eks. en mappe, en enhed eller et rør, "
                                   "og kan ikke læses som posteringer:\n%1")
                               .arg(ui::ToQString(cause)),
                           kCannotOpenTitle, ui::MessageIcon::None, Parent);
        return std::nullopt;
    }
    return path;
}
