// Loading the command line's input files, with failures a person can read.
#pragma once

#include "cli/options.h"
#include "engine/talloxrec.h"

#include <cstdint>
#include <functional>
#include <string>

// Loads the postings file and the balance files the options name; a missing file, one
// too large for the memory, or a postings file that is empty or no text (a spreadsheet,
// a PDF document, an image) throws an Exception naming it.
void LoadInputs(TALLOXRec& converter, const ConvertOptions& options);

// Runs load, which holds the file at path in memory; running out of memory there throws
// an Exception "not enough memory to load "<path>" (<size>)" in place of std::bad_alloc.
void LoadWithinMemory(const std::string& path, const std::function<void()>& load);

// A file size as a person reads it: "512 bytes", "1.5 kB", "2.1 GB" (units of 1000).
std::string ReadableSize(std::uintmax_t bytes);
