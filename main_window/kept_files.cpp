// Which kept file a chosen name for the copy of the SIE file is.
#include "main_window/kept_files.h"

#include "platform/os/os.h"

const KeptFile* KeptFileNamed(const std::string& Target, const std::vector<KeptFile>& Files)
{
    for (const KeptFile& file : Files)
        if (!file.Path.empty() && (file.Path == Target || os::Sys().SameFile(file.Path, Target)))
            return &file;
    return nullptr;
}
