// The import window's life cycle, the loading of the postings file, the reading
// options and the preview refresh that every action ends with.
#include "import_window/TFormTALLOX.h"

#include "engine/fiscal_year.h"
#include "engine/posting_cells.h"
#include "import_window/postings_grid.h"
#include "import_window/postings_text.h"
#include "import_window/readable_postings_path.h"
#include "import_window/refusal_titles.h"
#include "platform/os/os.h"
#include "platform/ui/application.h"
#include "platform/ui/panel.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/text.h"
#include "text/ascii.h"
#include "text/exceptions.h"
#include "text/files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

// Fewer characters than this, trimmed, is no postings data.
constexpr std::size_t kMinimumPostingsText = 20;
constexpr int kAndetItem = 4;

bool IsReturn(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

TFormTALLOX::TFormTALLOX(QWidget* Parent) : QDialog(Parent)
{
    CreateComponents();
    FitColumnsToChoosers();
    SetTabOrder();
    ConnectEvents();
    FormCreate();
}

TFormTALLOX::~TFormTALLOX()
{
    FormDestroy();
}

void TFormTALLOX::FormCreate()
{
    Converter = std::make_unique<TALLOXRec>();
    ComboBox2->setCurrentIndex(0);
    PrevDateSep.assign(1, '.');  // a one-character literal trips a false GCC 12 warning
    ShowDateFormat();
    Timer1->start();
}

void TFormTALLOX::FormShow()
{
    edtPathEdit->setText(ui::ToQString(PostingsFileName));
    DataValid = true;
    LoadPostings();
    if (!DataValid)
        QTimer::singleShot(0, this, [this] { close(); });
    RefreshPreview(false);
}

void TFormTALLOX::FormClose()
{
    Converter->PostingLines.reset();
    Converter->SieLines.reset();
    Converter->VoucherGrouping.reset();
    fill_.LinesReplaced();
}

void TFormTALLOX::FormDestroy()
{
    Timer1->stop();
    Converter.reset();
}

void TFormTALLOX::FormResize()
{
    RefreshPreview(false);
}

void TFormTALLOX::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (shown_)
        return;
    shown_ = true;
    CentreOnOpener();
    FormShow();
}

void TFormTALLOX::resizeEvent(QResizeEvent* Event)
{
    QDialog::resizeEvent(Event);
    PlaceOverlays();
    if (Converter)
        FormResize();
}

void TFormTALLOX::CentreOnOpener()
{
    const bool overOpener = centreOver_ != nullptr && centreOver_->isVisible();
    const QRect area = overOpener ? centreOver_->frameGeometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
}

bool TFormTALLOX::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == edtPathEdit && Event->type() == QEvent::MouseButtonRelease) {
        edtPathEditClick();
        return true;
    }
    if (Watched == ComboBox2 && Event->type() == QEvent::FocusIn)
        ComboBox2Enter();
    // Return in a fiscal-year edit confirms that edit (on its release), not the window.
    if (IsReturn(Event) && IsFiscalYearEdit(Watched))
        return true;
    if (Event->type() == QEvent::FocusOut || Event->type() == QEvent::KeyRelease)
        FiscalYearEditEvent(static_cast<QWidget*>(Watched), Event);
    return QDialog::eventFilter(Watched, Event);
}

void TFormTALLOX::btnBrowseSpeedButtonClick()
{
    BrowseForPostings();
}

void TFormTALLOX::edtPathEditClick()
{
    BrowseForPostings();
}

// The new path is shown only once its file is loaded; a file that cannot be loaded
// leaves the window as it was.
void TFormTALLOX::BrowseForPostings()
{
    const std::optional<QString> chosen = ui::RunFileDialog(BrowseRequest(), this);
    if (!chosen)
        return;
    try {
        const std::optional<std::string> path = ReadablePostingsPath(*chosen, this);
        if (!path)
            return;
        Converter->LoadPostingFile(*path);
    } catch (const std::exception& error) {
        ui::Application::ShowException(error);
        return;
    }
    fill_.LinesReplaced();
    edtPathEdit->setText(*chosen);
    ClearYearAndRoles();
    FillPreviewGrid();
    ShowSeparator();
    ShowReportLines();
    Button3Click();
    RefreshPreview(false);
    ShowRoles();
    ShowDateFormat();
}

// Without a folder of its own, the dialog starts in the shown file's folder rather than at
// the system's top.
ui::FileDialogRequest TFormTALLOX::BrowseRequest() const
{
    ui::FileDialogRequest request = FileOpenDialog1;
    const std::string folder = FolderOf(ui::FromQString(edtPathEdit->text()));
    if (request.InitialFolder.isEmpty() && !folder.empty() && os::Sys().FolderExists(folder))
        request.InitialFolder = ui::ToQString(folder);
    return request;
}

void TFormTALLOX::ClearYearAndRoles()
{
    Converter->YearStart.clear();
    Converter->YearEnd.clear();
    Converter->ClearRoles();
}

void TFormTALLOX::LoadPostings()
{
    ClearYearAndRoles();
    Converter->LoadPostingFile(ui::FromQString(edtPathEdit->text()));
    fill_.LinesReplaced();
    if (!Converter->PostingLines || !TrimmedTextHasAtLeast(*Converter->PostingLines, kMinimumPostingsText)) {
        DataValid = false;
        ui::ShowMessageBox("Posterings data er ikke valid eller tom. Prøve eventuelt igen med et andet regnskabs år",
                           kNoPostingsTitle, ui::MessageIcon::None, this);
        return;
    }
    if (os::Sys().PathExists(BalanceFileName))
        Converter->LoadBalanceFile(BalanceFileName);
    if (os::Sys().PathExists(OpeningBalanceFileName))
        Converter->LoadOpeningBalanceFile(OpeningBalanceFileName);
    FillPreviewGrid();
    ShowSeparator();
    ShowReportLines();
    Converter->DateSep.assign(1, '-');
    // A heading line that names the columns says more than any fixed layout.
    if (Converter->HeadingNamesRoles(StringGrid1->Cells()))
        Button3Click();
    else
        TakeDefaultLayout();
    RefreshPreview(false);
    ShowRoles();
    ShowDateFormat();
}

// The client's layout: account, name, date, amount, text and voucher in columns 0 to 5.
void TFormTALLOX::TakeDefaultLayout()
{
    RoleCombos.ClearAll();
    Converter->AccountCol = 0;
    Converter->AccountNameCol = 1;
    Converter->DateCol = 2;
    Converter->AmountCol = 3;
    Converter->TextCol = 4;
    Converter->VoucherCol = 5;
    // A first line without a number in any cell is a heading line, as "Find Felt typer"
    // decides; the date layout is read from the first posting.
    Converter->HeaderRow = Converter->FirstRowHasNoNumber(StringGrid1->Cells());
    std::string unusedSep;
    std::string unusedLayout;
    Converter->DetectDateFormat(StringGrid1->Cells().CellView(Converter->DateCol, FirstDataRow(Converter->HeaderRow)),
                                unusedSep, unusedLayout);
    ShowDateFormat();
    chkSkipFirstRowCheckBox->setChecked(Converter->HeaderRow);
}

// A report's title lines above its heading are not in the grid: the window says so.
void TFormTALLOX::ShowReportLines()
{
    const std::int32_t dropped = Converter->ReportLinesDropped;
    lblReportLines->setVisible(dropped > 0);
    if (dropped == 1)
        lblReportLines->setText("Linje 1 over overskriften er udeladt, da den ikke er en postering.");
    else if (dropped > 1)
        lblReportLines->setText(
            QString("Linje 1-%1 over overskriften er udeladt, da de ikke er posteringer.").arg(dropped));
}

// The separator in use into "Andet", and the separator box on the item the grid splits at:
// a tab on "TAB", a character the box does not list on "Andet". Selected from code, the
// box runs no change handler, so "Andet" keeps the character rather than taking "&".
void TFormTALLOX::ShowSeparator()
{
    const QString separator = ui::ToQString(std::string(1, Converter->Separator));
    edtAndet->setText(separator);
    const QString itemText = Converter->Separator == '\t' ? QString("TAB") : separator;
    const int item = ComboFieldSeparator->findText(itemText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ComboFieldSeparator->setCurrentIndex(item >= 0 ? item : kAndetItem);
    EnableAndet(item < 0);
}

void TFormTALLOX::EnableAndet(bool Enabled)
{
    edtAndet->setEnabled(Enabled);
    lbl6->setEnabled(Enabled);
}

TFormTALLOX::EnabledControls TFormTALLOX::ControlsEnabled()
{
    EnabledControls controls;
    ForEachControl(this,
                   [&](QWidget* control) { controls.emplace_back(control, !control->testAttribute(Qt::WA_Disabled)); });
    return controls;
}

void TFormTALLOX::EnableForEditing(const EnabledControls& Controls)
{
    for (const auto& [control, enabled] : Controls)
        control->setEnabled(enabled);
}

void TFormTALLOX::ComboFieldSeparatorChange()
{
    const bool andet = ComboFieldSeparator->currentIndex() == kAndetItem;
    EnableAndet(andet);
    if (andet) {
        edtAndet->setText("&");
        edtAndet->setFocus(Qt::OtherFocusReason);
        return;
    }
    edtAndet->setText(ComboFieldSeparator->currentText());
    RefreshPreview(false);
}

void TFormTALLOX::edtAndetChange()
{
    RefreshPreview(false);
}

void TFormTALLOX::edtQuotesignChange()
{
    RefreshPreview(false);
}

void TFormTALLOX::StringGrid1MouseUp()
{
    RefreshPreview(true);
}

void TFormTALLOX::StringGrid1TopLeftChanged()
{
    RefreshPreview(false);
}

void TFormTALLOX::RefreshPreview(bool PlaceOnly)
{
    // While the OK command runs, the grid is being exported: nothing but placing.
    if (!PlaceOnly && !commandRunning_) {
        RefreshSettings();
        if (Converter->PostingsLoaded) {
            FillPreviewGrid();
            ProposeFiscalYear();
        }
        const TStringGrid& cells = StringGrid1->Cells();
        Button1->setEnabled(cells.RowCount() >= 2 && !TrimBlanksAndControls(cells.CellView(0, 1)).empty());
    }
    PlaceVisibleChoosers();
    Button3->setVisible(Converter->PostingsLoaded);
    if (!PlaceOnly && !commandRunning_)
        ReadRoles();
    ShowCellMarks();
}

// Steps that copy the reading options into the converter.
void TFormTALLOX::RefreshSettings()
{
    if (edtAndet->text() == "TAB")
        edtAndet->setText("\t");
    if (!edtAndet->text().isEmpty())
        Converter->Separator = ui::FromQString(edtAndet->text().left(1))[0];
    Converter->HeaderRow = chkSkipFirstRowCheckBox->isChecked();
    if (!edtQuotesign->text().isEmpty())
        Converter->QuoteChar = ui::FromQString(edtQuotesign->text().left(1))[0];
    StringGrid1->setEnabled(!TrimBlanksAndControls(ui::FromQString(edtPathEdit->text())).empty());
}

// A full refresh shows the file as it is: refilled only when the reading changed,
// and with dragged columns back in file order.
void TFormTALLOX::FillPreviewGrid()
{
    StringGrid1->RestoreColumnOrder();
    if (!fill_.Needed(*Converter))
        return;
    StringGrid1->BeginRefill();
    fill_.Fill(*Converter, StringGrid1->Cells());
    StringGrid1->EndRefill();
}

// The year of the data into the year edit unless the user has edited it; the
// fiscal year is then computed again. A bad month or day typed by the user is
// reported when the user leaves that edit, not by every refresh.
void TFormTALLOX::ProposeFiscalYear()
{
    const std::int32_t year = Converter->FirstDataYear(StringGrid1->Cells());
    if (!IsUsableDataYear(year)) {
        if (YearEdited)
            return;
        LabeledtYear->clear();
    } else if (!YearEdited) {
        LabeledtYear->setText(QString::number(year));
    }
    try {
        UpdateFiscalYear();
    } catch (const EConvertError&) {
    }
}

// The preview marks the cells the export would fail on with the converter's settings as
// they stand; called wherever a role, the heading line or the date layout may change.
void TFormTALLOX::ShowCellMarks()
{
    StringGrid1->MarkCells(PostingCellRulesOf(*Converter));
}
