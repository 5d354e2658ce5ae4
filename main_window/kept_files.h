// The files a copy of the SIE file must never replace, and which of them a chosen name is.
#pragma once

#include <string>
#include <vector>

struct KeptFile {
    std::string Path;         // engine text; empty stands for no file
    const char* Description;  // what the file is, for the refusal: "posteringsfilen"
};

// Whether Target names Path, as the same text or as the same file on disk however spelt.
bool NamesFile(const std::string& Target, const std::string& Path);
// The first of Files that Target names, as the same text or as the same file on disk however
// spelt; null when it names none of them.
const KeptFile* KeptFileNamed(const std::string& Target, const std::vector<KeptFile>& Files);
