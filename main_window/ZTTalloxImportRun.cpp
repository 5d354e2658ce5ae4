// The main window's side of an import: the hand-over to the Uniconta route, the
// company-data panel, and the import window run on the files in use.
#include "main_window/ZTTalloxMainUnit.h"

#include "client_bridge/uniconta_route.h"
#include "engine/format_state.h"
#include "import_window/TFormTALLOX.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"
#include "platform/ui/wait.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// The import window leaves the process-wide date layout changed; this puts it back
// however the window ends.
class DateLayoutScope {
public:
    DateLayoutScope() : saved_(FormatState.DateLayout) {}
    ~DateLayoutScope() { FormatState.DateLayout = saved_; }
    DateLayoutScope(const DateLayoutScope&) = delete;
    DateLayoutScope& operator=(const DateLayoutScope&) = delete;

private:
    std::string saved_;
};

}  // namespace

bool TZTTalloxMainForm::ImportFromUniconta()
{
    CompanyName.clear();
    OrgNumber.clear();
    const std::optional<ClientDelivery> delivery = FetchClientData(*this);
    if (!delivery)
        return false;
    TakeDelivery(*delivery);
    return ImportDeliveredData();
}

void TZTTalloxMainForm::TakeDelivery(const ClientDelivery& Delivery)
{
    BalanceCsvFile = Delivery.BalanceFile;
    OpeningBalanceCsvFile = Delivery.OpeningBalanceFile;
    CompanyCsvFile = Delivery.CompanyFile;
    OrgNumber = Delivery.OrgNumber;
    CompanyName = Delivery.CompanyName;
    PostingsCsvFile = Delivery.PostingsFile;
}

bool TZTTalloxMainForm::ImportDeliveredData()
{
    if (!ConfirmCompanyData())
        return false;
    bool result = false;
    if (!PostingsCsvFile.empty()) {
        result = RunImportWindow(chk_UB->isChecked() ? BalanceCsvFile : std::string(),
                                 chk_IB->isChecked() ? OpeningBalanceCsvFile : std::string());
    }
    UpdatePanelStates();
    return result;
}

// Shows the company-data panel with OrgNumber and CompanyName and waits for its OK;
// false when the program is asked to end meanwhile.
bool TZTTalloxMainForm::ConfirmCompanyData()
{
    Panel6->move(190, 72);
    CompanyDataConfirmed = false;
    Edit1->setText(ui::ToQString(OrgNumber));
    Edit2->setText(ui::ToQString(CompanyName));
    Panel6->show();
    Panel6->raise();
    Edit1->setFocus();
    ui::WaitUntil([this] { return CompanyDataConfirmed; }, ui::kAnswerPassMilliseconds);
    Panel6->hide();
    if (!CompanyDataConfirmed)
        return false;
    OrgNumber = ui::FromQString(Edit1->text());
    CompanyName = ui::FromQString(Edit2->text());
    return true;
}

bool TZTTalloxMainForm::RunImportWindow(const std::string& Balances, const std::string& OpeningBalances)
{
    DateLayoutScope dateLayout;
    TFormTALLOX form;
    const auto takeResult = [&] {
        SieFileName = form.GetSieFileName();
        importedPostingsFile_ = form.Converter->PostingFile;
    };
    try {
        const bool written = form.RunImport({.PostingsFile = PostingsCsvFile,
                                             .BalanceFile = Balances,
                                             .OpeningBalanceFile = OpeningBalances,
                                             .OrgNumber = OrgNumber,
                                             .CompanyName = CompanyName,
                                             .CentreOver = this});
        takeResult();
        return written;
    } catch (...) {
        takeResult();
        throw;
    }
}
