// Which kept file a chosen name for the copy of the SIE file is.
#include "main_window/kept_files.h"

#include "platform/os/os.h"

bool NamesFile(const std::string& Target, const std::string& Path)
{
    return !Path.empty() && (Path == Target || os::Sys().SameFile(Path, Target));
}

const KeptFile* KeptFileNamed(const std::string& Target, const std::vector<KeptFile>& Files)
{
    for (const KeptFile& file : Files)
        if (NamesFile(Target, file.Path))
            return &file;
    return nullptr;
}
