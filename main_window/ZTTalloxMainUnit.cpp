// The main window's start-up, panel states, hover look, hint band and company-data OK.
#include "main_window/ZTTalloxMainUnit.h"

#include "client_bridge/client_install.h"
#include "platform/os/os.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"
#include "text/ascii.h"
#include "text/files.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

// Starts the main window and answers its simpler events. The constructor creates the components,
// connects them and then lets FormCreate fill in the client and version texts. UpdatePanelStates
// derives what is enabled from the hidden check boxes and SieFileName, so it has to run again when
// these change. Button2Click only sets CompanyDataConfirmed, which the Uniconta route waits for.
const QColor kLinkColor(0, 0, 255);

void EnableChildren(QWidget& panel, bool enabled)
{
    // A child disabled explicitly stays disabled when its panel is enabled again, so
    // UpdatePanelStates sets the children each time it sets the panel.
    for (QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setEnabled(enabled);
    }
}

}  // namespace

std::string VersionText(std::uint64_t FileVersion)
{
    // The upper 32 bits hold major and minor, 16 bits each: 0x0002000500000000 gives 0x00020005
    // and so "2.5". The longest result, "65535.65535", fits the 16 bytes with its terminator.
    const auto mostSignificant = static_cast<std::uint32_t>(FileVersion >> 32);
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", static_cast<int>(mostSignificant >> 16),
                  static_cast<int>(mostSignificant & 0xFFFF));
    return text;
}

TZTTalloxMainForm::TZTTalloxMainForm(QWidget* Parent) : QWidget(Parent)
{
    CreateComponents();
    ConnectEvents();
    setAcceptDrops(true);
    FormCreate();
}

void TZTTalloxMainForm::ConnectEvents()
{
    for (ui::Label* link : {lbl, Label8, Label7, Label9, Label10}) {
        connect(link, &ui::Label::MouseEnter, this, &TZTTalloxMainForm::lblMouseEnter);
        connect(link, &ui::Label::MouseLeave, this, &TZTTalloxMainForm::lblMouseLeave);
    }
    connect(Label8, &ui::Label::Click, this, &TZTTalloxMainForm::Label8Click);
    connect(Label10, &ui::Label::Click, this, &TZTTalloxMainForm::Label8Click);
    connect(Label9, &ui::Label::Click, this, &TZTTalloxMainForm::Label9Click);
    connect(lbl, &ui::Label::Click, this, &TZTTalloxMainForm::lblClick);
    connect(Label7, &ui::Label::Click, this, &TZTTalloxMainForm::Label7Click);
    connect(Button1, &QPushButton::clicked, this, &TZTTalloxMainForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TZTTalloxMainForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TZTTalloxMainForm::Button3Click);
    // Return goes through the button's own click(), so it ends in Button2Click like a mouse click,
    // and does nothing while the button is disabled.
    for (QLineEdit* edit : {Edit1, Edit2})
        connect(edit, &QLineEdit::returnPressed, Button2, &QPushButton::click);
}

void TZTTalloxMainForm::FormCreate()
{
    CheckClientInstalled();
    Panel5->move(40, 8);
    Label16->setText(ui::ToQString("Version " + VersionText(os::Sys().ProgramFileVersion()) + " "));
    UpdatePanelStates();
}

void TZTTalloxMainForm::CheckClientInstalled()
{
    if (ClientInstalled())
        Label8->setText("Skovrand Uniconta Klient klar");
}

void TZTTalloxMainForm::UpdatePanelStates()
{
    Panel4->setEnabled(Chk1->isChecked());
    Panel3->setEnabled(Chk2->isChecked());
    // Only the last import's SIE file is offered: after one that wrote none, nothing is.
    Label7->setEnabled(!TrimBlanksAndControls(SieFileName).empty());
    // isEnabledTo(this) leaves the window's own state out, so the children follow their panel even
    // while the whole window is disabled.
    EnableChildren(*Panel4, Panel4->isEnabledTo(this));
    EnableChildren(*Panel3, Panel3->isEnabledTo(this));
}

void TZTTalloxMainForm::lblMouseEnter(ui::Label* Sender)
{
    if (!Sender->isEnabled()) {
        return;
    }
    Sender->SetFontColor(kLinkColor);
    Sender->SetUnderline(true);
    if (!Panel5->isHidden()) {
        Panel5->hide();
    }
}

void TZTTalloxMainForm::lblMouseLeave(ui::Label* Sender)
{
    // No isEnabled() test, unlike on entry: a label disabled under the pointer still loses its
    // link look.
    Sender->SetFontColor(Qt::black);
    Sender->SetUnderline(false);
}

void TZTTalloxMainForm::Label8Click(ui::Label* Sender)
{
    ShowHintPanel(Sender->Hint());
}

void TZTTalloxMainForm::ShowHintPanel(const QString& Text)
{
    Label10->setText(Text);
    // Panel6 is created later and so lies above the band until this raise.
    Panel5->raise();
    Panel5->show();
}

void TZTTalloxMainForm::Label9Click()
{
    Panel5->hide();
}

void TZTTalloxMainForm::Button1Click()
{
    close();
}

void TZTTalloxMainForm::Button2Click()
{
    CompanyDataConfirmed = true;
}
