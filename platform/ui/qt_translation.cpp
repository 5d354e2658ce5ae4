// Finding and installing Qt's Danish texts.
#include "platform/ui/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

QStringList QtTranslationFolders()
{
    return {QCoreApplication::applicationDirPath() + "/translations",
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool InstallDanishQtTexts(QTranslator& Translator, const QStringList& Folders)
{
    // Qt installs qtbase_da.qm; windeployqt merges it into qt_da.qm.
    for (const QString& folder : Folders)
        for (const char* name : {"qtbase_da", "qt_da"})
            if (Translator.load(name, folder))
                return QCoreApplication::installTranslator(&Translator);
    return false;
}

}  // namespace ui
