// The import window's OK command: role checks, fiscal-year confirmation, the export
// with its progress panel; Cancel, closing, and the operations the caller uses.
#include "import_window/TFormTALLOX.h"

#include "engine/column_role_table.h"
#include "engine/conversion_checks.h"
#include "import_window/cell_marks.h"
#include "import_window/date_layout_text.h"
#include "import_window/postings_grid.h"
#include "import_window/progress_animation.h"
#include "import_window/refusal_titles.h"
#include "platform/ui/application.h"
#include "platform/ui/panel.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/text.h"
#include "report/cell_text.h"
#include "report/check_report_danish.h"
#include "text/files.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <future>
#include <optional>

namespace {

struct MissingRoleBox {
    const char* Text;
    const char* Title;
};

// The box for a role the export needs and no column has.
MissingRoleBox BoxFor(ColumnRole Role)
{
    switch (Role) {
    case ColumnRole::Account:
        return {"Vælg kolonne der indeholder Konto numre", kCannotImportTitle};
    case ColumnRole::Amount:
        return {"Vælg kolonne der indeholder Beløb", kCannotImportTitle};
    case ColumnRole::Date:
        return {"Vælg kolonne der indeholder datoer", kCannotImportTitle};
    default:
        return {"Der er ikke valgt en kolonne der indeholder Bilag/posteringer.", kCannotImportWithoutStopTitle};
    }
}

// Names the cell, its line in the file and the layout, and what may be changed: the
// heading box when the first line is read as a posting, and the date format.
QString UnreadableDateText(const TALLOXRec& converter, const TStringGrid& grid, std::int32_t row)
{
    const QString line = QString::number(converter.FileLineOfRow(row));
    QString text = QString("Datoen \"%1\" i linje %2 kan ikke læses som %3.\n\n")
                       .arg(ui::ToQString(ShortCell(grid.CellView(converter.DateCol, row))), line,
                            ShownReadingLayout(converter.DateFormat, converter.DateSep));
    const QString chooseLayout = "under \"Dato Format\" den separator og det format, datoerne er skrevet med.";
    if (row == FirstDataRow(false) && !converter.HeaderRow)
        return text +
               QString("Er linje %1 en overskrift, så sæt flueben i \"Første linjen er overskrifter\". Ellers vælg ")
                   .arg(line) +
               chooseLayout;
    return text + "Vælg " + chooseLayout;
}

// Names the folder and a way on: a folder of the user's own.
QString UnwritableFolderText(const std::string& siePath)
{
    std::string folder = FolderOf(siePath);
    if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\') && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return QString("SIE filen kan ikke gemmes i mappen \"%1\", da der ikke kan oprettes filer i den.\n\n"
                   "Flyt CSV filen til en mappe, du selv kan skrive i, f.eks. Dokumenter, og åbn den derfra.")
        .arg(ui::ToQString(folder.empty() ? std::string(".") : folder));
}

}  // namespace

// Marks the OK command as running from the disabling of the controls on, and on
// every way out clears the mark and carries out a close that was asked for meanwhile.
class CommandScope {
public:
    explicit CommandScope(TFormTALLOX& form) : form_(form) { form_.commandRunning_ = true; }
    ~CommandScope()
    {
        form_.commandRunning_ = false;
        if (form_.closeRequested_ || form_.ImportDone || ui::Application::Terminated())
            form_.close();
    }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    TFormTALLOX& form_;
};

bool TFormTALLOX::RunImport(const ImportRequest& Request)
{
    PostingsFileName = Request.PostingsFile;
    BalanceFileName = Request.BalanceFile;
    OpeningBalanceFileName = Request.OpeningBalanceFile;
    centreOver_ = Request.CentreOver;
    Converter->OrgNumber = Request.OrgNumber;
    Converter->CompanyName = Request.CompanyName;
    exec();
    return ImportDone;
}

// A file written with amounts that are no numbers is no import, and so none to hand on.
std::string TFormTALLOX::GetSieFileName() const
{
    return ImportDone ? Converter->SieFile : std::string();
}

void TFormTALLOX::Button1Click()
{
    if (commandRunning_)
        return;
    // What the window shows is what the export uses: the heading box and the
    // selected layout count even without a refresh since they changed.
    Converter->HeaderRow = chkSkipFirstRowCheckBox->isChecked();
    TakeShownLayoutWhenNone();
    if (!RolesAreComplete() || !SieFolderUsable())
        return;
    CommandScope running(*this);
    const EnabledControls editing = ControlsEnabled();
    SetChildrenEnabled(this, false);
    // The date column is read while the user confirms the fiscal year, which takes a person
    // longer than the reading takes; the grid and the reading rules stay as they are meanwhile.
    std::future<std::optional<std::int32_t>> unreadableDate =
        std::async(std::launch::async, [&grid = StringGrid1->Cells(), rules = PostingCellRulesOf(*Converter)] {
            return FirstUnreadableDateRow(grid, rules);
        });
    bool confirmed = false;
    try {
        confirmed = ConfirmFiscalYear();
    } catch (const EConvertError&) {
        pnl_Changedates->hide();
        EnableForEditing(editing);
        RefuseFiscalYear();
        return;
    }
    const bool written = confirmed && ConvertConfirmed(unreadableDate.get());
    EnableForEditing(editing);
    ImportDone = written;
    // The panel that held the keyboard is gone: it goes back to OK, for the next try.
    if (!confirmed)
        Button1->setFocus(Qt::OtherFocusReason);
}

bool TFormTALLOX::ConvertConfirmed(std::optional<std::int32_t> UnreadableDateRow)
{
    return DatesReadable(UnreadableDateRow) && ExportWithProgress();
}

// A role on a column the grid does not have names no column.
bool TFormTALLOX::RolesAreComplete()
{
    for (std::int32_t* role : RoleColumns())
        if (*role >= StringGrid1->ColCount())
            *role = NoColumn;
    const std::optional<ColumnRole> missing = FirstMissingRole(*Converter);
    if (!missing)
        return true;
    // Only the first missing role is reported.
    const MissingRoleBox box = BoxFor(*missing);
    ui::ShowMessageBox(box.Text, box.Title, ui::MessageIcon::None, this);
    return false;
}

// A folder that takes no new file is told before the fiscal year is asked for, and before
// the export would delete an earlier SIE file and report a system error in English.
bool TFormTALLOX::SieFolderUsable()
{
    if (Converter->SieFolderWritable())
        return true;
    ui::ShowMessageBox(UnwritableFolderText(Converter->SieOutputPath()), kCannotImportTitle, ui::MessageIcon::None,
                       this);
    return false;
}

// The export stops at the first date it cannot read, after deleting the SIE file of an
// earlier run; such a date is reported before anything is touched.
bool TFormTALLOX::DatesReadable(std::optional<std::int32_t> UnreadableDateRow)
{
    if (!UnreadableDateRow)
        return true;
    ui::ShowMessageBox(UnreadableDateText(*Converter, StringGrid1->Cells(), *UnreadableDateRow), kCannotImportTitle,
                       ui::MessageIcon::None, this);
    return false;
}

// The export checks what it writes as it writes it, as tallox-convert --check does.
bool TFormTALLOX::ExportWithProgress()
{
    Image1->Start();
    Panel3->show();
    Panel3->raise();
    Panel3->setEnabled(true);
    lblProgress->setEnabled(true);
    ExportCallbacks callbacks;
    callbacks.ReportError = [this](const Exception& error) {
        ui::ShowMessageBox(ui::ToQString(ExportErrorText(error)), "Error", ui::MessageIcon::None, this);
    };
    callbacks.ProcessMessages = [] { ui::Application::ProcessMessages(); };
    ConversionFindings findings;
    callbacks.Findings = &findings;
    Converter->ExportSie(StringGrid1->Cells(), callbacks);
    Panel3->hide();
    Image1->Stop();
    if (!Converter->Converted)
        return false;
    // A file no SIE reader takes is no import: the window stays open to put it right.
    if (Converter->Invalid.Any()) {
        ui::ShowMessageBox(ui::ToQString(DanishInvalidFileText(findings, PlacesIn(*Converter, StringGrid1->Cells()))),
                           kCannotImportTitle, ui::MessageIcon::None, this);
        return false;
    }
    ShowFindings(findings);
    return true;
}

// The SIE file is written: the box only adds what the user may want to put right.
void TFormTALLOX::ShowFindings(const ConversionFindings& Findings)
{
    const std::string text = DanishFindingsText(Findings, PlacesIn(*Converter, StringGrid1->Cells()));
    if (!text.empty())
        ui::ShowMessageBox(ui::ToQString(text), "Kontrol af SIE filen", ui::MessageIcon::None, this);
}

void TFormTALLOX::Button2Click()
{
    ImportDone = false;
    close();
}

void TFormTALLOX::Timer1Timer()
{
    if (Panel3->isHidden())
        return;
    lblProgress->setText(
        QString("Konvertere (%1 af %2)  Vent venligst...").arg(Converter->VoucherIndex).arg(Converter->VoucherHigh));
}

void TFormTALLOX::ForEachControl(QWidget* Container, const std::function<void(QWidget*)>& Visit)
{
    for (QWidget* child : Container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString name = child->objectName();
        // Unnamed widgets and Qt's own parts belong to the control that holds them.
        if (name.isEmpty() || name.startsWith("qt_") || name == "pnl_Changedates")
            continue;
        Visit(child);
        ForEachControl(child, Visit);
    }
}

void TFormTALLOX::SetChildrenEnabled(QWidget* Container, bool Enabled)
{
    ForEachControl(Container, [Enabled](QWidget* control) { control->setEnabled(Enabled); });
}

// Esc lands here too, so every way of closing passes closeEvent; Esc while the fiscal year
// waits for its confirmation only ends the confirmation, keeping what the user chose.
void TFormTALLOX::reject()
{
    if (confirming_) {
        confirmationEnded_ = true;
        return;
    }
    close();
}

void TFormTALLOX::closeEvent(QCloseEvent* Event)
{
    // During the OK command the close waits for its end; a confirmation that is
    // still waiting is abandoned at once.
    if (commandRunning_) {
        closeRequested_ = true;
        Event->ignore();
        return;
    }
    FormClose();
    Event->accept();
    done(QDialog::Rejected);
}
