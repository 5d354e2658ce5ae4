#include "main_window/ZTTalloxMainUnit.h"
#include "platform/ui/application.h"

int main(int argc, char* argv[])
{
    ui::Application application(argc, argv);
    TZTTalloxMainForm form;
    ZTTalloxMainForm = &form;
    return application.Run(form);
}
