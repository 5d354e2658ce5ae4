// The Uniconta route: the companion client run and awaited, and the files it delivered
// reshaped for the import window. The main window calls it and runs the import itself.
#pragma once

#include <optional>
#include <string>

class QWidget;

// What the client delivered, rewritten in place in the Documents folder: each path empty
// when its file was not delivered; the company's number and name from the company file,
// empty when it holds no company line. Engine text.
struct ClientDelivery {
    std::string CompanyFile;
    std::string BalanceFile;
    std::string PostingsFile;
    std::string OpeningBalanceFile;
    std::string OrgNumber;
    std::string CompanyName;
};

// Clears out the last run, runs the client, waits for it and reshapes what it delivered.
// Nothing when there is nothing to import or the program is asked to end; a box over
// Window has then said why, unless the program was asked to end. Window also owns the
// notices shown meanwhile. A file that cannot be read or written throws.
std::optional<ClientDelivery> FetchClientData(QWidget& Window);

// A client file's UTF-16 text in the system's 8-bit code page.
std::string ReadUnicodeTextFile(const std::string& FileName);
