// tallox-preview: the import window on one postings file, as the Uniconta route
// opens it, for a person to try and for tests to drive without one.
#pragma once

#include <ostream>
#include <string>
#include <variant>

struct PreviewOptions {
    std::string PostingsFile;  // engine text
    // Press OK and the confirmation's OK, answer every box with OK.
    bool Accept = false;
    // Run "Find Felt typer" before OK (with Accept).
    bool FindRoles = false;
    // Where pictures of the window's steps are saved, and each step held a moment; empty for none.
    std::string ScreenshotFolder;
};

struct PreviewUsageError {
    std::string Message;
};

std::variant<PreviewOptions, PreviewUsageError> ParsePreviewOptions(int argc, const char* const* argv);

// Runs the window; 0 when the SIE file was written, 1 otherwise. With Accept, out gets
// the settings the export used and every box goes to err as it appears.
int RunPreview(const PreviewOptions& Options, std::ostream& out, std::ostream& err);
