// The main window's components: names, texts, initial states and arrangement.
#include "main_window/ZTTalloxMainUnit.h"

#include "main_window/arrow_picture.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/named.h"
#include "platform/ui/panel.h"
#include "platform/ui/window_layout.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Builds the main window's whole widget tree: names, texts, fonts, colours, layouts and starting
// states. CreateComponents calls the other Create methods in turn; they store their widgets in the
// form's public fields, and those that make a row or panel return it for the window's vertical
// layout. The hint band and the company-data panel are made last and stay outside that layout.
// ConnectEvents and FormCreate use these fields without testing them, so CreateComponents has to
// finish before either runs.
const QColor kBandColor(31, 78, 121);
const QColor kSilver(192, 192, 192);
const QColor kLightGrey(236, 236, 236);
const QColor kButtonFace(240, 240, 240);
// A raised frame's white highlight vanishes on the white window; this grey keeps its four sides.
const QColor kHighlightOnWhite(218, 218, 218);
// The window's minimum of 500 x 450 includes a Windows frame; Qt sizes the client area.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 39;
// The hint band's left (set by FormCreate), kept on the right too, and its height.
constexpr int kHintBandMargin = 40;
// FormCreate puts the band's top at 8, so it ends at 8 + 46 = 54, within the 58 pixels of Panel1's
// height.
constexpr int kHintBandHeight = 46;

using ui::Named;
using ui::WithFont;

ui::Panel* RaisedPanel(const char* name, QWidget* parent, const QColor& color)
{
    auto* panel = Named<ui::Panel>(name, parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->SetColor(color);
    return panel;
}

ui::Panel* RaisedPanelOnWhite(const char* name, QWidget* parent)
{
    auto* panel = RaisedPanel(name, parent, Qt::white);
    QPalette colours = panel->palette();
    // The Light role colours a raised frame's top and left edges. Starting from the panel's
    // current palette keeps what RaisedPanel has already set there.
    colours.setColor(QPalette::Light, kHighlightOnWhite);
    panel->setPalette(colours);
    return panel;
}

ui::Label* BoldLabel(const char* name, const QString& caption, QWidget* parent)
{
    auto* label = Named<ui::Label>(name, caption, parent);
    // Takes the size from the parent, so the parent's font must be set in pixels when the label is
    // made.
    label->setFont(WithFont(parent->font(), parent->font().pixelSize(), true));
    return label;
}

// A file path can be long: it is cut off rather than widening the window.
ui::Label* FileLabel(const char* name, QWidget* parent)
{
    auto* label = Named<ui::Label>(name, "Ingen Csv Fil", parent);
    // Ignored makes the layout disregard the text's own width, so the label gets whatever its
    // column has left.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->ElideInMiddle();
    return label;
}

// The box holds an on/off state rather than offering a choice: UpdatePanelStates reads Chk1 for
// Panel4 and Chk2 for Panel3. The explicit hide() keeps it hidden when the window is shown, and a
// hidden widget takes no room in a layout.
QCheckBox* HiddenCheckBox(const char* name, const QString& caption, bool checked, QWidget* parent)
{
    auto* box = Named<QCheckBox>(name, caption, parent);
    box->setChecked(checked);
    box->hide();
    return box;
}

// The hint band floats over the window outside any layout; it keeps its margin from both
// sides as the window's width changes, and its text wraps within it.
class HintBandFit : public QObject {
public:
    // As the band's child, the filter is destroyed with it and Qt then drops it from the window,
    // so neither reference is used after the band is gone.
    HintBandFit(QWidget& window, QWidget& band) : QObject(&band), window_(window), band_(band)
    {
        window.installEventFilter(this);
        // SetUpWindow has already sized the window, so the band is fitted now instead of waiting
        // for the next Resize event.
        Fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Resize) {
            // Qt changes the geometry before it sends Resize, so width() already gives the new
            // value.
            Fit();
        }
        // False lets the event go on to the window, which still has to lay out its own contents.
        return false;
    }

private:
    // At the starting width of 719 the band becomes 719 - 2 * 40 = 639 wide. Only the size
    // changes; the position stays as FormCreate set it.
    void Fit() { band_.resize(window_.width() - 2 * kHintBandMargin, kHintBandHeight); }

    QWidget& window_;
    QWidget& band_;
};

}  // namespace

void TZTTalloxMainForm::CreateComponents()
{
    // First, because the later steps derive their fonts from the window's font.
    SetUpWindow();
    QVBoxLayout* body = ui::BandAndBody(*this, CreateTopBand(), QMargins(24, 14, 24, 12), 8);
    Chk1 = HiddenCheckBox("Chk1", "Forbind: ", true, this);
    body->addWidget(Chk1);
    body->addLayout(CreateUnicontaRow());
    Chk2 = HiddenCheckBox("Chk2", "Jeg har eksisterende CSV filer :", false, this);
    body->addWidget(Chk2);
    body->addWidget(CreateCsvFilePanel());
    body->addLayout(CreateSieRow());
    // Takes the spare height, so the rows above stay together and "Luk" is pushed down.
    body->addStretch(1);
    Button1 = Named<QPushButton>("Button1", "Luk", this);
    body->addWidget(Button1, 0, Qt::AlignRight);

    Panel2 = RaisedPanel("Panel2", this, kButtonFace);
    Panel2->setFixedHeight(24);
    Panel2->SetCaption("© Zentora", Qt::AlignRight);
    // Goes into the window's own layout, which must exist by now: BandAndBody has to run before
    // this line.
    layout()->addWidget(Panel2);

    // Qt stacks a newer child above its older siblings, so the two floating panels are created
    // after the widgets they cover.
    CreateHintBand();
    CreateCompanyDataPanel();
    // Last, because the tab chain links widgets from several of the steps above.
    SetKeyboardOrder();
}

// Tab follows the reading order: the three actions, "Luk", then the company-data panel, which
// floats over the window while it is shown.
void TZTTalloxMainForm::SetKeyboardOrder()
{
    // These two labels act as commands, so they must accept focus for their places in the tab
    // chain to count.
    lbl->AcceptKeyboard();
    Label7->AcceptKeyboard();
    // setTabOrder puts the second widget right after the first, so each pair starts with the
    // widget that ended the pair before it; a new stop has to be spliced in the same way. Tab
    // passes over hidden and disabled widgets, so the edits and Button2 count only while Panel6 is
    // shown.
    const std::pair<QWidget*, QWidget*> steps[] = {{lbl, Button3},   {Button3, Label7}, {Label7, Button1},
                                                   {Button1, Edit1}, {Edit1, Edit2},    {Edit2, Button2}};
    for (const auto& [from, to] : steps)
        setTabOrder(from, to);
}

void TZTTalloxMainForm::SetUpWindow()
{
    setObjectName("ZTTalloxMainForm");
    setWindowTitle("Zentora's Tallox ");
    QFont tahoma("Tahoma");
    // A size in pixels also gives pixelSize() a real value for BoldLabel; for a font set in points
    // it returns -1.
    tahoma.setPixelSize(11);
    setFont(tahoma);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    // The client area's minimum is 500 - 16 = 484 by 450 - 39 = 411.
    setMinimumSize(500 - kFrameWidth, 450 - kFrameHeight);
    resize(719, 431);
    // Needs the final size, so it follows resize(). On an available area of 1920 x 1040 at the
    // origin, the centre (959, 519) less the window's own (359, 215) puts the top left corner at
    // (600, 304).
    move(screen()->availableGeometry().center() - rect().center());
}

QWidget* TZTTalloxMainForm::CreateTopBand()
{
    Panel1 = RaisedPanel("Panel1", this, kBandColor);
    Panel1->setFixedHeight(58);
    Panel1->setFont(WithFont(font(), 19, true));
    Panel1->SetFontColor(Qt::white);
    Panel1->SetCaption("Konvertere CSV til SIE");
    Label16 = Named<ui::Label>("Label16", "Version :", Panel1);
    // Derived from the window's font, as the label would otherwise inherit Panel1's 19-pixel bold
    // one.
    Label16->setFont(WithFont(font(), 11, false, true));
    Label16->SetFontColor(kSilver);
    Label16->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    auto* band = new QVBoxLayout(Panel1);
    band->setContentsMargins(8, 4, 12, 6);
    band->addWidget(Label16);
    return Panel1;
}

QLayout* TZTTalloxMainForm::CreateUnicontaRow()
{
    Panel4 = RaisedPanelOnWhite("Panel4", this);
    // Disabled only until FormCreate calls UpdatePanelStates, which enables the panel and its
    // labels because Chk1 is checked.
    Panel4->setEnabled(false);
    lbl = Named<ui::Label>("lbl", "Forbind til Uniconta...", Panel4);
    lbl->setFont(WithFont(font(), 13, true));
    Label8 = Named<ui::Label>("Label8", "Klient tilgængelig. Kræver muligvis installation.", Panel4);
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wraps rather than pushing the window wider than its minimum; it takes the row's
    // free width, so it keeps to one line where there is room.
    Label8->setWordWrap(true);
    // Label8Click hands this text to ShowHintPanel, which shows it in the hint band.
    Label8->SetHint(
        "Hvis Skovrand er installeret så er klient klar til brug. Hvis ikke, vil klient blive installeret.");
    auto* uniconta = new QHBoxLayout(Panel4);
    uniconta->setContentsMargins(16, 14, 16, 14);
    uniconta->setSpacing(16);
    uniconta->addWidget(lbl);
    uniconta->addWidget(Label8, 1);

    Panel8 = Named<ui::Panel>("Panel8", this);
    // Hiding and disabling the holder does not touch the boxes' checked states, so both still read
    // as checked.
    Panel8->setEnabled(false);
    Panel8->hide();
    chk_IB = Named<QCheckBox>("chk_IB", "Medtag indgående balancer", Panel8);
    chk_IB->setChecked(true);
    chk_UB = Named<QCheckBox>("chk_UB", "Medtag Udgående balancer", Panel8);
    chk_UB->setChecked(true);
    auto* balances = new QVBoxLayout(Panel8);
    balances->addWidget(chk_IB);
    balances->addWidget(chk_UB);

    // Beside the Uniconta panel, not in it: it needs no client.
    Button3 = Named<QPushButton>("Button3", "Åbn &posteringsfil...", this);

    // Made without a parent: the body layout takes it over in CreateComponents, and the widgets in
    // it already belong to the window or its panels.
    auto* row = new QHBoxLayout;
    row->addWidget(Panel4, 1);
    row->addWidget(Button3, 0, Qt::AlignVCenter);
    row->addWidget(Panel8);
    return row;
}

QWidget* TZTTalloxMainForm::CreateCsvFilePanel()
{
    Panel3 = RaisedPanelOnWhite("Panel3", this);
    Panel3->setEnabled(false);
    Label1 = BoldLabel("Label1", "StamData :", Panel3);
    Label2 = BoldLabel("Label2", "Balance :", Panel3);
    Label3 = BoldLabel("Label3", "Posteringer :", Panel3);
    Label14 = BoldLabel("Label14", "Indgående Balance :", Panel3);
    Label4 = FileLabel("Label4", Panel3);
    Label5 = FileLabel("Label5", Panel3);
    Label6 = FileLabel("Label6", Panel3);
    Label15 = FileLabel("Label15", Panel3);
    auto* files = new QGridLayout(Panel3);
    files->setContentsMargins(16, 12, 16, 12);
    files->setHorizontalSpacing(12);
    files->setVerticalSpacing(6);
    const std::pair<ui::Label*, ui::Label*> rows[] = {
        {Label1, Label4}, {Label2, Label5}, {Label3, Label6}, {Label14, Label15}};
    // The bound has to match the number of pairs in rows, so another file means changing both.
    for (int row = 0; row < 4; ++row) {
        files->addWidget(rows[row].first, row, 0);
        files->addWidget(rows[row].second, row, 1);
    }
    // The file labels ask for no width of their own, so their column must get all that is spare.
    files->setColumnStretch(1, 1);
    return Panel3;
}

QLayout* TZTTalloxMainForm::CreateSieRow()
{
    Image1 = Named<ui::Image>("Image1", RightArrowPicture(), this);
    Image1->setEnabled(false);
    Label7 = Named<ui::Label>("Label7", kHandOffCaption, this);
    Label7->setFont(WithFont(font(), 21, true));
    // Stays disabled until an import leaves a name in SieFileName and UpdatePanelStates runs.
    Label7->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 10, 0, 0);
    row->setSpacing(12);
    row->addWidget(Image1);
    row->addWidget(Label7);
    row->addStretch(1);
    return row;
}

// Floats over the top band when shown.
void TZTTalloxMainForm::CreateHintBand()
{
    Panel5 = RaisedPanel("Panel5", this, kLightGrey);
    Panel5->hide();
    Label10 = Named<ui::Label>("Label10", "Hint", Panel5);
    Label10->setWordWrap(true);
    // Label10 shares Label8Click, so a click on the band's text replaces it with this one.
    Label10->SetHint(
        "If Skovrand is installed the client is ready for use. If not, the client will be installed to be able "
        "to connect to uniconta.");
    Label9 = BoldLabel("Label9", "Luk", Panel5);
    auto* band = new QHBoxLayout(Panel5);
    band->setContentsMargins(12, 4, 12, 4);
    band->setSpacing(16);
    band->addWidget(Label10, 1);
    band->addWidget(Label9);
    new HintBandFit(*this, *Panel5);  // owned by the band
}

// Floats over the window while the Uniconta route waits for the user's confirmation.
void TZTTalloxMainForm::CreateCompanyDataPanel()
{
    Panel6 = RaisedPanel("Panel6", this, kButtonFace);
    // No layout of the window manages this panel, so its size is set by hand; its position is not
    // set here.
    Panel6->resize(340, 170);
    Panel6->hide();
    Panel7 = Named<ui::Panel>("Panel7", Panel6);
    Panel7->SetColor(kBandColor);
    Panel7->SetFontColor(Qt::white);
    Panel7->setFont(WithFont(font(), 12, true));
    Panel7->SetCaption("Regnskabsdata", Qt::AlignLeft);
    Panel7->setFixedHeight(24);
    Label13 = Named<ui::Label>(
        "Label13", "Verificere eller udfyld med korrekt data i nedenstående felter og tryk OK  for at forsætte.",
        Panel6);
    Label13->setWordWrap(true);
    Label11 = Named<ui::Label>("Label11", "CVR nr.", Panel6);
    Edit1 = Named<QLineEdit>("Edit1", Panel6);
    Label12 = Named<ui::Label>("Label12", "Firma navn ", Panel6);
    Edit2 = Named<QLineEdit>("Edit2", Panel6);
    Button2 = Named<QPushButton>("Button2", "OK", Panel6);
    // Return presses OK from the button as from the edits (ConnectEvents).
    Button2->setAutoDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(Label11, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(Label12, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(Button2);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(12, 8, 12, 12);
    content->setSpacing(8);
    content->addWidget(Label13);
    content->addLayout(fields);
    content->addStretch(1);
    content->addLayout(okRow);
    auto* panel = new QVBoxLayout(Panel6);
    panel->setContentsMargins(1, 1, 1, 1);
    // No gap between the title strip and the content, which brings its own margins; the stretch
    // factor below gives the content all the height under the 24-pixel strip.
    panel->setSpacing(0);
    panel->addWidget(Panel7);
    panel->addLayout(content, 1);
}
