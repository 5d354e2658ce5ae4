// The Uniconta route from the Documents folder's check to the reshaped delivery.
#include "client_bridge/uniconta_route.h"

#include "client_bridge/client_files.h"
#include "client_bridge/client_launch.h"
#include "client_bridge/data_files.h"
#include "platform/os/os.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "text/files.h"

#include <QWidget>

namespace {

// Runs the companion client and turns the files it leaves in the Documents folder into a delivery
// the import can use. FetchClientData goes step by step: check the folder, launch, wait, check
// that data came, then reshape; a step that fails ends the route with nullopt. Reshaping rewrites
// the files themselves, so the returned paths point at converted text.
const char* const kNoDataText =
    "Online data blev ikke modtaget. Der kan være flere fejl muligheder men sikre dig at maskinen har internet "
    "adgang, før andet fortages.\r\n"
    "Hvis det er første gang du starter import fra uniconta eller der er kommet en ny version af uniconta modulet "
    "kan denne fejl forekomme da uniconta programmet lige skal installeres.\r\n"
    "Tryk ja til at installere hvis den sprøger om det og prøv import igen.";

// Wraps the system's conversion as a callable, so the reshaping functions receive it as an
// argument.
ConvertUtf16 SystemConversion()
{
    return [](std::u16string_view units) { return os::Sys().Utf16ToCodePage(units); };
}

// Each delivered file is rewritten in place; a missing one leaves its path empty.
ClientDelivery ReshapeDeliveredFiles(const std::string& documents)
{
    // The empty path stands for a missing file, so the empty() tests below double as existence
    // tests and keep the reshaping functions off files that are not there.
    const auto delivered = [&](const char* name) {
        const std::string path = documents + kPathSeparator + name;
        return os::Sys().FileExists(path) ? path : std::string();
    };
    ClientDelivery delivery;
    delivery.BalanceFile = delivered(kBalanceFile);
    if (!delivery.BalanceFile.empty())
        ReshapeBalanceFile(delivery.BalanceFile, SystemConversion());
    delivery.OpeningBalanceFile = delivered(kOpeningBalanceFile);
    if (!delivery.OpeningBalanceFile.empty())
        ReshapeOpeningBalanceFile(delivery.OpeningBalanceFile, SystemConversion());
    delivery.CompanyFile = delivered(kCompanyFile);
    if (!delivery.CompanyFile.empty()) {
        // Without a company result the number and name stay empty, while CompanyFile still holds
        // its path.
        if (const auto company = ReshapeCompanyFile(delivery.CompanyFile, SystemConversion())) {
            delivery.OrgNumber = company->OrgNumber;
            delivery.CompanyName = company->CompanyName;
        }
    }
    delivery.PostingsFile = delivered(kPostingsFile);
    if (!delivery.PostingsFile.empty())
        ReshapePostingsFile(delivery.PostingsFile, SystemConversion());
    return delivery;
}

}  // namespace

std::optional<ClientDelivery> FetchClientData(QWidget& Window)
{
    const std::string documents = os::Sys().DocumentsFolder();
    // An unknown folder would turn the deletions into deletions at the root.
    if (documents.empty() || !os::Sys().FolderExists(documents)) {
        ui::ShowMessageBox("Dokumentmappen kunne ikke findes.", ui::Application::Title(), ui::MessageIcon::None,
                           &Window);
        return std::nullopt;
    }
    // The order matters: || skips the wait when the launch has failed.
    if (!LaunchClient(Window, documents) || !WaitForClientToFinish(Window, documents))
        return std::nullopt;
    // Checked before reshaping, since ReshapeDeliveredFiles accepts missing files and would return
    // a delivery with empty paths instead of nullopt.
    if (!AnyDataDelivered(documents)) {
        ui::ShowMessageBox(kNoDataText, "Data blev ikke hentet", ui::MessageIcon::None, &Window);
        return std::nullopt;
    }
    return ReshapeDeliveredFiles(documents);
}

std::string ReadUnicodeTextFile(const std::string& FileName)
{
    const LargeString bytes = ReadWholeFile(FileName);
    // The view borrows from bytes, which must therefore stay a named local until the conversion is
    // done.
    return os::Sys().Utf16ToCodePage(Utf16LeUnitsWithoutBom(std::string_view(bytes.data(), bytes.size())));
}
