#include "main_window/ZTTalloxMainUnit.h"
#include "platform/os/os.h"
#include "platform/ui/application.h"

#include <QTimer>

int main(int argc, char* argv[])
{
    os::UseHugePagesForLargeBuffers();
    ui::Application application(argc, argv);
    TZTTalloxMainForm form;
    ZTTalloxMainForm = &form;
    // A postings file named at start, as a desktop's "Open with" passes it.
    if (argc > 1) {
        const QString file = QString::fromLocal8Bit(argv[1]);
        QTimer::singleShot(0, &form, [&form, file] { form.ImportPostingsFileNamed(file); });
    }
    return application.Run(form);
}
