#include "main_window/ZTTalloxMainUnit.h"
#include "platform/os/os.h"
#include "platform/ui/application.h"

int main(int argc, char* argv[])
{
    os::UseHugePagesForLargeBuffers();
    ui::Application application(argc, argv);
    TZTTalloxMainForm form;
    ZTTalloxMainForm = &form;
    return application.Run(form);
}
