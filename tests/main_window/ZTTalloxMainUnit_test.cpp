// The main window: its look, its texts, the client's readiness and the hint band.
#include "main_window/ZTTalloxMainUnit.h"

#include "platform/os/os.h"
#include "platform/settings_test_support.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui_test_support.h"
#include "text/files.h"

#include <QCheckBox>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Label8 carries one of these two texts, chosen while the form is built. The tests compare the
// whole string, so a change of wording in the form has to be made here as well.
const QString kDefaultClientText = "Klient tilgængelig. Kræver muligvis installation.";
const QString kClientReadyText = "Skovrand Uniconta Klient klar";

// Records the files asked about; the version may stand in for a program file without one.
class WatchedSystem : public os::System {
public:
    // Left empty, the base class answers, and the tests expect "Version 1.0 " from that. A value
    // has to be set before Create(), because the label is read from a form made afterwards.
    std::optional<std::uint64_t> Version;
    // Mutable because FileExists() is const. The list grows over all the forms a test creates and
    // is not cleared between them, so a size checked late in a test counts every question since
    // its start.
    mutable std::vector<std::string> AskedFiles;

    std::uint64_t ProgramFileVersion() const override { return Version.value_or(System::ProgramFileVersion()); }
    bool FileExists(const std::string& Path) const override
    {
        // The path is noted before the base class is asked, so a file that does not exist is
        // recorded too. The answer itself stays the base class's, which is why the tests write a
        // real deployment file.
        AskedFiles.push_back(Path);
        return System::FileExists(Path);
    }
};

class MainForm : public testing::Test {
protected:
    PrivateUserSettings settings_;
    TempFolder folder_;
    WatchedSystem system_;
    // Declared after system_, which it refers to: members are built in this order and destroyed in
    // reverse, so the scope ends while system_ still exists. Moving it above system_ would hand it
    // an object not yet built.
    os::ScopedSystem scope_{system_};
    RecordingDialogs dialogs_;

    void InstalledIn(const std::string& folder) { settings_.SetSkovrandInstallFolder(folder); }
    // Engine text: the temporary folder's path is ASCII.
    std::string SkovrandFolder() const { return folder_.Path("skovrand"); }
    // The path is put together here by hand, separator by separator, because the tests compare it
    // as a string with the path the form asked about. It must match byte for byte, not just name
    // the same file.
    std::string DeploymentFile() const
    {
        return SkovrandFolder() + kPathSeparator + "unic" + kPathSeparator + "VIRERIzeror.application";
    }
    // An empty file is enough, as readiness depends on the file's existence and not on its
    // contents.
    void DeployClient() { WriteFile(DeploymentFile(), ""); }
    std::unique_ptr<TZTTalloxMainForm> Create() { return std::make_unique<TZTTalloxMainForm>(); }
};

TEST_F(MainForm, ClientIsReadyWhenTheDeploymentFileExistsInTheInstallFolder)
{
    InstalledIn(SkovrandFolder());
    DeployClient();
    const auto form = Create();
    EXPECT_EQ(form->Label8->text(), kClientReadyText);
    // Comparing the whole list proves two things at once: the path asked about, and that building
    // the form asks a single time.
    EXPECT_EQ(system_.AskedFiles, std::vector<std::string>{DeploymentFile()});
}

TEST_F(MainForm, ClientMayNeedInstallingWithoutSettingOrDeploymentFile)
{
    {
        SCOPED_TRACE("no settings file");
        EXPECT_EQ(Create()->Label8->text(), kDefaultClientText);
        // The recorder is shared by the three blocks. It has to be empty here and after the next
        // block for the size of 1 in the last block to mean one question, asked by the last form.
        EXPECT_TRUE(system_.AskedFiles.empty());
    }
    {
        SCOPED_TRACE("empty install folder is not tested");
        InstalledIn("");
        EXPECT_EQ(Create()->Label8->text(), kDefaultClientText);
        EXPECT_TRUE(system_.AskedFiles.empty());
    }
    {
        SCOPED_TRACE("folder without the deployment file");
        InstalledIn(SkovrandFolder());
        EXPECT_EQ(Create()->Label8->text(), kDefaultClientText);
        EXPECT_EQ(system_.AskedFiles.size(), 1u);
    }
}

TEST_F(MainForm, InstallFolderWithTrailingSeparatorIsJoinedUnchanged)
{
    // The folder now ends in a separator and the join adds its own, so the expected path has two
    // in a row before "unic". The system still finds the file through the doubled separator, hence
    // the ready text below.
    InstalledIn(SkovrandFolder() + kPathSeparator);
    DeployClient();
    const auto form = Create();
    EXPECT_EQ(system_.AskedFiles, std::vector<std::string>{SkovrandFolder() + kPathSeparator + kPathSeparator + "unic" +
                                                           kPathSeparator + "VIRERIzeror.application"});
    EXPECT_EQ(form->Label8->text(), kClientReadyText);
}

TEST_F(MainForm, VersionShowsMajorAndMinorWithTrailingBlank)
{
    EXPECT_EQ(Create()->Label16->text(), "Version 1.0 ");
    // All 64 bits set makes each 16-bit part 0xFFFF, that is 65535. A new form is needed to see
    // it, since the label checked above belongs to a form that is already gone.
    system_.Version = ~std::uint64_t{0};
    EXPECT_EQ(Create()->Label16->text(), "Version 65535.65535 ") << "no version information";
}

TEST(VersionText, FormatsTheMostSignificantHalf)
{
    // A version is four 16-bit parts, the major one on top. In 0x000A'0014'0003'0004 the upper
    // half holds 0x000A = 10 and 0x0014 = 20, giving "10.20"; the lower parts 3 and 4 leave no
    // trace in the text.
    const std::vector<std::tuple<const char*, std::uint64_t, std::string>> cases = {
        {"1.0.0.4 drops release and build", 0x0001'0000'0000'0004, "1.0"},
        {"two-digit parts", 0x000A'0014'0003'0004, "10.20"},
        {"all bits set", ~std::uint64_t{0}, "65535.65535"},
    };
    for (const auto& [name, version, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(VersionText(version), expected);
    }
}

TEST_F(MainForm, WindowHasItsCaptionSizeColourAndFont)
{
    const auto form = Create();
    EXPECT_EQ(form->windowTitle(), "Zentora's Tallox ");
    EXPECT_EQ(form->size(), QSize(719, 431));
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form->font().family(), "Tahoma");
    // The size is asked in pixels because Qt reports a point size of -1 for a font whose size was
    // set in pixels.
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_EQ(form->objectName(), "ZTTalloxMainForm");
}

TEST_F(MainForm, ComponentsCarryTheirNamesAndTexts)
{
    const auto form = Create();
    // Each label is looked up by object name and type, so a renamed component or one of another
    // class comes back null and ends the test at that row. Blanks at the end of a text, as in
    // "Firma navn ", are part of what is expected.
    const std::vector<std::pair<const char*, QString>> labels = {
        {"Label16", "Version 1.0 "},
        {"lbl", "Forbind til Uniconta..."},
        {"Label1", "StamData :"},
        {"Label2", "Balance :"},
        {"Label3", "Posteringer :"},
        {"Label14", "Indgående Balance :"},
        {"Label4", "Ingen Csv Fil"},
        {"Label5", "Ingen Csv Fil"},
        {"Label6", "Ingen Csv Fil"},
        {"Label15", "Ingen Csv Fil"},
        {"Label7", "Hent SIE fil og åben pelmar"},
        {"Label10", "Hint"},
        {"Label9", "Luk"},
        {"Label13", "Verificere eller udfyld med korrekt data i nedenstående felter og tryk OK  for at forsætte."},
        {"Label11", "CVR nr."},
        {"Label12", "Firma navn "},
    };
    for (const auto& [name, text] : labels) {
        SCOPED_TRACE(name);
        const auto* label = form->findChild<ui::Label*>(name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text);
    }
    EXPECT_EQ(form->findChild<QCheckBox*>("Chk1")->text(), "Forbind: ");
    EXPECT_EQ(form->findChild<QCheckBox*>("Chk2")->text(), "Jeg har eksisterende CSV filer :");
    EXPECT_EQ(form->findChild<QCheckBox*>("chk_IB")->text(), "Medtag indgående balancer");
    EXPECT_EQ(form->findChild<QCheckBox*>("chk_UB")->text(), "Medtag Udgående balancer");
    EXPECT_EQ(form->findChild<QPushButton*>("Button1")->text(), "Luk");
    EXPECT_EQ(form->findChild<QPushButton*>("Button2")->text(), "OK");
    // The ampersand belongs to the button's text: Qt underlines the "p" after it and makes Alt+P
    // press the button. Dropping it from the form would lose that shortcut.
    EXPECT_EQ(form->findChild<QPushButton*>("Button3")->text(), "Åbn &posteringsfil...");
    EXPECT_EQ(form->findChild<ui::Panel*>("Panel1")->Caption(), "Konvertere CSV til SIE");
    EXPECT_EQ(form->findChild<ui::Panel*>("Panel2")->Caption(), "© Zentora");
    EXPECT_EQ(form->findChild<ui::Panel*>("Panel7")->Caption(), "Regnskabsdata");
    EXPECT_NE(form->findChild<QLineEdit*>("Edit1"), nullptr);
    EXPECT_NE(form->findChild<QLineEdit*>("Edit2"), nullptr);
}

TEST_F(MainForm, HintsBelongToTheLinkLabels)
{
    const auto form = Create();
    EXPECT_EQ(form->Label8->Hint(),
              "Hvis Skovrand er installeret så er klient klar til brug. Hvis ikke, vil klient blive installeret.");
    EXPECT_EQ(form->Label10->Hint(), "If Skovrand is installed the client is ready for use. If not, the client will "
                                     "be installed to be able to connect to uniconta.");
}

TEST_F(MainForm, StartsWithTheFixedHiddenAndDisabledStates)
{
    const auto form = Create();
    EXPECT_TRUE(form->Chk1->isChecked());
    // The form is never shown here, so isVisible() would be false for all its children and prove
    // nothing. isHidden() tells whether the child was itself hidden, and so what would appear once
    // the window is shown.
    EXPECT_TRUE(form->Chk1->isHidden());
    EXPECT_FALSE(form->Chk2->isChecked());
    EXPECT_TRUE(form->Chk2->isHidden());
    EXPECT_TRUE(form->Panel8->isHidden());
    EXPECT_FALSE(form->Panel8->isEnabled());
    EXPECT_TRUE(form->chk_IB->isChecked());
    EXPECT_TRUE(form->chk_UB->isChecked());
    EXPECT_FALSE(form->Image1->isEnabled());
    EXPECT_EQ(form->Image1->size(), QSize(59, 46));
    EXPECT_FALSE(form->Label7->isEnabled());
    EXPECT_TRUE(form->Panel5->isHidden());
    EXPECT_TRUE(form->Panel6->isHidden());
    EXPECT_EQ(form->Panel5->pos(), QPoint(40, 8));
    EXPECT_EQ(form->Panel1->height(), 58);
}

TEST_F(MainForm, EveryTextFitsAtTheMinimumSize)
{
    // The client's two texts differ in length; the ready one comes second, once installed.
    const std::vector<std::pair<const char*, bool>> clients = {{"client may need installing", false},
                                                               {"client ready", true}};
    for (const auto& [name, ready] : clients) {
        SCOPED_TRACE(name);
        // The setting and the file stay in place for the rest of the test, so a row that needs
        // them absent has to come before this one.
        if (ready) {
            InstalledIn(SkovrandFolder());
            DeployClient();
        }
        const auto form = Create();
        EXPECT_EQ(form->minimumSize(), QSize(484, 411));
        const QLayout& layout = *form->layout();
        // If the layout needed more room than the form's own minimum, a window shrunk to 484 by
        // 411 would squeeze or cut its contents. The third check is needed because a wrapped label
        // grows taller as the width shrinks, which the plain minimum height does not show.
        EXPECT_LE(layout.minimumSize().width(), form->minimumWidth());
        EXPECT_LE(layout.minimumSize().height(), form->minimumHeight());
        EXPECT_LE(layout.totalHeightForWidth(form->minimumWidth()), form->minimumHeight()) << "wrapped texts included";
    }
}

// The band floats 40 pixels in from both sides, as at the window's own size.
TEST_F(MainForm, HintBandFollowsTheWindowsWidthWithEveryTextInside)
{
    const std::vector<std::pair<const char*, QSize>> sizes = {{"at the start", {719, 431}},
                                                              {"at the minimum", {484, 411}}};
    for (const auto& [name, size] : sizes) {
        SCOPED_TRACE(name);
        const auto form = Create();
        // Shown first so that the layouts are active and the resize is delivered; the geometry of
        // a window never shown need not be up to date.
        form->show();
        form->resize(size);
        form->ShowHintPanel(form->Label10->Hint());
        // The band's width is the window's less 40 on each side: 719 - 80 = 639 at the start and
        // 484 - 80 = 404 at the minimum. Its height of 46 stays the same at both.
        EXPECT_EQ(form->Panel5->geometry(), QRect(40, 8, size.width() - 80, 46));
        EXPECT_TRUE(form->rect().contains(form->Panel5->geometry()));
        // Label9's own position is relative to its parent, so it is mapped to the form's
        // coordinates before being compared with the form's rectangle.
        const QRect luk(form->Label9->mapTo(form.get(), QPoint(0, 0)), form->Label9->size());
        EXPECT_TRUE(form->rect().contains(luk));
        EXPECT_GE(form->Label9->width(), form->Label9->sizeHint().width()) << "\"Luk\" whole";
        // A wrapped label needs more height the narrower it is. Asking for the height at the width
        // it really got shows whether the last line of the longer hint is cut off.
        EXPECT_GE(form->Label10->height(), form->Label10->heightForWidth(form->Label10->width())) << "every line";
    }
}

TEST_F(MainForm, PanelsOnTheWhiteWindowShowAllFourSidesOfTheirFrame)
{
    const auto form = Create();
    for (ui::Panel* panel : {form->Panel4, form->Panel3}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        // grab() renders the panel even though the window is not shown. The points below are taken
        // from the picture's own size, with the last pixel at width - 1 and height - 1, and lie in
        // the middle of each edge.
        const QImage picture = panel->grab().toImage();
        const int right = picture.width() - 1;
        const int bottom = picture.height() - 1;
        const std::vector<std::pair<const char*, QPoint>> sides = {{"top", {right / 2, 0}},
                                                                   {"left", {0, bottom / 2}},
                                                                   {"bottom", {right / 2, bottom}},
                                                                   {"right", {right, bottom / 2}}};
        for (const auto& [side, point] : sides) {
            EXPECT_NE(picture.pixelColor(point), QColor(Qt::white)) << side;
        }
    }
}

TEST_F(MainForm, UnicontaPanelEnabledAndCsvFilePanelGreyed)
{
    const auto form = Create();
    EXPECT_TRUE(form->Panel4->isEnabled());
    for (QWidget* child : {static_cast<QWidget*>(form->lbl), static_cast<QWidget*>(form->Label8)}) {
        EXPECT_TRUE(child->isEnabledTo(form->Panel4)) << child->objectName().toStdString();
    }
    EXPECT_FALSE(form->Panel3->isEnabled());
    for (ui::Label* child : {form->Label1, form->Label2, form->Label3, form->Label14, form->Label4, form->Label5,
                             form->Label6, form->Label15}) {
        // A child of a disabled panel reports isEnabled() as false whatever its own state.
        // isEnabledTo() leaves the panel itself out of the question, so this shows that each label
        // was disabled on its own.
        EXPECT_FALSE(child->isEnabledTo(form->Panel3)) << child->objectName().toStdString();
    }
}

TEST_F(MainForm, SieFileNameWithTextEnablesTheSieLink)
{
    const std::vector<std::pair<const char*, std::string>> blanks = {
        {"empty", ""}, {"spaces only", "   "}, {"spaces and control characters", " \t\r\n "}};
    for (const auto& [name, sieFileName] : blanks) {
        SCOPED_TRACE(name);
        const auto form = Create();
        form->SieFileName = sieFileName;
        // SieFileName is a plain string, so assigning it does not change the window. The link
        // follows it when UpdatePanelStates() runs, and a caller that changes the name must call
        // it afterwards.
        form->UpdatePanelStates();
        EXPECT_FALSE(form->Label7->isEnabled());
    }
    const auto form = Create();
    // The byte 0xF8 is "ø" in Windows-1252 and not valid UTF-8 here, so the check for text has to
    // cope with engine bytes. Blanks around a real name do not make it count as empty.
    form->SieFileName = " /home/s\xF8ren/ZTPostings.se ";
    form->UpdatePanelStates();
    EXPECT_TRUE(form->Label7->isEnabled());
}

// An import that wrote no SIE file leaves none to hand on, not the one of an earlier import.
TEST_F(MainForm, TheSieLinkFollowsTheLastImport)
{
    const auto form = Create();
    form->SieFileName = "/tmp/ZTPostings.se";
    form->UpdatePanelStates();
    EXPECT_TRUE(form->Label7->isEnabled());
    form->SieFileName.clear();
    form->UpdatePanelStates();
    EXPECT_FALSE(form->Label7->isEnabled());
}

TEST_F(MainForm, PointerOnEveryLinkShowsTheHoverLookOnlyWhileEnabled)
{
    // Pointers to members let one loop pick the same label out of a fresh form for each row, so
    // the look left behind by one link cannot affect the next.
    const std::vector<std::pair<const char*, ui::Label* TZTTalloxMainForm::*>> links = {
        {"the Uniconta action", &TZTTalloxMainForm::lbl},
        {"the client text", &TZTTalloxMainForm::Label8},
        {"the SIE link once an SIE file exists", &TZTTalloxMainForm::Label7},
        {"the hint band's Luk", &TZTTalloxMainForm::Label9},
        {"the hint band's text", &TZTTalloxMainForm::Label10},
    };
    for (const auto& [name, member] : links) {
        SCOPED_TRACE(name);
        const auto form = Create();
        // Set for every row, though it matters to Label7 alone: without a file name that link
        // would be disabled and the assertion below would end the test.
        form->SieFileName = "/tmp/ZTPostings.se";
        form->UpdatePanelStates();
        ui::Label& link = *(form.get()->*member);
        ASSERT_TRUE(link.isEnabled());
        // A copy taken before the pointer enters, as the label's font is changed in place. Bold
        // and size are later compared with it to show that hovering adds an underline and replaces
        // nothing else.
        const QFont own = link.font();
        PointerEnters(link);
        EXPECT_EQ(link.FontColor(), QColor(0, 0, 255));
        EXPECT_TRUE(link.font().underline());
        EXPECT_EQ(link.font().bold(), own.bold()) << "underline is added to the style";
        EXPECT_EQ(link.font().pixelSize(), own.pixelSize());
        // Disabled while the pointer is still on it, as happens when an action starts from a
        // click. The hover look must then go away on leaving, or the link would stay blue and
        // underlined.
        link.setEnabled(false);
        PointerLeaves(link);
        EXPECT_EQ(link.FontColor(), QColor(Qt::black)) << "leaving resets the look also when disabled";
        EXPECT_FALSE(link.font().underline());
        EXPECT_EQ(link.font().bold(), own.bold());
        PointerEnters(link);
        EXPECT_EQ(link.FontColor(), QColor(Qt::black)) << "a disabled link does not turn blue";
        EXPECT_FALSE(link.font().underline());
    }
}

TEST_F(MainForm, PointerOnTheDisabledSieLinkChangesNothing)
{
    const auto form = Create();
    // The band is opened beforehand so that its staying open can be observed: entering an enabled
    // link may act on the window, while entering this disabled one must not.
    form->ShowHintPanel("Hint");
    const QColor before = form->Label7->FontColor();
    PointerEnters(*form->Label7);
    EXPECT_EQ(form->Label7->FontColor(), before);
    EXPECT_FALSE(form->Label7->font().underline());
    EXPECT_FALSE(form->Panel5->isHidden()) << "the hint band stays open";
    PointerLeaves(*form->Label7);
    EXPECT_EQ(form->Label7->FontColor(), QColor(Qt::black)) << "leaving resets the look also when disabled";
}

TEST_F(MainForm, ClickingTheClientTextOpensTheHintBandWithItsHint)
{
    const auto form = Create();
    LeftClick(*form->Label8);
    EXPECT_FALSE(form->Panel5->isHidden());
    EXPECT_EQ(form->Label10->text(), form->Label8->Hint());
    // The second click is made on the band itself while it shows Label8's hint. Label10 must
    // replace that text by its own Hint(), which shows that the text on display and the stored
    // hint are kept apart.
    LeftClick(*form->Label10);
    EXPECT_EQ(form->Label10->text(), form->Label10->Hint()) << "the band's own text shows its own hint";
}

TEST_F(MainForm, PointerOnTheBandsLukClosesTheBandBeforeItCanBeClicked)
{
    const auto form = Create();
    LeftClick(*form->Label8);
    PointerEnters(*form->Label9);
    EXPECT_TRUE(form->Panel5->isHidden());
}

TEST_F(MainForm, ClickingLukInTheBandClosesIt)
{
    const auto form = Create();
    form->ShowHintPanel("Hint");
    // No PointerEnters() comes first, since entering Label9 closes the band by itself, as the test
    // above shows. This one aims at the effect of the click.
    LeftClick(*form->Label9);
    EXPECT_TRUE(form->Panel5->isHidden());
}

TEST_F(MainForm, CompanyDataOkConfirms)
{
    const auto form = Create();
    // QAbstractButton::click() works on a button that is not on screen but does nothing on a
    // disabled one, so this also needs Button2 to be enabled from the start.
    form->Button2->click();
    EXPECT_TRUE(form->CompanyDataConfirmed);
}

TEST_F(MainForm, LukClosesTheWindow)
{
    const auto form = Create();
    // Without show() the final check would hold even if the button did nothing, because a window
    // never shown is not visible either.
    form->show();
    form->Button1->click();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainForm, SharedFieldsStartEmptyAndShowNoBox)
{
    const auto form = Create();
    for (const std::string* field :
         {&form->SieFileName, &form->CompanyCsvFile, &form->BalanceCsvFile, &form->PostingsCsvFile,
          &form->OpeningBalanceCsvFile, &form->OrgNumber, &form->CompanyName}) {
        EXPECT_TRUE(field->empty());
    }
    EXPECT_TRUE(dialogs_.Boxes.empty());
}

}  // namespace
