// tallox-preview's entry point: its options read, the application started, the window run.
#include "engine/clock.h"
#include "engine/parallel_ranges.h"
#include "platform/os/os.h"
#include "platform/ui/application.h"
#include "preview/preview_session.h"

#include <iostream>

// Makes the process-wide settings, reads the arguments and hands the options to RunPreview, whose
// result becomes the exit code. Wrong arguments end the program with 2 before the application
// object is made, so a usage error opens no window.
int main(int argc, char* argv[])
{
    os::UseHugePagesForLargeBuffers();
    SetAllowedCpus(os::Sys().AllowedCpuCount());
    SetTodaySource(os::LocalToday);
    const auto parsed = ParsePreviewOptions(argc, argv);
    if (const auto* usage = std::get_if<PreviewUsageError>(&parsed)) {
        std::cerr << "tallox-preview: " << usage->Message
                  << "\nusage: tallox-preview POSTINGS.csv [--accept [--find-roles]] [--screenshots FOLDER]\n";
        return 2;
    }
    // Must exist before RunPreview builds the window, since Qt widgets need an application object.
    ui::Application application(argc, argv);
    return RunPreview(std::get<PreviewOptions>(parsed), std::cout, std::cerr);
}
