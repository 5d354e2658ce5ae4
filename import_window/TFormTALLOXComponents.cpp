// The import window's components: names, texts, initial states, arrangement and events.
#include "import_window/TFormTALLOX.h"

#include "engine/column_role_table.h"

#include "import_window/postings_grid.h"
#include "import_window/progress_animation.h"
#include "platform/ui/limited_text_validator.h"
#include "platform/ui/named.h"
#include "platform/ui/panel.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/text.h"
#include "platform/ui/window_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the widgets of the import window and links their events to the form's handlers.
// CreateComponents works from the top of the window downwards: helper methods make a group of
// widgets, keep the pointers in the form's fields and hand back a layout or panel for the caller
// to place. Two panels stay outside the layouts and get their position from PlaceOverlays.
// ConnectEvents and PlaceOverlays dereference those fields, so both need CreateComponents to have
// run. Starting values are set before any handler is connected, so building the window triggers
// none of them.
const QColor kBandGrey(229, 229, 229);
const QColor kPathGrey(239, 239, 239);
const QColor kConfirmGrey(244, 244, 244);
constexpr int kProgressWidth = 361;
constexpr int kProgressHeight = 130;
constexpr int kTimerMilliseconds = 500;

using ui::Named;
using ui::WithFont;

// Sets both colour roles because plain widgets paint their background with Window, while line
// edits fill their text area with Base. Child widgets without a palette of their own inherit the
// colours.
void SetBackground(QWidget* widget, const QColor& color)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, color);
    colours.setColor(QPalette::Base, color);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

QLineEdit* LimitedEdit(const char* name, int maxLength, QWidget* parent)
{
    auto* edit = Named<QLineEdit>(name, parent);
    // The edit is the validator's parent and so deletes it. A validator holds back typing but not
    // setText, so the completion rules of the fiscal year can write any text here.
    edit->setValidator(new ui::LimitedTextValidator(maxLength, edit));
    return edit;
}

// A button that Return presses while it has the focus; elsewhere Return presses OK.
QPushButton* Button(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = Named<QPushButton>(name, caption, parent);
    button->setAutoDefault(true);
    return button;
}

// An edit with its caption above it, as one column of a layout.
QLineEdit* CaptionedEdit(const char* name, const QString& caption, int maxLength, int width, QWidget* parent,
                         QGridLayout* grid, int column)
{
    // The caption gets a name too, such as "LabeledtYearCaption", because ForEachControl passes
    // over unnamed widgets and would leave the caption enabled while its edit is disabled.
    auto* label = Named<QLabel>((std::string(name) + "Caption").c_str(), caption, parent);
    QLineEdit* edit = LimitedEdit(name, maxLength, parent);
    edit->setFixedWidth(width);
    label->setBuddy(edit);
    grid->addWidget(label, 0, column);
    grid->addWidget(edit, 1, column);
    return edit;
}

}  // namespace

// SetUpWindow must come first, since later steps derive bold and larger fonts from font(). The two
// overlay panels are created after the grid and so stack above it.
void TFormTALLOX::CreateComponents()
{
    SetUpWindow();
    QVBoxLayout* body = ui::BandAndBody(*this, CreateTopBand(), QMargins(10, 8, 10, 8), 6);
    body->addLayout(CreatePathRow());
    body->addLayout(CreateOptionsArea());
    StringGrid1 = Named<PostingsGrid>("StringGrid1", this);
    body->addWidget(StringGrid1, 1);
    // Never shown itself: it is the pattern handed to RoleCombos.SetUp, and its size hint sets the
    // column width in FitColumnsToChoosers. Its items must therefore be complete before either is
    // called, and must stay ones that RoleOfChooserItem understands.
    ComboBox1 = Named<QComboBox>("ComboBox1", this);
    // The blank item is a column without a role.
    for (const char* caption : ChooserCaptions())
        ComboBox1->addItem(ui::ToQString(caption));
    ComboBox1->hide();
    body->addLayout(CreateButtonRow());

    FileOpenDialog1.Kind = ui::FileDialogKind::Open;
    FileOpenDialog1.Filters = {{"CSV", "*.csv"}, {"All Files", "*.*"}};
    CreateConfirmationPanel();
    CreateProgressPanel();
    Timer1 = Named<QTimer>("Timer1", this);
    // Only the interval is set here. A tick changes nothing while Panel3 is hidden, because
    // Timer1Timer then returns at once.
    Timer1->setInterval(kTimerMilliseconds);
}

void TFormTALLOX::SetUpWindow()
{
    setObjectName("FormTALLOX");
    setWindowTitle("Import af CSV Posteringer");
    QFont tahoma("Tahoma");
    // A size in pixels, unlike one in points, does not grow with the screen's logical DPI, so the
    // text keeps its proportion to the fixed pixel widths used below.
    tahoma.setPixelSize(11);
    setFont(tahoma);
    SetBackground(this, Qt::white);
    setMinimumSize(560, 360);
    resize(734, 412);
}

QWidget* TFormTALLOX::CreateTopBand()
{
    pnl1 = Named<ui::Panel>("pnl1", this);
    pnl1->SetColor(kBandGrey);
    pnl1->setFixedHeight(45);
    lbl3 = Named<QLabel>("lbl3", "Importere en CSV fil indeholdende posteringer/bilag.\r\nVælge fil og feltseperator.",
                         pnl1);
    lbl3->setWordWrap(true);
    auto* band = new QVBoxLayout(pnl1);
    band->setContentsMargins(10, 4, 10, 4);
    band->addWidget(lbl3);
    return pnl1;
}

QLayout* TFormTALLOX::CreatePathRow()
{
    lbl1 = Named<QLabel>("lbl1", "Posterings fil :", this);
    edtPathEdit = Named<QLineEdit>("edtPathEdit", this);
    // The edit only displays the path. It takes no focus, which is why SetTabOrder starts at the
    // browse button, but it stays enabled, so mouse events still reach the filter installed in
    // ConnectEvents.
    edtPathEdit->setReadOnly(true);
    edtPathEdit->setFrame(false);
    edtPathEdit->setFocusPolicy(Qt::NoFocus);
    edtPathEdit->setCursor(Qt::PointingHandCursor);
    SetBackground(edtPathEdit, kPathGrey);
    btnBrowseSpeedButton = Named<QToolButton>("btnBrowseSpeedButton", this);
    btnBrowseSpeedButton->setAutoRaise(true);
    btnBrowseSpeedButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnBrowseSpeedButton->setToolTip("Velg ønsket tekstfil");
    btnBrowseSpeedButton->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout;
    row->addWidget(lbl1);
    row->addWidget(edtPathEdit, 1);
    row->addWidget(btnBrowseSpeedButton);
    return row;
}

QLayout* TFormTALLOX::CreateOptionsArea()
{
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addLayout(CreateReadingOptions());
    left->addLayout(CreateFiscalYearRow());
    left->addStretch(1);
    auto* area = new QHBoxLayout;
    area->addLayout(left, 1);
    area->addWidget(CreateDatePanel(), 0, Qt::AlignTop | Qt::AlignRight);
    return area;
}

QLayout* TFormTALLOX::CreateReadingOptions()
{
    lbl5 = Named<QLabel>("lbl5", "&Overskrift:", this);
    chkSkipFirstRowCheckBox = Named<QCheckBox>("chkSkipFirstRowCheckBox", "F&ørste linjen er overskrifter", this);
    chkSkipFirstRowCheckBox->setToolTip(
        "Kryss av hvis første linjen inneholder f.eks. overskrift som ikke skal importeres");
    // The & shortcut of a label works only through its buddy: without this line Alt+O would not
    // move the focus to the check box. The same holds for lbl2 and the separator list.
    lbl5->setBuddy(chkSkipFirstRowCheckBox);
    lbl2 = Named<QLabel>("lbl2", "&Feltseperator:", this);
    ComboFieldSeparator = Named<QComboBox>("ComboFieldSeparator", this);
    ComboFieldSeparator->addItems({";", ",", ":", "TAB", "Andet"});
    ComboFieldSeparator->setToolTip("Tegnet som separerer feltene på en linje");
    lbl2->setBuddy(ComboFieldSeparator);
    lbl6 = Named<QLabel>("lbl6", "Andet:", this);
    edtAndet = LimitedEdit("edtAndet", 1, this);
    edtAndet->setText(";");
    edtAndet->setFixedWidth(28);
    // The list starts on its first item, ";", so the edit for another character starts disabled
    // together with its label. It belongs to the item "Andet".
    lbl6->setEnabled(false);
    edtAndet->setEnabled(false);
    Label1 = Named<QLabel>("Label1", "Anførselstegn :", this);
    edtQuotesign = LimitedEdit("edtQuotesign", 1, this);
    edtQuotesign->setText("\"");
    edtQuotesign->setFont(WithFont(QFont("Times New Roman"), 12));
    edtQuotesign->setFixedWidth(28);
    lblReportLines = Named<QLabel>("lblReportLines", this);
    lblReportLines->setEnabled(false);
    lblReportLines->setWordWrap(true);
    lblReportLines->hide();

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->addWidget(lbl5, 0, 0);
    grid->addWidget(chkSkipFirstRowCheckBox, 0, 1, 1, 3);
    grid->addWidget(lbl2, 1, 0);
    grid->addWidget(ComboFieldSeparator, 1, 1);
    grid->addWidget(lbl6, 1, 2, Qt::AlignRight);
    grid->addWidget(edtAndet, 1, 3);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(edtQuotesign, 2, 1);
    grid->addWidget(lblReportLines, 2, 2, 1, 3);
    // The empty fifth column takes all spare width, so the labels and edits stay together at the
    // left. The report label spans columns 2 to 4 and can use that width.
    grid->setColumnStretch(4, 1);
    return grid;
}

QLayout* TFormTALLOX::CreateFiscalYearRow()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    LabeledtYear = CaptionedEdit("LabeledtYear", "Regnskabsår", 4, 64, this, grid, 0);
    labeledtMonth = CaptionedEdit("labeledtMonth", "Måned", 2, 40, this, grid, 1);
    LabelEdtDay = CaptionedEdit("LabelEdtDay", "Dag", 2, 40, this, grid, 2);
    // Stays hidden until UpdateFiscalYear has worked out the last day and shows it here. It goes
    // in row 1, level with the edits rather than with their captions.
    Label2 = Named<QLabel>("Label2", this);
    QPalette greyed = Label2->palette();
    // Without a colour group, setColor applies to all groups, so the text stays grey even when
    // SetChildrenEnabled switches the label on or off.
    greyed.setColor(QPalette::WindowText, Qt::gray);
    Label2->setPalette(greyed);
    Label2->hide();
    grid->addWidget(Label2, 1, 3);
    grid->setColumnStretch(4, 1);
    return grid;
}

QWidget* TFormTALLOX::CreateDatePanel()
{
    Panel2 = Named<ui::Panel>("Panel2", this);
    Panel2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel2->SetColor(Qt::white);
    // A line edit serving as a heading: read-only, without frame or focus, so that it looks like a
    // label and Tab skips it.
    Edit1 = Named<QLineEdit>("Edit1", "Dato Format", Panel2);
    Edit1->setReadOnly(true);
    Edit1->setFrame(false);
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit1->setFont(WithFont(font(), 11, true));
    Shape2 = Named<QFrame>("Shape2", Panel2);  // the rounded frame is the panel's own border here
    Shape2->hide();
    Shape3 = Named<QFrame>("Shape3", Panel2);
    Shape3->setFrameShape(QFrame::HLine);
    Shape3->setFrameShadow(QFrame::Plain);
    Label5 = Named<QLabel>("Label5", "Seperator", Panel2);
    ComboBox2 = Named<QComboBox>("ComboBox2", Panel2);
    ComboBox2->addItems({".", "-", "/", " "});
    RadioGroup1 = Named<ui::RadioGroup>("RadioGroup1", "Format", 2,
                                        QStringList{"dd.mm.åå", "dd.mm.åååå", "åå.mm.dd", "åååå.mm.dd"}, Panel2);
    // Selects "dd.mm.åå". The Click signal is connected later, so RadioGroup1Click does not run
    // for this first choice.
    RadioGroup1->SetItemIndex(0);

    auto* separator = new QHBoxLayout;
    separator->addWidget(Label5);
    separator->addWidget(ComboBox2);
    separator->addStretch(1);
    auto* panel = new QVBoxLayout(Panel2);
    panel->setContentsMargins(6, 2, 6, 6);
    panel->setSpacing(3);
    panel->addWidget(Edit1);
    panel->addWidget(Shape3);
    panel->addLayout(separator);
    panel->addWidget(RadioGroup1);
    return Panel2;
}

QLayout* TFormTALLOX::CreateButtonRow()
{
    Button3 = Button("Button3", "Find Felt typer", this);
    Button3->hide();
    Button1 = Button("Button1", "OK", this);
    Button1->setDefault(true);
    // OK is the default button, but while it is disabled Return does nothing in the window.
    Button1->setEnabled(false);
    Button2 = Button("Button2", "Cancel", this);
    auto* row = new QHBoxLayout;
    row->addWidget(Button3);
    // The stretch keeps OK and Cancel at the right edge, whether or not the hidden Button3 is
    // taking up room at the left.
    row->addStretch(1);
    row->addWidget(Button1);
    row->addWidget(Button2);
    return row;
}

// Not part of any layout: it lies over the window's bottom right corner when shown.
void TFormTALLOX::CreateConfirmationPanel()
{
    // ForEachControl skips this panel by its object name, so it stays usable while the OK command
    // disables everything else. Under another name its edits and button would be disabled just
    // when ConfirmFiscalYear waits for them.
    pnl_Changedates = Named<ui::Panel>("pnl_Changedates", this);
    pnl_Changedates->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    pnl_Changedates->SetColor(kConfirmGrey);
    Label6 = Named<QLabel>("Label6", "Bekræft eller tilpas virksomhedens regnskabsår :", pnl_Changedates);
    Label6->setFont(WithFont(font(), 12, true));
    Label6->setWordWrap(true);
    auto* dates = new QGridLayout;
    dates->setHorizontalSpacing(4);
    dates->setVerticalSpacing(1);
    // Edits 1 to 3 hold the first day and 4 to 6 the last, both as year, month, day.
    // ConfirmFiscalYear fills and reads them in that order. The dash takes column 3 and the button
    // column 7.
    LabeledEdit1 = CaptionedEdit("LabeledEdit1", "År", 4, 48, pnl_Changedates, dates, 0);
    LabeledEdit2 = CaptionedEdit("LabeledEdit2", "Måned", 2, 36, pnl_Changedates, dates, 1);
    LabeledEdit3 = CaptionedEdit("LabeledEdit3", "Dag", 2, 36, pnl_Changedates, dates, 2);
    Label7 = Named<QLabel>("Label7", "-", pnl_Changedates);
    Label7->setFont(WithFont(font(), 11, true));
    dates->addWidget(Label7, 1, 3);
    LabeledEdit4 = CaptionedEdit("LabeledEdit4", "År", 4, 48, pnl_Changedates, dates, 4);
    LabeledEdit5 = CaptionedEdit("LabeledEdit5", "Måned", 2, 36, pnl_Changedates, dates, 5);
    LabeledEdit6 = CaptionedEdit("LabeledEdit6", "Dag", 2, 36, pnl_Changedates, dates, 6);
    Button6 = Button("Button6", "OK", pnl_Changedates);
    dates->addWidget(Button6, 1, 7);
    auto* panel = new QVBoxLayout(pnl_Changedates);
    panel->setContentsMargins(10, 8, 10, 10);
    panel->addWidget(Label6);
    panel->addLayout(dates);
    pnl_Changedates->adjustSize();
    pnl_Changedates->hide();
}

// Not part of any layout: it keeps its place relative to the window's size.
void TFormTALLOX::CreateProgressPanel()
{
    // Being a named child, this panel is disabled with the other controls when OK is pressed, so
    // ExportWithProgress enables it and its label again.
    Panel3 = Named<ui::Panel>("Panel3", this);
    Panel3->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel3->SetColor(Qt::white);
    Panel3->resize(kProgressWidth, kProgressHeight);
    Image1 = Named<ProgressAnimation>("Image1", Panel3);
    lblProgress = Named<QLabel>("lblProgress", "Konvertere. Vent venligst...", Panel3);
    lblProgress->setAlignment(Qt::AlignCenter);
    // The width is fixed at 361 - 40 = 321 pixels, so the panel's contents do not shift when
    // Timer1Timer replaces the text with longer or shorter counts.
    lblProgress->setFixedWidth(kProgressWidth - 40);
    auto* panel = new QVBoxLayout(Panel3);
    panel->addWidget(Image1, 1, Qt::AlignHCenter);
    panel->addWidget(lblProgress, 0, Qt::AlignHCenter);
    Panel3->hide();
}

// No layout moves these panels, so this has to run again after each change of the window's size or
// they keep their old place.
void TFormTALLOX::PlaceOverlays()
{
    // Above the OK and Cancel buttons, so the window's own buttons stay in sight.
    const QSize confirm = pnl_Changedates->sizeHint();
    // With a window 412 high and a button hint of 24, bottom is 412 - 24 - 14 = 374. A panel 90
    // high then starts at 284.
    const int bottom = height() - Button1->sizeHint().height() - 14;
    pnl_Changedates->setGeometry(width() - confirm.width() - 10, bottom - confirm.height(), confirm.width(),
                                 confirm.height());
    // At the initial 734 by 412 this gives (734 - 361) / 2 = 186 and (412 - 130) / 2 = 141. The
    // minimum window size is larger than the panel, so neither value turns negative.
    Panel3->move((width() - Panel3->width()) / 2, (height() - Panel3->height()) / 2);
}

// Call this once only: Qt keeps duplicate connections, so a second call would run each connected
// handler twice per event.
void TFormTALLOX::ConnectEvents()
{
    connect(btnBrowseSpeedButton, &QToolButton::clicked, this, &TFormTALLOX::btnBrowseSpeedButtonClick);
    edtPathEdit->installEventFilter(this);
    // The activated signal comes only from a choice by the user, even of the item already
    // selected. Setting the index in code does not call the handler, whereas textChanged below
    // also fires on setText.
    connect(ComboFieldSeparator, &QComboBox::activated, this, &TFormTALLOX::ComboFieldSeparatorChange);
    connect(edtAndet, &QLineEdit::textChanged, this, &TFormTALLOX::edtAndetChange);
    connect(edtQuotesign, &QLineEdit::textChanged, this, &TFormTALLOX::edtQuotesignChange);
    StringGrid1->OnMouseUp = [this] { StringGrid1MouseUp(); };
    StringGrid1->OnTopLeftChanged = [this] { StringGrid1TopLeftChanged(); };
    // All choosers share one handler, which is told through sender which of them changed.
    // ComboBox1 must already hold its items here.
    RoleCombos.SetUp(this, ComboBox1, [this](QComboBox* sender) { ComboBox1Change(sender); });
    connect(Button3, &QPushButton::clicked, this, &TFormTALLOX::Button3Click);
    ComboBox2->installEventFilter(this);
    connect(ComboBox2, &QComboBox::activated, this, &TFormTALLOX::ComboBox2Change);
    connect(RadioGroup1, &ui::RadioGroup::Click, this, &TFormTALLOX::RadioGroup1Click);
    WatchFiscalYearEdits();
    // The handler only sets yearConfirmed_, which ends the wait inside ConfirmFiscalYear. The
    // values are read there, not in the handler.
    connect(Button6, &QPushButton::clicked, this, &TFormTALLOX::Button6Click);
    connect(Button1, &QPushButton::clicked, this, &TFormTALLOX::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormTALLOX::Button2Click);
    connect(Timer1, &QTimer::timeout, this, &TFormTALLOX::Timer1Timer);
}

void TFormTALLOX::WatchFiscalYearEdits()
{
    // Covers the three edits in the window and the six in the confirmation panel. A filter sees
    // the focus event with its reason, which UserLeaves needs to tell a real move from a popup or
    // a lost activation; the editingFinished signal carries no reason.
    for (QLineEdit* edit : FiscalYearEdits())
        edit->installEventFilter(this);
}
