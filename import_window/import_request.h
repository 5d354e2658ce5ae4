// What the import window is handed by whoever runs it: the files it reads, the company
// the SIE file is written for, and the window it opens over.
#pragma once

#include <string>

class QWidget;

// Texts are engine text (Windows-1252).
struct ImportRequest {
    std::string PostingsFile;
    // Empty, or a path that may not exist: the balances are then left out.
    std::string BalanceFile;
    std::string OpeningBalanceFile;
    // The SIE file's organisation number and company name.
    std::string OrgNumber;
    std::string CompanyName;
    // The window is centred on this one while it is shown, else on the screen. It is no
    // owner: the import window stays a window of its own.
    const QWidget* CentreOver = nullptr;
};
