// make_postings: writes a generated Danish postings file of COUNT postings to FILE.
#include "bench/posting_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_postings COUNT FILE\n");
        return 2;
    }
    std::ofstream(argv[2], std::ios::binary) << GeneratePostingsCsv(std::atoi(argv[1]));
    return 0;
}
