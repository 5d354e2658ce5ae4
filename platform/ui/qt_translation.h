// Qt's own texts (file dialogs, standard buttons, the question before a file is replaced)
// in Danish, as the program's own texts are.
#pragma once

#include <QStringList>

class QTranslator;

namespace ui {

// Where Qt's Danish texts are looked for, the first that holds them winning: "translations"
// beside the program file, where a Windows deployment puts them, then Qt's own folder.
QStringList QtTranslationFolders();

// Loads qtbase_da.qm, or a Windows deployment's qt_da.qm, from the first of Folders that
// holds one into Translator and installs that in the application; false when none does,
// and Qt's texts stay English.
bool InstallDanishQtTexts(QTranslator& Translator, const QStringList& Folders);

}  // namespace ui
