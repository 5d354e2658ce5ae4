// The desktop program: the application, its main window, and a postings file named at start.
#include "engine/clock.h"
#include "engine/parallel_ranges.h"
#include "main_window/ZTTalloxMainUnit.h"
#include "platform/os/os.h"
#include "platform/ui/application.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    os::UseHugePagesForLargeBuffers();
    SetAllowedCpus(os::Sys().AllowedCpuCount());
    SetTodaySource(os::LocalToday);
    ui::Application application(argc, argv);
    TZTTalloxMainForm form;
    form.OpenFileNamedAtStart(QCoreApplication::arguments());
    return application.Run(form);
}
