// The program's application object.
#pragma once

#include <QApplication>
#include <QTranslator>

#include <exception>

// The program's one application object: the message loop, the terminate request, the
// default report of an error that escapes an event handler, and Qt's own texts in Danish.
namespace ui {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // An error thrown by an event handler ends that handler and is reported here.
    bool notify(QObject* Receiver, QEvent* Event) override;
    // Shows MainWindow and runs the message loop until it closes.
    int Run(QWidget& MainWindow);

    // Handles every pending message, then returns.
    static void ProcessMessages();
    // Asks the message loop to end; waits that process messages look at Terminated.
    static void Terminate();
    static bool Terminated();
    // A box with the error's message, the program title and an error icon.
    static void ShowException(const std::exception& Error);
    static QString Title();

private:
    QTranslator qtTexts_;
};

}  // namespace ui
