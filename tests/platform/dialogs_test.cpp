/*
 * Checks the dialog functions in two ways. While a RecordingDialogs object is in scope, requests
 * land in its Boxes and FileDialogs lists and file dialogs get its Answers. Without one, real Qt
 * windows open: the test queues an inspection with WhenModalShown before the blocking call, and
 * the inspection looks at the window and closes it. The notice needs neither, as it does not block
 * and lasts as long as its object.
 */
#include "platform/ui/dialogs.h"

#include "support/temp_folder.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// Runs inspect on the modal window as soon as it is shown, then lets it finish.
void WhenModalShown(std::function<void(QWidget&)> inspect)
{
    // The zero timer fires in the event loop that the modal window runs, so this must be called
    // before the blocking call. inspect is copied into the lambda because this function has
    // returned by then. It has to close the window itself, or the blocking call does not return.
    QTimer::singleShot(0, [inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        inspect(*modal);
    });
}

TEST(ShowMessageBox, GoesThroughTheInstalledHook)
{
    RecordingDialogs dialogs;
    ui::ShowMessageBox("Valgte kolonne kan muligvis ikke bruges som dato format i SIE", "Ukendt Dato format");
    ui::ShowMessageBox("boom", "Error", ui::MessageIcon::Error);
    ASSERT_EQ(dialogs.Boxes.size(), 2u);
    EXPECT_EQ(dialogs.Boxes[0].Text, "Valgte kolonne kan muligvis ikke bruges som dato format i SIE");
    EXPECT_EQ(dialogs.Boxes[0].Title, "Ukendt Dato format");
    EXPECT_EQ(dialogs.Boxes[0].Buttons, ui::MessageButtons::Ok);
    EXPECT_EQ(dialogs.Boxes[0].Icon, ui::MessageIcon::None);
    EXPECT_EQ(dialogs.Boxes[1].Icon, ui::MessageIcon::Error);
}

TEST(RunFileDialog, GoesThroughTheInstalledHook)
{
    RecordingDialogs dialogs;
    // Answers are used in order: the first call gets the path, and the null QString of the second
    // comes back as std::nullopt.
    dialogs.Answers = {"/tmp/12345678.SE", QString()};
    const ui::FileDialogRequest request{ui::FileDialogKind::Save, {{"SIE files", "*.SE"}}, 1, "/tmp", "12345678.SE"};
    EXPECT_EQ(ui::RunFileDialog(request), QString("/tmp/12345678.SE"));
    EXPECT_EQ(ui::RunFileDialog(request), std::nullopt);
    ASSERT_EQ(dialogs.FileDialogs.size(), 2u);
    EXPECT_EQ(dialogs.FileDialogs[0].FileName, "12345678.SE");
    EXPECT_EQ(dialogs.FileDialogs[0].Filters[0].Pattern, "*.SE");
}

TEST(ScopedDialogHook, PutsThePreviousHookBack)
{
    RecordingDialogs outer;
    {
        RecordingDialogs inner;
        ui::ShowMessageBox("inner", "t");
        EXPECT_EQ(inner.Boxes.size(), 1u);
    }
    // inner is gone here, so this box goes to outer. The count of one also shows that the earlier
    // box reached inner alone.
    ui::ShowMessageBox("outer", "t");
    ASSERT_EQ(outer.Boxes.size(), 1u);
    EXPECT_EQ(outer.Boxes[0].Text, "outer");
}

TEST(DialogHook, RealMessageBoxShowsTextTitleAndOkOnly)
{
    WhenModalShown([](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Import er foretaget med succes.");
        EXPECT_EQ(box->windowTitle(), "Import status");
        // The call below passes text and title only, so this check and the next pin down the
        // default buttons and icon.
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        box->accept();
    });
    ui::ShowMessageBox("Import er foretaget med succes.", "Import status");
}

// The frame shows the title in its own font, usually bold and larger than the box's
// text: a short text must not leave the title cut off.
TEST(DialogHook, RealMessageBoxIsWideEnoughForItsTitle)
{
    // Each pair is title, then text, the reverse of ShowMessageBox's argument order. Texts such as
    // "OK" are shorter than their titles, so the text alone would not give the needed width.
    const std::pair<QString, QString> boxes[] = {
        {"Kan ikke importere.", "Ugyldig dato i regnskabsåret"},
        {"Kan ikke importere", "OK"},
        {"Ukendt Dato format", "x"},
    };
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const auto& [title, text] : boxes) {
        SCOPED_TRACE(title.toStdString());
        EXPECT_GE(ui::TitleBarWidth(title), QFontMetrics(bold).horizontalAdvance(title) + 100)
            << "room for the frame's icon and three buttons";
        WhenModalShown([title](QWidget& modal) {
            EXPECT_GE(modal.width(), ui::TitleBarWidth(title));
            static_cast<QDialog&>(modal).accept();
        });
        ui::ShowMessageBox(text, title);
    }
}

TEST(DialogHook, RealSaveDialogProposesNameFolderAndFilter)
{
    const QString folder = QDir::tempPath();
    WhenModalShown([folder](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->selectedNameFilter(), "SIE files (*.SE)");
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder).absolutePath());
        ASSERT_EQ(dialog->selectedFiles().size(), 1);
        EXPECT_EQ(QFileInfo(dialog->selectedFiles()[0]).fileName(), "12345678.SE");
        // accept() is protected in QFileDialog but public in QDialog, hence the cast; the call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto chosen =
        ui::RunFileDialog({ui::FileDialogKind::Save, {{"SIE files", "*.SE"}}, 1, folder, "12345678.SE"});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).fileName(), "12345678.SE");
}

TEST(DialogHook, RealMessageBoxTextIsSelectableWhenAsked)
{
    for (const bool selectable : {false, true}) {
        SCOPED_TRACE(selectable ? "selectable" : "plain");
        WhenModalShown([selectable](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            // What a plain box allows depends on the style, so the expected flags are asked of the
            // box's style instead of being written out.
            const auto styles = static_cast<Qt::TextInteractionFlags>(
                box->style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, box));
            const Qt::TextInteractionFlags selecting = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
            EXPECT_EQ(box->textInteractionFlags(), selectable ? selecting : styles);
            box->accept();
        });
        ui::ShowMessageBox({"https://pelmar.zentora.dk/External#!/login", "pelmar", ui::MessageButtons::Ok,
                            ui::MessageIcon::None, selectable});
    }
}

// The name typed, whether the dialog is to ask before replacing, and what the user meets:
// a question about replacing (answered "No", after which the user cancels) or the chosen file.
TEST(DialogHook, RealSaveDialogAsksBeforeReplacingAndAddsTheSuffix)
{
    const TempFolder folder;
    // This file makes the typed name 12345678 collide: with the suffix it becomes 12345678.SE,
    // which exists. With asking on, the question is answered No, the dialog stays open and is
    // cancelled, giving std::nullopt; with asking off, the path is returned without a question.
    folder.Write("12345678.SE", "older copy");
    const struct {
        const char* name;
        QString typed;
        bool ask;
        bool questioned;
        std::optional<QString> chosen;
    } cases[] = {
        {"a new name gets the suffix", "kunde", true, false, "kunde.SE"},
        {"a name with an extension keeps it", "kunde.se", true, false, "kunde.se"},
        {"an existing file is asked about", "12345678", true, true, std::nullopt},
        {"unless the dialog is told not to ask", "12345678", false, false, "12345678.SE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool questioned = false;
        // Lives for one round only, so a timeout still pending cannot reach the next case.
        QTimer answerQuestion;
        answerQuestion.setSingleShot(true);
        QObject::connect(&answerQuestion, &QTimer::timeout, [&questioned] {
            // When nothing is asked, the active modal window is no QMessageBox, the cast gives
            // null and the timeout does nothing.
            if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                questioned = true;
                question->button(QMessageBox::No)->click();
            }
        });
        WhenModalShown([&answerQuestion](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            // Started before accept(), because accept() does not return until the question is
            // answered.
            answerQuestion.start(0);  // runs inside accept() when it asks
            static_cast<QDialog*>(dialog)->accept();
            // Still visible means the answer No kept accept() from finishing; a dialog that
            // accepted is already hidden and must keep its result.
            if (dialog->isVisible())
                static_cast<QDialog*>(dialog)->reject();
        });
        const std::optional<QString> chosen =
            ui::RunFileDialog({.Kind = ui::FileDialogKind::Save,
                               .Filters = {{"SIE files", "*.SE"}},
                               .InitialFolder = QString::fromStdString(folder.Root().string()),
                               .FileName = c.typed,
                               .DefaultSuffix = "SE",
                               .AskBeforeReplacing = c.ask});
        EXPECT_EQ(questioned, c.questioned);
        // Has to be an ASSERT: it guarantees that c.chosen holds a value when chosen does, which
        // the dereference below relies on.
        ASSERT_EQ(chosen.has_value(), c.chosen.has_value());
        if (chosen) {
            EXPECT_EQ(QFileInfo(*chosen).fileName(), *c.chosen);
        }
    }
    EXPECT_EQ(ReadFileBytes(folder.Path("12345678.SE")), "older copy") << "the dialog only chooses";
}

TEST(DialogHook, RealOpenDialogCancelledGivesNothing)
{
    WhenModalShown([](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        // Each filter is shown as its name with the pattern in brackets: {"CSV", "*.csv"} becomes
        // "CSV (*.csv)".
        EXPECT_EQ(dialog->nameFilters(), QStringList({"CSV (*.csv)", "All Files (*.*)"}));
        static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_EQ(ui::RunFileDialog({ui::FileDialogKind::Open, {{"CSV", "*.csv"}, {"All Files", "*.*"}}, 1, {}, {}}),
              std::nullopt);
}

TEST(DialogHook, RealNoticeIsAnInformationOnTopWithoutButtonsUntilClosed)
{
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    // Searches anew at each call, giving null once the notice has gone. The cast keeps both return
    // types equal, as the lambda's deduced type requires.
    const auto shownNotice = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "Notice" && widget->isVisible())
                return widget;
        return static_cast<QWidget*>(nullptr);
    };
    {
        ui::Notice notice(&owner, {"Afventer Uniconta klient ...", true});
        QWidget* shown = shownNotice();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->findChild<QLabel*>("NoticeText")->text(), "Afventer Uniconta klient ...");
        EXPECT_FALSE(shown->findChild<QLabel*>("NoticeIcon")->pixmap().isNull());
        EXPECT_TRUE(shown->findChildren<QAbstractButton*>().isEmpty());
        EXPECT_FALSE(shown->isModal());
        EXPECT_TRUE(shown->windowFlags() & Qt::WindowStaysOnTopHint);
        // Centres are in whole pixels, so halving odd sizes may shift them slightly; a total of 2
        // pixels across both axes is allowed.
        EXPECT_LE((shown->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);
    }
    EXPECT_EQ(shownNotice(), nullptr);
}

}  // namespace
