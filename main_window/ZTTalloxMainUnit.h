// The main window, TZTTalloxMainForm. The class is spread over files by what each part does:
//   ZTTalloxMainComponents.cpp  components, their arrangement
//   ZTTalloxMainUnit.cpp        start-up, panel states, hover look, hint band
//   ZTTalloxActions.cpp         "Forbind til Uniconta..." and a postings file dropped or
//                               chosen with "Åbn posteringsfil...", one at a time
//   ZTTalloxImportRun.cpp       the hand-over to the Uniconta route (client_bridge/), the
//                               company data, the import window and its result
//   ZTTalloxSieHandOff.cpp      "Hent SIE fil og åben pelmar": the copy and the portal
#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The hand-off's caption, which the success message names.
inline constexpr const char* kHandOffCaption = "Hent SIE fil og åben pelmar";

class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QLayout;
class QLineEdit;
class QPushButton;
struct ClientDelivery;
struct KeptFile;

namespace ui {
class Image;
class Label;
class Panel;
}  // namespace ui

// The main window: the start-up state, the two actions' panels, and the fields through
// which the other windows and the Uniconta route exchange their results.
class TZTTalloxMainForm : public QWidget {
public:
    explicit TZTTalloxMainForm(QWidget* Parent = nullptr);

    // Engine text (Windows-1252), empty at start.
    std::string SieFileName;
    std::string CompanyCsvFile;
    std::string BalanceCsvFile;
    std::string PostingsCsvFile;
    std::string OpeningBalanceCsvFile;
    std::string OrgNumber;
    std::string CompanyName;
    // Set by the company-data panel's OK; the route clears it and waits for it.
    bool CompanyDataConfirmed = false;

    // Components, by their design names.
    ui::Panel* Panel1;     // the top band: the window's purpose and Label16
    ui::Label* Label16;    // the program's version, set at start
    QCheckBox* Chk1;       // hidden, always checked: enables Panel4
    ui::Panel* Panel4;     // the Uniconta panel
    ui::Label* lbl;        // "Forbind til Uniconta...": runs the Uniconta route
    ui::Label* Label8;     // whether the client is installed; a click shows its hint
    QPushButton* Button3;  // "Åbn posteringsfil...": opens a postings file without the client
    QCheckBox* Chk2;       // hidden, never checked: keeps Panel3 disabled
    ui::Panel* Panel3;     // the CSV files in use, always disabled
    ui::Label* Label1;     // caption "StamData :" of Label4
    ui::Label* Label2;     // caption "Balance :" of Label5
    ui::Label* Label3;     // caption "Posteringer :" of Label6
    ui::Label* Label14;    // caption "Indgående Balance :" of Label15
    ui::Label* Label4;     // the company master-data file in use
    ui::Label* Label5;     // the closing-balance file in use
    ui::Label* Label6;     // the postings file in use
    ui::Label* Label15;    // the opening-balance file in use
    ui::Panel* Panel8;     // hidden holder of chk_IB and chk_UB
    QCheckBox* chk_IB;     // opening balances go into the import; always checked
    QCheckBox* chk_UB;     // closing balances go into the import; always checked
    ui::Image* Image1;     // the arrow before Label7
    ui::Label* Label7;     // "Hent SIE fil og åben pelmar": saves a copy, opens the portal
    QPushButton* Button1;  // "Luk": closes the program
    ui::Panel* Panel2;     // the bottom band with the maker's notice
    ui::Panel* Panel5;     // the hint band over the top band
    ui::Label* Label10;    // the hint band's text; a click shows its own hint
    ui::Label* Label9;     // "Luk": closes the hint band
    ui::Panel* Panel6;     // the company-data panel the Uniconta route waits on
    ui::Panel* Panel7;     // Panel6's title strip "Regnskabsdata"
    ui::Label* Label13;    // Panel6's request to check the data and press OK
    ui::Label* Label11;    // caption "CVR nr." of Edit1
    QLineEdit* Edit1;      // the organisation (CVR) number
    ui::Label* Label12;    // caption "Firma navn" of Edit2
    QLineEdit* Edit2;      // the company name
    QPushButton* Button2;  // Panel6's OK: confirms the company data

    void FormCreate();
    void CheckClientInstalled();
    void UpdatePanelStates();
    void lblMouseEnter(ui::Label* Sender);
    void lblMouseLeave(ui::Label* Sender);
    void Label8Click(ui::Label* Sender);
    void ShowHintPanel(const QString& Text);
    void Label9Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // The Uniconta action and the hand-off of the SIE file.
    void lblClick();
    void Label7Click();
    // The save dialog for the SIE file, in Current's folder: the chosen path, nothing when
    // cancelled. The dialog asks before an existing file is chosen.
    std::optional<QString> ChooseSieFile(const std::string& Current);
    // The open dialog for a postings file, in the Documents folder, where the client's
    // files lie: the chosen path, nothing when cancelled.
    std::optional<QString> ChoosePostingsFile();
    // Opens a postings file without the client (dropped on the window, or named at
    // start): the company data, the import window and the success message.
    void ImportPostingsFile(const std::string& FileName);
    // As ImportPostingsFile, for a name from the desktop; a name the code page cannot
    // hold is reported instead.
    void ImportPostingsFileNamed(const QString& FileName);
    // The program's arguments: a postings file named as the one argument (as a desktop's
    // "Open with Tallox" passes it) is opened as a dropped file is, once the message
    // loop runs.
    void OpenFileNamedAtStart(const QStringList& Arguments);

    // The companion-client route (client_bridge/), then the import of what it delivered:
    // true only when an SIE file was written.
    bool ImportFromUniconta();

protected:
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    // ImportPostingsFileNamed once the message loop is free: the drop or the start
    // finishes first, as the import waits and opens a modal window.
    void ImportPostingsFileNamedLater(const QString& FileName);
    // Steps shared by the client's delivery and a dropped file.
    void TakeDelivery(const ClientDelivery& Delivery);
    bool ImportDeliveredData();
    bool ConfirmCompanyData();
    bool RunImportWindow(const std::string& Balances, const std::string& OpeningBalances);
    void ShowFilePaths();
    // The end of an import run from this window: the success message when Written, and the
    // files it used.
    void ShowImportResult(bool Written);
    // The hand-off's steps: the files the copy must not replace, the box that refuses one,
    // and the portal opened, or its address shown when no browser opens it.
    std::vector<KeptFile> FilesTheCopyKeeps() const;
    void RefuseCopyOver(const std::string& Chosen, const KeptFile& Kept);
    void OpenPortal();

    // The postings file the last import read, which may be one the user picked in the
    // import window rather than PostingsCsvFile.
    std::string importedPostingsFile_;

    bool actionRunning_ = false;
    // Runs Action with lbl, Button3 and Label7 disabled, and on every way out re-enables
    // whichever of them it disabled.
    void WithActionsDisabled(const std::function<void()>& Action);

    void CreateComponents();
    void SetUpWindow();
    QWidget* CreateTopBand();
    QLayout* CreateUnicontaRow();
    QWidget* CreateCsvFilePanel();
    QLayout* CreateSieRow();
    void CreateHintBand();
    void CreateCompanyDataPanel();
    void SetKeyboardOrder();
    void ConnectEvents();
};

// The login page of the portal where the SIE file is uploaded.
extern const char* const PortalAddress;

// "%d.%d" of the major and minor parts of a packed file version.
std::string VersionText(std::uint64_t FileVersion);
