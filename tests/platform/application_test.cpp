/*
 * Drives ui::Application with a throwing handler, queued timers and a main window. Tests that
 * expect an error create RecordingDialogs first and read the message boxes it collects. qApp has
 * to be a ui::Application, as Run is reached by a cast.
 */
#include "platform/ui/application.h"

#include "text/exceptions.h"
#include "ui_test_support.h"

#include <QTimer>

namespace {

class ThrowingObject : public QObject {
public:
    bool event(QEvent*) override { throw EFOpenError("C:\\x.se", "No such file or directory"); }
};

TEST(Application, ErrorEscapingAnEventHandlerIsShownAndTheProgramGoesOn)
{
    RecordingDialogs dialogs;
    ThrowingObject target;
    QEvent event(QEvent::User);
    // sendEvent returns only after the handler has run, so the box is recorded by then.
    QApplication::sendEvent(&target, &event);
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Text, "Cannot open file \"C:\\x.se\". No such file or directory");
    EXPECT_EQ(dialogs.Boxes[0].Title, ui::Application::Title());
    EXPECT_EQ(dialogs.Boxes[0].Icon, ui::MessageIcon::Error);
}

TEST(Application, ErrorTextIsWindows1252)
{
    RecordingDialogs dialogs;
    // In Windows-1252 byte E6 is æ; read as UTF-8 it would be invalid here.
    ui::Application::ShowException(EConvertError("'2\xE6' is not a valid integer value"));
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Text, "'2æ' is not a valid integer value");
}

TEST(Application, ProcessMessagesHandlesWhatIsPending)
{
    int handled = 0;
    QTimer::singleShot(0, [&] { ++handled; });
    QTimer::singleShot(0, [&] { ++handled; });
    ui::Application::ProcessMessages();
    EXPECT_EQ(handled, 2);
}

TEST(Application, RunShowsTheMainWindowAndEndsWhenItCloses)
{
    QWidget mainWindow;
    bool shown = false;
    // Queued before Run, so it fires inside Run's event loop; closing the window lets Run return.
    QTimer::singleShot(0, [&] {
        shown = mainWindow.isVisible();
        mainWindow.close();
    });
    EXPECT_FALSE(ui::Application::Terminated());
    EXPECT_EQ(static_cast<ui::Application*>(qApp)->Run(mainWindow), 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ui::Application::Terminated());
}

}  // namespace
