// The companion-client route of the main window, second half: the delivered files
// reshaped for the converter, the company data confirmed, and the import window run
// on the postings.
#include "main_window/ZTTalloxMainUnit.h"

#include "client_bridge/account_types.h"
#include "client_bridge/client_files.h"
#include "client_bridge/data_files.h"
#include "engine/format_state.h"
#include "import_window/TFormTALLOX.h"
#include "platform/os/os.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"
#include "platform/ui/wait.h"
#include "text/files.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

ConvertUtf16 SystemConversion()
{
    return [](std::u16string_view units) { return os::Sys().Utf16ToCodePage(units); };
}

// Puts the process-wide date layout back however the import window ends.
class DateLayoutScope {
public:
    // Takes the layout at construction, so the scope must be opened before anything changes it.
    DateLayoutScope() : saved_(FormatState.DateLayout) {}
    ~DateLayoutScope() { FormatState.DateLayout = saved_; }
    DateLayoutScope(const DateLayoutScope&) = delete;
    DateLayoutScope& operator=(const DateLayoutScope&) = delete;

private:
    std::string saved_;
};

}  // namespace

std::string TZTTalloxMainForm::ReadUnicodeTextFile(const std::string& FileName)
{
    // The named buffer must outlive the view passed on below, which only points into it.
    const LargeString bytes = ReadWholeFile(FileName);
    return os::Sys().Utf16ToCodePage(Utf16LeUnitsWithoutBom(std::string_view(bytes.data(), bytes.size())));
}

std::string TZTTalloxMainForm::ClassifyAccountType(const std::string& TypeText)
{
    // The leading :: picks the free function; without it the name would find this method, which
    // would call itself without end.
    return ::ClassifyAccountType(TypeText);
}

bool TZTTalloxMainForm::ImportDeliveredData(const std::string& Documents)
{
    // Reshaping comes first because it sets the company data the panel shows and the paths the
    // import reads.
    ReshapeDeliveredFiles(Documents);
    if (!ConfirmCompanyData())
        return false;
    bool result = false;
    // Without delivered postings the result stays false, yet the panels are still brought up to
    // date.
    if (!PostingsCsvFile.empty()) {
        // An unticked box passes an empty path even when the file was delivered.
        result = RunImportWindow(chk_UB->isChecked() ? BalanceCsvFile : std::string(),
                                 chk_IB->isChecked() ? OpeningBalanceCsvFile : std::string());
    }
    UpdatePanelStates();
    return result;
}

// Each delivered file is rewritten in place; a missing one leaves its path empty.
void TZTTalloxMainForm::ReshapeDeliveredFiles(const std::string& Documents)
{
    const auto delivered = [&](const char* name) {
        const std::string path = Documents + kPathSeparator + name;
        return os::Sys().FileExists(path) ? path : std::string();
    };
    // Each path is assigned on every run, so none is left over from an earlier delivery.
    BalanceCsvFile = delivered(kBalanceFile);
    if (!BalanceCsvFile.empty())
        ReshapeBalanceFile(BalanceCsvFile, SystemConversion());
    OpeningBalanceCsvFile = delivered(kOpeningBalanceFile);
    if (!OpeningBalanceCsvFile.empty())
        ReshapeOpeningBalanceFile(OpeningBalanceCsvFile, SystemConversion());
    CompanyCsvFile = delivered(kCompanyFile);
    if (!CompanyCsvFile.empty()) {
        // With no result OrgNumber and CompanyName stay as they are; ImportFromUniconta has
        // emptied them, so the panel then opens with blank fields.
        if (const auto company = ReshapeCompanyFile(CompanyCsvFile, SystemConversion())) {
            OrgNumber = company->OrgNumber;
            CompanyName = company->CompanyName;
        }
    }
    PostingsCsvFile = delivered(kPostingsFile);
    if (!PostingsCsvFile.empty())
        ReshapePostingsFile(PostingsCsvFile, SystemConversion());
}

// Shows the company-data panel with OrgNumber and CompanyName and waits for its OK;
// false when the program is asked to end meanwhile.
bool TZTTalloxMainForm::ConfirmCompanyData()
{
    Panel6->move(190, 72);
    // Cleared before the wait, or an earlier run's confirmation would end it at once.
    CompanyDataConfirmed = false;
    Edit1->setText(ui::ToQString(OrgNumber));
    Edit2->setText(ui::ToQString(CompanyName));
    Panel6->show();
    Panel6->raise();
    Edit1->setFocus();
    ui::WaitUntil([this] { return CompanyDataConfirmed; }, ui::kAnswerPassMilliseconds);
    Panel6->hide();
    // The wait can also end because the program is closing; the edited fields are then not taken
    // over.
    if (!CompanyDataConfirmed)
        return false;
    OrgNumber = ui::FromQString(Edit1->text());
    CompanyName = ui::FromQString(Edit2->text());
    return true;
}

bool TZTTalloxMainForm::RunImportWindow(const std::string& Balances, const std::string& OpeningBalances)
{
    // Declared before the form and so destroyed after it: the layout is put back once the form is
    // gone.
    DateLayoutScope dateLayout;
    TFormTALLOX form;
    // Copies what the form holds before it is destroyed. It runs on success and on failure alike,
    // so the members describe this run even when RunImport throws.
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
        // Passes the original exception on unchanged; this method only needs the stop to save the
        // names.
        throw;
    }
}
