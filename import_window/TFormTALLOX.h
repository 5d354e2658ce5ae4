// The posting import window: preview of the postings file, reading options, column
// roles, date format, fiscal year and the conversion command with its progress.
// The class is spread over files by what each part does:
//   TFormTALLOXComponents.cpp  components, their arrangement and their events
//   TFormTALLOX.cpp            life cycle, loading, reading options, the preview refresh
//   TFormTALLOXChoosers.cpp    placing the role choosers, the keyboard order, reading the roles
//   TFormTALLOXRoles.cpp       role choosers, "Find Felt typer", the date-format panel
//   TFormTALLOXFiscalYear.cpp  the fiscal-year edits and their confirmation
//   TFormTALLOXImport.cpp      OK, Cancel, progress, closing, RunImport
#pragma once

#include "engine/column_role_table.h"
#include "engine/talloxrec.h"
#include "import_window/import_request.h"
#include "import_window/preview_fill.h"
#include "import_window/role_choosers.h"
#include "platform/ui/dialogs.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class PostingsGrid;
class ProgressAnimation;
struct ConversionFindings;

namespace ui {
class Panel;
class RadioGroup;
}  // namespace ui

class TFormTALLOX : public QDialog {
public:
    explicit TFormTALLOX(QWidget* Parent = nullptr);
    ~TFormTALLOX() override;

    // The request's files, read when the window is shown; the balance files are empty or
    // paths that may not exist.
    std::string PostingsFileName;
    std::string BalanceFileName;
    std::string OpeningBalanceFileName;

    // Shows the window modally on the request; true when the SIE file was written.
    bool RunImport(const ImportRequest& Request);
    // The SIE file of the last successful export, or empty.
    std::string GetSieFileName() const;
    // Esc: a close like any other, except while the fiscal year waits for its confirmation,
    // which it then ends.
    void reject() override;

    // Components, by their design names.
    ui::Panel* pnl1;                        // grey band at the top with the instructions
    QLabel* lbl3;                           // the instructions in pnl1
    QLabel* lbl1;                           // caption "Posterings fil :" of edtPathEdit
    QLineEdit* edtPathEdit;                 // the postings file's path; a click browses
    QToolButton* btnBrowseSpeedButton;      // browses for another postings file
    QLabel* lbl5;                           // caption "Overskrift:" of chkSkipFirstRowCheckBox
    QCheckBox* chkSkipFirstRowCheckBox;     // first line holds headings
    QLabel* lbl2;                           // caption "Feltseperator:" of ComboFieldSeparator
    QComboBox* ComboFieldSeparator;         // the field separator: ";", ",", ":", TAB or "Andet"
    QLabel* lbl6;                           // caption "Andet:" of edtAndet, enabled with it
    QLineEdit* edtAndet;                    // the separator character in use
    QLabel* Label1;                         // caption "Anførselstegn :" of edtQuotesign
    QLineEdit* edtQuotesign;                // the quote character
    QLabel* lblReportLines;                 // says which lines above a report's heading are left out
    PostingsGrid* StringGrid1;              // the preview; its cells are the converter's grid
    QComboBox* ComboBox1;                   // hidden model of every role chooser
    QPushButton* Button3;                   // "Find Felt typer": proposes every role
    ui::FileDialogRequest FileOpenDialog1;  // the browse action's open dialog
    ui::Panel* Panel2;                      // the date-format panel
    QLineEdit* Edit1;                       // the date panel's title "Dato Format"
    QFrame* Shape2;                         // the date panel's rounded frame, hidden: the panel's border draws it
    QFrame* Shape3;                         // the line under the date panel's title
    QLabel* Label5;                         // caption "Seperator" of ComboBox2
    QComboBox* ComboBox2;                   // date separator
    ui::RadioGroup* RadioGroup1;            // date layout
    QLineEdit* LabeledtYear;                // fiscal year's first day: its year
    QLineEdit* labeledtMonth;               // its month
    QLineEdit* LabelEdtDay;                 // its day
    QLabel* Label2;                         // the fiscal year's last day
    ui::Panel* pnl_Changedates;             // the fiscal-year confirmation panel
    QLabel* Label6;                         // the confirmation panel's question
    QLineEdit* LabeledEdit1;                // confirmed first day: its year
    QLineEdit* LabeledEdit2;                // its month
    QLineEdit* LabeledEdit3;                // its day
    QLabel* Label7;                         // the "-" between the confirmed days
    QLineEdit* LabeledEdit4;                // confirmed last day: its year
    QLineEdit* LabeledEdit5;                // its month
    QLineEdit* LabeledEdit6;                // its day
    QPushButton* Button6;                   // confirms the fiscal year
    QPushButton* Button1;                   // OK: convert
    QPushButton* Button2;                   // Cancel
    ui::Panel* Panel3;                      // the progress panel
    ProgressAnimation* Image1;              // the progress panel's animation
    QLabel* lblProgress;                    // the progress text, "Konvertere (n af m)  Vent venligst..."
    QTimer* Timer1;                         // shows the progress every 500 ms

    // Life cycle and preview.
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void FormResize();
    void btnBrowseSpeedButtonClick();
    void edtPathEditClick();
    void ComboFieldSeparatorChange();
    void edtAndetChange();
    void edtQuotesignChange();
    void StringGrid1MouseUp();
    void StringGrid1TopLeftChanged();
    void LoadPostings();
    void RefreshPreview(bool PlaceOnly);
    void PlaceRoleCombo(std::int32_t Col);
    void ReadRoles();

    // Roles and date format.
    void ShowRoles();
    void ComboBox1Change(QComboBox* Sender);
    void GiveUpOtherAmountRoles(ColumnRole Chosen);
    void Button3Click();
    void ShowDateFormat();
    void ApplyDateSep();
    void ComboBox2Enter();
    void ComboBox2Change();
    void RadioGroup1Click();

    // Fiscal year.
    void UpdateFiscalYear();
    void LabeledtYearExit();
    void labeledtMonthExit();
    void LabelEdtDayExit();
    void LabeledtYearKeyUp(int Key);
    void Button6Click();
    // Waits for the confirmation; false when Esc ended it or the window was asked to close
    // meanwhile.
    bool ConfirmFiscalYear();

    // The conversion command.
    void Button1Click();
    void Button2Click();
    void Timer1Timer();
    void SetChildrenEnabled(QWidget* Container, bool Enabled);
    // The controls below Container that SetChildrenEnabled reaches, parents before children.
    static void ForEachControl(QWidget* Container, const std::function<void(QWidget*)>& Visit);
    // The OK command once the fiscal year is confirmed, given the first row whose date the
    // export cannot read: the box naming it, or the export with its progress and checks and
    // the box of what the checks found. True when the SIE file was written. Public for the
    // benchmark.
    bool ConvertConfirmed(std::optional<std::int32_t> UnreadableDateRow);

    // Created by FormCreate, freed by FormDestroy; public for the tools that report on it.
    std::unique_ptr<TALLOXRec> Converter;
    bool ImportDone = false;
    bool YearEdited = false;
    bool DataValid = false;
    // The date separator the four shown layouts currently contain.
    std::string PrevDateSep;
    RoleChoosers RoleCombos;
    // True from the OK command's disabling of the controls until they are enabled again.
    bool CommandRunning() const { return commandRunning_; }

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class CommandScope;

    void CreateComponents();
    void SetUpWindow();
    QWidget* CreateTopBand();
    QLayout* CreatePathRow();
    QLayout* CreateOptionsArea();
    QLayout* CreateReadingOptions();
    QLayout* CreateFiscalYearRow();
    QWidget* CreateDatePanel();
    QLayout* CreateButtonRow();
    void CreateConfirmationPanel();
    void CreateProgressPanel();
    void ConnectEvents();
    void WatchFiscalYearEdits();
    void PlaceOverlays();
    void CentreOnOpener();

    void BrowseForPostings();
    ui::FileDialogRequest BrowseRequest() const;
    void ClearYearAndRoles();
    void TakeDefaultLayout();
    void ShowSeparator();
    void ShowReportLines();
    // "Andet:" and its edit, enabled while the separator box shows "Andet".
    void EnableAndet(bool Enabled);
    // Whether each control SetChildrenEnabled reaches is enabled of its own (a child of a
    // disabled panel may be), so that the OK command gives back what it took: some controls
    // are disabled while the window is edited ("Andet:" for a listed separator, the greyed
    // note of left-out lines).
    using EnabledControls = std::vector<std::pair<QWidget*, bool>>;
    EnabledControls ControlsEnabled();
    void EnableForEditing(const EnabledControls& Controls);
    void FillPreviewGrid();
    void ProposeFiscalYear();
    void RefreshSettings();
    void PlaceVisibleChoosers();
    void FitColumnsToChoosers();
    void SetTabOrder();
    void OrderChoosersForTab(const std::vector<std::int32_t>& Columns);
    void ShowCellMarks();
    void SelectDateLayoutByText(const QString& Layout);
    void TakeShownLayoutWhenNone();
    bool RolesAreComplete();
    bool SieFolderUsable();
    bool DatesReadable(std::optional<std::int32_t> UnreadableDateRow);
    bool ExportWithProgress();
    void ShowFindings(const ConversionFindings& Findings);
    void FiscalYearEditEvent(QWidget* Edit, QEvent* Event);
    // The three edits of the first day above the grid, and the six of the confirmation panel.
    std::array<QLineEdit*, 9> FiscalYearEdits() const;
    bool IsFiscalYearEdit(const QObject* Object) const;
    void RefuseFiscalYear();
    // The converter's role columns in the order of ColumnRole.
    std::array<std::int32_t*, kColumnRoles.size()> RoleColumns();

    PreviewFill fill_;
    bool shown_ = false;
    bool commandRunning_ = false;
    bool confirming_ = false;
    // False while the fiscal-year confirmation waits; its OK button sets it.
    bool yearConfirmed_ = false;
    // Set by Esc while confirming_.
    bool confirmationEnded_ = false;
    bool closeRequested_ = false;
    const QWidget* centreOver_ = nullptr;
};
