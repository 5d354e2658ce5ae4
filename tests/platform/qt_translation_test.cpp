// Qt's own texts in Danish: installed by the application object, found beside the program first.
#include "platform/ui/qt_translation.h"

#include "support/temp_folder.h"
#include "ui_test_support.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <filesystem>

namespace {

// Initialized before main, so before the test environment builds the application object.
const QString kQtsFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
const char* const kReplaceQuestion = "%1 already exists.\nDo you want to replace it?";

bool DanishInstalled()
{
    return QFile::exists(kQtsFolder + "/qtbase_da.qm");
}

TEST(QtTexts, TheApplicationMakesQtSpeakDanish)
{
    if (!DanishInstalled())
        GTEST_SKIP() << "Qt's Danish translation is not installed";
    // Nothing in this test installs a translator: the application object, built by the global test
    // environment before the first test runs, must have done it.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuller");
    // translate returns the source text itself when it finds no translation, so a differing result
    // shows that one was found without fixing the Danish wording here.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", kReplaceQuestion), kReplaceQuestion);
}

TEST(QtTexts, TheFirstFolderThatHoldsThemWinsAndNoneLeavesQtEnglish)
{
    if (!DanishInstalled())
        GTEST_SKIP() << "Qt's Danish translation is not installed";
    const TempFolder folder;
    const QString beside = QString::fromStdString(folder.Path("translations"));
    const QString empty = QString::fromStdString(folder.Path("empty"));
    std::filesystem::create_directories(folder.Path("translations"));
    std::filesystem::create_directories(folder.Path("empty"));
    // As windeployqt names its merge of Qt's translations.
    std::filesystem::copy_file((kQtsFolder + "/qtbase_da.qm").toStdString(), folder.Path("translations/qt_da.qm"));
    {
        // The inner scope destroys this translator, which also removes it from the application,
        // before the failing case runs.
        QTranslator translator;
        EXPECT_TRUE(ui::InstallDanishQtTexts(translator, {empty, beside, kQtsFolder}));
        // Qt's own folder holds a Danish file too, so success alone would not show which folder
        // won; the path of the loaded file does.
        EXPECT_EQ(translator.filePath(), beside + "/qt_da.qm");
    }
    QTranslator translator;
    EXPECT_FALSE(ui::InstallDanishQtTexts(translator, {empty}));
    EXPECT_TRUE(translator.isEmpty());
}

TEST(QtTexts, TheProgramsFolderComesBeforeQts)
{
    EXPECT_EQ(ui::QtTranslationFolders(),
              QStringList({QCoreApplication::applicationDirPath() + "/translations", kQtsFolder}));
}

}  // namespace
