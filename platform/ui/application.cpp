// The application object: message loop, terminate request, default error report, Danish Qt texts.
#include "platform/ui/application.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/text.h"

#include <QWidget>

namespace ui {
namespace {

bool terminated = false;

// Windows' 125 and 150 % are drawn at 1.25 and 1.5 rather than rounded to 1 or 2, which
// would make the windows too small or too large; the fonts' sizes keep letters whole
// there (ui::WindowFont). Qt takes the policy only before the application exists.
int& ScaledAsTheDisplayIs(int& argc)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    return argc;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(ScaledAsTheDisplayIs(argc), argv)
{
    setApplicationName("Tallox");
    InstallDanishQtTexts(qtTexts_, QtTranslationFolders());
    terminated = false;
    connect(this, &QGuiApplication::lastWindowClosed, this, &Application::Terminate);
}

bool Application::notify(QObject* Receiver, QEvent* Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& error) {
        ShowException(error);
        return true;
    }
}

int Application::Run(QWidget& MainWindow)
{
    MainWindow.show();
    return exec();
}

void Application::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::Terminate()
{
    terminated = true;
    QCoreApplication::quit();
}

bool Application::Terminated()
{
    return terminated;
}

void Application::ShowException(const std::exception& Error)
{
    // Engine errors carry Windows-1252 text.
    ShowMessageBox(ToQString(Error.what()), Title(), MessageIcon::Error);
}

QString Application::Title()
{
    return QCoreApplication::applicationName();
}

}  // namespace ui
