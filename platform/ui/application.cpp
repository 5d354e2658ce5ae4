// The application object: message loop, terminate request, default error report, Danish Qt texts.
#include "platform/ui/application.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/text.h"

#include <QWidget>

namespace ui {
namespace {

bool terminated = false;

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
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
