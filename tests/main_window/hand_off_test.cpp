// "Hent SIE fil og åben pelmar" (a copy of the SIE file saved, the portal opened), and
// a postings file opened without the client: dropped, named at start or chosen with
// "Åbn posteringsfil...".
#include "client_bridge/route_fixture.h"

#include "engine/error_assertions.h"
#include "text/files.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <initializer_list>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <functional>

namespace {

// Just the opening lines of an SIE file, as the hand-off copies bytes and needs no complete one.
// The line ends are CR LF, so comparing the copy with this text also catches a change of line ends
// on the way.
const std::string kSie = "#FLAGGA\t\t0\r\n#SIETYP\t\t4\r\n#ORGNR\t\t\"12345678\"\r\n";

// Built from pointer and size, so that the comparison covers all the bytes and does not stop at a
// null byte.
std::string Read(const std::string& path)
{
    const LargeString bytes = ReadWholeFile(path);
    return std::string(bytes.data(), bytes.size());
}

class HandOff : public MainWindowActions {
protected:
    // Written while the members are initialised, which is possible because folder_ belongs to the
    // base class and is built before them. The constructor below can then hand the finished path
    // to the form.
    std::string sie_ = folder_.Write("Documents/ZTPostings.se", kSie);

    HandOff()
    {
        form_->SieFileName = sie_;
        form_->OrgNumber = "12345678";
        form_->UpdatePanelStates();
    }
};

TEST_F(HandOff, TheSaveDialogProposesTheOrgNumberInTheSieFilesFolder)
{
    // No answer is queued, so the dialog counts as cancelled. The test looks at what was proposed
    // to the user and not at what follows.
    form_->Label7Click();
    ASSERT_EQ(dialogs_.FileDialogs.size(), 1u);
    const ui::FileDialogRequest& request = dialogs_.FileDialogs[0];
    EXPECT_EQ(request.Kind, ui::FileDialogKind::Save);
    // The folder is the SIE file's path up to and including its last separator, hence the trailing
    // slash. The file name is the organisation number with the extension added: "12345678" gives
    // "12345678.SE".
    EXPECT_EQ(request.InitialFolder, ui::ToQString(system_.Documents + "/"));
    EXPECT_EQ(request.FileName, "12345678.SE");
    EXPECT_EQ(request.DefaultSuffix, "SE") << "a name typed without an extension gets .SE";
    EXPECT_TRUE(request.AskBeforeReplacing);
    ASSERT_EQ(request.Filters.size(), 1u);
    EXPECT_EQ(request.Filters[0].Name, "SIE files");
    EXPECT_EQ(request.Filters[0].Pattern, "*.SE");
}

TEST_F(HandOff, ACopyIsSavedWhereTheUserChoosesAndThePortalOpens)
{
    struct Case {
        const char* name;
        std::optional<std::string> answer;  // nothing: cancelled
        bool copied;
    };
    const std::string other = folder_.Path("Kunder/12345678.SE");
    std::filesystem::create_directories(folder_.Root() / "Kunder");
    std::vector<Case> cases = {
        {"cancelled", std::nullopt, false},
        {"another path", other, true},
    };
#ifndef _WIN32
    // Windows ignores letter case in file names: there it is the SIE file itself.
    cases.push_back(
        {"the same path in other letter case, another file here", folder_.Path("Documents/ZTPOSTINGS.SE"), true});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A successful copy makes SieFileName the copy's path. It is set back for each row, or a
        // later row would start from the copy made before it and the last check on sie_ would
        // prove little.
        form_->SieFileName = sie_;
        system_.OpenedUrls.clear();
        // A null QString is the recorded dialog's way of saying the user cancelled; a row with an
        // answer gives the chosen path instead.
        dialogs_.Answers.push_back(c.answer ? ui::ToQString(*c.answer) : QString());
        form_->Label7Click();
        // Checked before the branch on c.copied, as cancelling the save dialog does not cancel the
        // hand-off: the portal opens either way and the SIE file keeps its place.
        EXPECT_EQ(system_.OpenedUrls, std::vector<std::string>{"https://pelmar.zentora.dk/External#!/login"});
        EXPECT_TRUE(dialogs_.Boxes.empty());
        if (!c.copied) {
            EXPECT_EQ(form_->SieFileName, sie_);
            continue;
        }
        EXPECT_EQ(form_->SieFileName, *c.answer);
        EXPECT_EQ(Read(*c.answer), kSie);
        // Looks through the folder of the copy for a leftover temporary file, which a copy written
        // beside its target and then renamed must not leave behind.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(*c.answer).parent_path()))
            EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
        // The source must still have its bytes: the file is copied and not moved, even though the
        // form now points at the copy.
        EXPECT_EQ(Read(sie_), kSie);
    }
}

TEST_F(HandOff, AnSieFileThatCannotBeReadStopsEverything)
{
    std::filesystem::remove(sie_);
    // The form still names the removed file, so the error has to come from reading it. That no
    // dialog was recorded shows that the reading happens before the user is asked for a name.
    EXPECT_FILE_ERROR(form_->Label7Click(), EFOpenError, sie_, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(dialogs_.FileDialogs.empty());
    EXPECT_TRUE(system_.OpenedUrls.empty());
}

TEST_F(HandOff, ACopyThatCannotBeWrittenLeavesTheOldFileAndOpensNothing)
{
    // A name so long that no temporary file fits beside it: the copy cannot be written.
    // Windows's C library tells a name too long for the system as a path not found.
#ifdef _WIN32
    const std::errc tooLong = std::errc::no_such_file_or_directory;
#else
    const std::errc tooLong = std::errc::filename_too_long;
#endif
    // The name is 250 + 3 = 253 characters long. That fits the usual limit of 255, so the older
    // copy can be created, but leaves room for just two more, which is less than a suffix such as
    // ".tmp" needs.
    const std::string existing = folder_.Write(std::string(250, 'k') + ".SE", "older copy");
    dialogs_.Answers.push_back(ui::ToQString(existing));
    EXPECT_FILE_ERROR(form_->Label7Click(), EFCreateError, existing, tooLong);
    // The old file must survive a copy that fails, which rules out emptying or deleting it before
    // the new bytes are in place. The form also keeps pointing at the original SIE file.
    EXPECT_EQ(Read(existing), "older copy");
    EXPECT_EQ(form_->SieFileName, sie_);
    EXPECT_TRUE(system_.OpenedUrls.empty());
}

TEST_F(HandOff, ANameOutsideTheCodePageIsRefused)
{
    // The bytes are the UTF-8 form of the infinity sign, which Windows-1252 lacks. They are joined
    // on as Qt text because a path held in the code page could not carry the character.
    dialogs_.Answers.push_back(ui::ToQString(folder_.Path("x")) + QString::fromUtf8("\xE2\x88\x9E.SE"));
    form_->Label7Click();
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_EQ(dialogs_.Boxes[0].Title, "SIE fil ikke gemt");
    EXPECT_TRUE(
        dialogs_.Boxes[0].Text.startsWith(QString::fromUtf8("Filens navn eller sti indeholder tegnet \"\u221E\"")));
    EXPECT_EQ(form_->SieFileName, sie_);
    EXPECT_TRUE(system_.OpenedUrls.empty());
}

TEST_F(HandOff, WithoutAnOrgNumberTheSieFilesOwnNameIsProposed)
{
    // A number made of blanks counts as none, just like an empty one. The recorded dialogs are
    // cleared in each round so that index 0 is the request of that round.
    for (const char* orgNumber : {"", "  "}) {
        SCOPED_TRACE(std::string("org number \"") + orgNumber + "\"");
        dialogs_.FileDialogs.clear();
        form_->OrgNumber = orgNumber;
        form_->Label7Click();
        ASSERT_EQ(dialogs_.FileDialogs.size(), 1u);
        // The SIE file's name is proposed as it stands, with its own lower-case extension and not
        // the ".SE" added to an organisation number.
        EXPECT_EQ(dialogs_.FileDialogs[0].FileName, "ZTPostings.se");
        EXPECT_EQ(dialogs_.FileDialogs[0].InitialFolder, ui::ToQString(system_.Documents + "/"));
    }
}

// The name proposed without a CVR number is the SIE file's own: accepted, the file is
// already where the user wants it.
TEST_F(HandOff, ChoosingTheSieFileItselfOpensThePortalWithoutACopy)
{
    // The folder has to exist although nothing is written to it: one of the names below goes
    // through "Regnskab/..", which a POSIX system resolves only if that folder is there.
    std::filesystem::create_directories(folder_.Root() / "Regnskab");
    form_->OrgNumber.clear();
    // The second entry spells the same file differently, so comparing the two strings would take
    // it for another file. The choice has to be recognised by the file it leads to.
    std::vector<std::string> chosenNames = {sie_, folder_.Path("Regnskab/../Documents/./ZTPostings.se")};
#ifdef _WIN32
    // Windows ignores letter case in file names.
    chosenNames.push_back(folder_.Path("Documents/ZTPOSTINGS.SE"));
#endif
    for (const std::string& chosen : chosenNames) {
        SCOPED_TRACE(chosen);
        system_.OpenedUrls.clear();
        dialogs_.Answers.push_back(ui::ToQString(chosen));
        form_->Label7Click();
        EXPECT_TRUE(dialogs_.Boxes.empty());
        EXPECT_EQ(system_.OpenedUrls, std::vector<std::string>{PortalAddress});
        EXPECT_EQ(form_->SieFileName, sie_);
        // Guards against the file being replaced or emptied by a copy onto itself. Its path on the
        // form also stays in the spelling it had, not the one chosen in the dialog.
        EXPECT_EQ(Read(sie_), kSie);
    }
}

// Each a file the conversion read or wrote, chosen as the copy's name: refused with a box
// that says what the file is, nothing written, the portal not opened.
TEST_F(HandOff, TheCopyNeverReplacesAFileTheConversionUsed)
{
    std::filesystem::create_directories(folder_.Root() / "Regnskab");
    const std::string postings = folder_.Write("Regnskab/posteringer.csv", "postings");
    const std::string balances = folder_.Write("Documents/ZTSaldo.csv", "balances");
    const std::string openingBalances = folder_.Write("Documents/ZTib.csv", "opening balances");
    const std::string company = folder_.Write("Documents/ZTCompany.csv", "company");
#ifdef _WIN32
    // MinGW's standard library makes no symbolic links, which few Windows users may make
    // anyway; a hard link is a second name of the same file.
    std::filesystem::create_hard_link(postings, folder_.Root() / "genvej.csv");
#else
    std::filesystem::create_symlink(postings, folder_.Root() / "genvej.csv");
#endif
    struct Case {
        const char* name;
        std::string chosen;
        // Differs from the chosen name in the link's row: the link is what the user picks, but the
        // postings file behind it is what a careless write would overwrite.
        std::string file;  // the file that must keep its bytes
        const char* what;
    };
    const Case cases[] = {
        {"the postings file", postings, postings, "posteringsfilen"},
        {"the balance file", balances, balances, "balancefilen"},
        {"the opening-balance file", openingBalances, openingBalances, "filen med indgående balancer"},
        {"a client file the route did not use", company, company, "en af Uniconta klientens datafiler"},
        {"the postings file through a link", folder_.Path("genvej.csv"), postings, "posteringsfilen"},
    };
    // Three files are made known through the form's fields. CompanyCsvFile is left alone, so the
    // refusal of ZTCompany.csv has to come from its being one of the client's files and not from a
    // field set here.
    form_->PostingsCsvFile = postings;
    form_->BalanceCsvFile = balances;
    form_->OpeningBalanceCsvFile = openingBalances;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.Boxes.clear();
        // Read afresh for each row, before the click, so that the comparison below shows what this
        // one attempt did.
        const std::string before = Read(c.file);
        dialogs_.Answers.push_back(ui::ToQString(c.chosen));
        form_->Label7Click();
        ASSERT_EQ(dialogs_.Boxes.size(), 1u);
        EXPECT_EQ(dialogs_.Boxes[0].Title, "SIE fil ikke gemt");
        EXPECT_EQ(dialogs_.Boxes[0].Text, "Kopien af SIE filen kan ikke gemmes som\r\n" + ui::ToQString(c.chosen) +
                                              "\r\nda det er " + c.what + ". Vælg et andet navn.");
        EXPECT_EQ(Read(c.file), before);
        EXPECT_EQ(form_->SieFileName, sie_);
        // The list is not cleared between the rows, so its being empty here also covers the
        // attempts before this one.
        EXPECT_TRUE(system_.OpenedUrls.empty());
    }
}

TEST_F(HandOff, WhenNoBrowserOpensThePortalItsAddressIsShownToCopy)
{
    system_.NoBrowser = true;
    form_->Label7Click();  // the dialog cancelled: the SIE file is the one to upload
    // The attempt is recorded even though no browser opens, which shows that the portal was tried
    // before the box was shown.
    EXPECT_EQ(system_.OpenedUrls, std::vector<std::string>{PortalAddress});
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_EQ(dialogs_.Boxes[0].Title, "Kunne ikke åbne pelmar");
    EXPECT_EQ(dialogs_.Boxes[0].Text, "pelmar kunne ikke åbnes i en browser.\r\nÅbn selv denne adresse i en browser, "
                                      "og upload SIE filen der:\r\n\r\n"
                                      "https://pelmar.zentora.dk/External#!/login\r\n\r\nSIE filen: " +
                                          ui::ToQString(sie_));
    // The user has to carry the address over to a browser by hand, so the text of this box must
    // allow selecting and copying.
    EXPECT_TRUE(dialogs_.Boxes[0].TextSelectable);
}

using Actions = MainWindowActions;

TEST_F(Actions, TheUnicontaActionGivesBothActionsBackWhateverHappens)
{
    form_->SieFileName = folder_.Write("old.se", "x");
    form_->UpdatePanelStates();
    ASSERT_TRUE(form_->Label7->isEnabled());
    system_.Documents.clear();  // the route ends at once with a box
    // The route returns early with its box. Both links must be enabled again on that way out too,
    // or the window would be left without its actions.
    form_->lblClick();
    EXPECT_TRUE(form_->lbl->isEnabled());
    EXPECT_TRUE(form_->Label7->isEnabled());
    // The label starts as "Ingen Csv Fil". After a run it shows that run's path, and as this one
    // got no file the text is empty and not the starting one.
    EXPECT_EQ(form_->Label4->text(), "");  // the paths of this run, none
}

TEST_F(Actions, TheUnicontaActionGivesBothActionsBackAfterAnError)
{
    InstallLauncher();
    form_->SieFileName = folder_.Write("old.se", "x");
    form_->UpdatePanelStates();
    // An account number that is no whole number ends the route with a conversion error.
    ClientDelivers({{"ZTSaldo.csv", "\"x\";\"1.000\";\"k\";\"1,00\";\"\";\"\";\"\";\"\";\"Bank\"\r\n"}});
    // The exception leaves lblClick() itself, so code after the failing call is skipped. The two
    // checks below therefore need the actions to be restored while the exception passes through.
    EXPECT_THROW(form_->lblClick(), EConvertError);
    EXPECT_TRUE(form_->lbl->isEnabled());
    EXPECT_TRUE(form_->Label7->isEnabled());
}

TEST_F(Actions, ADroppedPostingsFileIsImportedWithoutTheClient)
{
    std::filesystem::create_directories(folder_.Root() / "Regnskab");
    // The two amounts, -500,00 and 500,00, cancel out, so the voucher balances. The blank line
    // between them is there on purpose: it must not end or break the import.
    const std::string postings = folder_.Write("Regnskab/posteringer.csv", "1000;Kasse;05-01-2021;-500,00;x;1\r\n\r\n"
                                                                           "7000;Husleje;05-01-2021;500,00;x;1\r\n");
    const std::string before = Read(postings);
    // The robot must exist before the import starts, because ImportPostingsFile() returns only
    // after the company data and the import window have been answered.
    Robot robot(*form_);
    robot.TypedOrgNumber = "11223344";
    robot.TypedCompanyName = "Firma ApS";
    form_->ImportPostingsFile(postings);
    // Without the client there is no company file to take proposals from, so the fields are
    // offered empty and the typed values end up in the SIE file.
    EXPECT_EQ(robot.ProposedOrgNumber, "");
    EXPECT_EQ(robot.ProposedCompanyName, "");
    EXPECT_EQ(robot.ImportWindowBalanceFile, "");
    // The SIE file lies beside the postings file, with the extension replaced: "posteringer.csv"
    // becomes "posteringer.se". It does not go to the Documents folder.
    EXPECT_EQ(form_->SieFileName, folder_.Path("Regnskab/posteringer.se"));
    EXPECT_NE(Read(form_->SieFileName).find("#ORGNR\t\t\"11223344\""), std::string::npos);
    EXPECT_EQ(Read(postings), before);
    EXPECT_EQ(BoxTitles(), std::vector<QString>{"Import status"});
    EXPECT_TRUE(form_->Label7->isEnabled());
    EXPECT_EQ(form_->focusWidget(), form_->Label7) << "the keyboard on the next step";
    EXPECT_EQ(form_->Label6->text(), ui::ToQString(postings));
    // Nothing started and nothing deleted: this way of importing must keep away from the client
    // and from any files it left earlier.
    EXPECT_TRUE(system_.Started.empty());
    EXPECT_TRUE(system_.DeletedFiles.empty());
}

// A file whose amounts are no numbers ends in the import window's box, not in the success
// message, and the SIE link offers nothing: not that file, nor an earlier import's.
TEST_F(Actions, AFileNoSieReaderTakesIsNotOfferedForUpload)
{
    std::filesystem::create_directories(folder_.Root() / "Regnskab");
    const std::string good = folder_.Write("Regnskab/god.csv", "1000;Kasse;05-01-2021;-500,00;x;1\r\n"
                                                               "7000;Husleje;05-01-2021;500,00;x;1\r\n");
    // The second row has "n/a" where the amount belongs, while the rest is built like the good
    // file, so the refusal comes from that one field.
    const std::string bad = folder_.Write("Regnskab/fejl.csv", "1000;Kasse;05-01-2021;-500,00;x;1\r\n"
                                                               "7000;Husleje;05-01-2021;n/a;x;1\r\n");
    {
        Robot robot(*form_);
        form_->ImportPostingsFile(good);
    }
    ASSERT_TRUE(form_->Label7->isEnabled());
    // A robot of its own: the second import window may take the first one's address.
    Robot robot(*form_);
    // After a failed import the window stays open for another try. The robot has to cancel it, or
    // the call would not return.
    robot.CancelWhenStillOpen = true;
    form_->ImportPostingsFile(bad);
    EXPECT_EQ(BoxTitles(), (std::vector<QString>{"Import status", "Kan ikke importere."}));
    // The good import had set a name and enabled the link. Both must be gone now, so the name has
    // to be cleared for the new import and not merely left unset when it fails.
    EXPECT_EQ(form_->SieFileName, "");
    EXPECT_FALSE(form_->Label7->isEnabled());
}

// "Åbn posteringsfil..." asks for a CSV file in the Documents folder; cancelling ends it there.
TEST_F(Actions, TheOpenButtonAsksForACsvFileAndCancellingDoesNothing)
{
    // Made although no panel should open: its counter is what shows that cancelling the dialog
    // ends the action before the company data is asked.
    Robot robot(*form_);
    form_->Button3->click();
    ASSERT_EQ(dialogs_.FileDialogs.size(), 1u);
    const ui::FileDialogRequest& asked = dialogs_.FileDialogs[0];
    EXPECT_EQ(asked.Kind, ui::FileDialogKind::Open);
    ASSERT_EQ(asked.Filters.size(), 2u);
    EXPECT_EQ(asked.Filters[0].Name, "CSV");
    EXPECT_EQ(asked.Filters[0].Pattern, "*.csv");
    EXPECT_EQ(asked.Filters[1].Name, "All Files");
    EXPECT_EQ(asked.Filters[1].Pattern, "*.*");
    EXPECT_EQ(asked.InitialFolder, ui::ToQString(system_.Documents));
    EXPECT_EQ(robot.PanelsAnswered, 0);
    EXPECT_TRUE(dialogs_.Boxes.empty());
    EXPECT_EQ(form_->PostingsCsvFile, "");
    EXPECT_TRUE(form_->Button3->isEnabled());
}

// The chosen file goes the way of a dropped one, with the three actions disabled meanwhile.
TEST_F(Actions, AFileChosenWithTheOpenButtonTakesTheRouteOfADroppedFile)
{
    std::filesystem::create_directories(folder_.Root() / "Regnskab");
    const std::string postings = folder_.Write("Regnskab/posteringer.csv", "1000;Kasse;05-01-2021;-500,00;x;1\r\n"
                                                                           "7000;Husleje;05-01-2021;500,00;x;1\r\n");
    Robot robot(*form_);
    std::vector<bool> enabledWhileRunning;
    // Runs while the company data is being asked, the one moment at which the disabled actions can
    // be observed. It must click OK itself, since it takes the place of the robot's own
    // confirmation.
    robot.Confirm = [this, &enabledWhileRunning] {
        // The element type is spelled out because the three actions are pointers to different
        // classes, from which the compiler could not deduce a common one.
        for (QWidget* action : std::initializer_list<QWidget*>{form_->lbl, form_->Button3, form_->Label7})
            enabledWhileRunning.push_back(action->isEnabled());
        form_->Button2->click();
    };
    dialogs_.Answers = {ui::ToQString(postings)};
    form_->Button3->click();
    EXPECT_EQ(robot.PanelsAnswered, 1);
    EXPECT_EQ(enabledWhileRunning, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(form_->SieFileName, folder_.Path("Regnskab/posteringer.se"));
    EXPECT_NE(Read(form_->SieFileName).find("#VER"), std::string::npos);
    EXPECT_EQ(BoxTitles(), std::vector<QString>{"Import status"});
    EXPECT_EQ(form_->Label6->text(), ui::ToQString(postings));
    EXPECT_TRUE(form_->Button3->isEnabled());
    EXPECT_TRUE(system_.Started.empty());
}

TEST_F(Actions, APostingsFilePickedInTheImportWindowIsKeptFromTheCopy)
{
    std::filesystem::create_directories(folder_.Root() / "Regnskab");
    const std::string dropped = folder_.Write("Regnskab/dropped.csv", "1000;Kasse;05-01-2021;-500,00;x;1\r\n"
                                                                      "7000;Husleje;05-01-2021;500,00;x;1\r\n");
    const std::string picked = folder_.Write("Regnskab/picked.csv", "1000;Kasse;06-01-2021;-700,00;y;2\r\n"
                                                                    "7000;Husleje;06-01-2021;700,00;y;2\r\n");
    const std::string before = Read(picked);
    Robot robot(*form_);
    // Stands for a user who drops one file and then browses to another in the import window. The
    // file read in the end is then not the one the main window was given.
    robot.InImportWindow = [](TFormTALLOX& window) { window.btnBrowseSpeedButtonClick(); };
    // Two dialogs follow each other: the browse dialog takes the first answer, the save dialog of
    // Label7Click() the second. Both name the picked file, so the copy would land on the postings
    // just imported.
    dialogs_.Answers = {ui::ToQString(picked), ui::ToQString(picked)};
    form_->ImportPostingsFile(dropped);
    // Named after the picked file and not the dropped one, which proves that the browsing took
    // effect before the copy is tried.
    ASSERT_EQ(form_->SieFileName, folder_.Path("Regnskab/picked.se"));
    form_->Label7Click();
    EXPECT_EQ(BoxTitles(), (std::vector<QString>{"Import status", "SIE fil ikke gemt"}));
    EXPECT_EQ(Read(picked), before);
}

void PressKey(QWidget& widget, int key)
{
    // The event can live on the stack because sendEvent() delivers it before returning;
    // postEvent() would take ownership and need one made with new. It goes straight to the widget,
    // whichever one has the keyboard.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// A push button acts on the key's release.
void PressAndReleaseKey(QWidget& widget, int key)
{
    PressKey(widget, key);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// Return in either edit, or on OK, confirms the company data; the import window then opens.
TEST_F(Actions, ReturnConfirmsTheCompanyData)
{
    const std::string postings = folder_.Write("posteringer.csv", "1000;Kasse;05-01-2021;-500,00;x;1\r\n");
    for (QWidget* target : std::initializer_list<QWidget*>{form_->Edit1, form_->Edit2, form_->Button2}) {
        SCOPED_TRACE(target->objectName().toStdString());
        // A robot for each round, so its counters start at zero and the expected 1 below means
        // this round's panel and window.
        Robot robot(*form_);
        // The import itself is of no interest here: that the import window was seen once is enough
        // to show that Return confirmed the data.
        robot.AnswerImportWindow = false;
        robot.TypedOrgNumber = "11223344";
        robot.Confirm = [target] { PressKey(*target, Qt::Key_Return); };
        form_->ImportPostingsFile(postings);
        EXPECT_EQ(robot.PanelsAnswered, 1);
        EXPECT_EQ(robot.ImportWindowsSeen, 1);
        EXPECT_EQ(form_->OrgNumber, "11223344");
        EXPECT_FALSE(form_->Panel6->isVisible());
    }
}

// Tab steps through the actions in reading order, skipping "Hent SIE fil og åben pelmar"
// while there is no SIE file; Return and Space press the action that has the keyboard.
TEST_F(Actions, TheKeyboardReachesAndPressesEveryAction)
{
    form_->activateWindow();
    // Activating a window may take the system a moment, and Qt names no focus widget until it has
    // happened. The wait gives up after 100 rounds of at most 10 ms, about a second, and the
    // assertion then reports it.
    for (int i = 0; i < 100 && QApplication::activeWindow() != form_.get(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(QApplication::activeWindow(), form_.get());
    // Sends Tab to whichever widget has the keyboard and notes where it lands, four times over.
    // Starting on lbl, three steps come back to lbl and the fourth shows that the circle begins
    // again.
    const auto tabStops = [] {
        std::vector<QString> stops;
        for (int i = 0; i < 4; ++i) {
            PressKey(*QApplication::focusWidget(), Qt::Key_Tab);
            stops.push_back(QApplication::focusWidget()->objectName());
        }
        return stops;
    };
    EXPECT_EQ(QApplication::focusWidget(), form_->lbl);
    EXPECT_EQ(tabStops(), (std::vector<QString>{"Button3", "Button1", "lbl", "Button3"}));

    form_->SieFileName = folder_.Write("Documents/ZTPostings.se", "#FLAGGA\t\t0\r\n");
    form_->UpdatePanelStates();
    // Goes on from Button3, where the first walk ended. Label7 now comes between Button3 and
    // Button1, so the four steps end on Button3 once more.
    EXPECT_EQ(tabStops(), (std::vector<QString>{"Label7", "Button1", "lbl", "Button3"}));

    PressKey(*form_->Label7, Qt::Key_Return);
    EXPECT_EQ(dialogs_.FileDialogs.size(), 1u) << "the save dialog of the hand-off";
    // Space needs press and release on this real push button, whereas the labels acting as links
    // respond to the press alone.
    PressAndReleaseKey(*form_->Button3, Qt::Key_Space);
    ASSERT_EQ(dialogs_.FileDialogs.size(), 2u);
    EXPECT_EQ(dialogs_.FileDialogs[1].Kind, ui::FileDialogKind::Open) << "the open dialog for a postings file";
    system_.Documents.clear();  // the Uniconta route ends at once with a box
    PressKey(*form_->lbl, Qt::Key_Space);
    // One box in all: the two cancelled dialogs before it showed none, so this is the box of the
    // Uniconta route.
    EXPECT_EQ(BoxTitles(), std::vector<QString>{"Tallox"});
}

// Runs the message loop until Done holds or Milliseconds have passed.
void RunMessagesUntil(const std::function<bool()>& Done, int Milliseconds = 10000)
{
    QElapsedTimer clock;
    clock.start();
    // Running out of time is not reported here; the loop just ends. Callers have to check
    // afterwards that what they waited for did happen.
    while (!Done() && clock.elapsed() < Milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST_F(Actions, AFileNamedAtStartTakesTheRouteOfADroppedFileOnceTheMessageLoopRuns)
{
    std::filesystem::create_directories(folder_.Root() / "Regnskab");
    const std::string postings = folder_.Write("Regnskab/posteringer.csv", "1000;Kasse;05-01-2021;-500,00;x;1\r\n"
                                                                           "7000;Husleje;05-01-2021;500,00;x;1\r\n");
    Robot robot(*form_);
    // The list is laid out like a command line, with the program's name first, so the file to open
    // is the second entry.
    form_->OpenFileNamedAtStart({"tallox", ui::ToQString(postings)});
    // The window shows first: nothing is opened before the message loop runs.
    EXPECT_EQ(form_->PostingsCsvFile, "");
    // The import runs inside one of the processEvents() calls, nested windows included, so when
    // the condition is next tested the form has its final state and can be checked at once.
    RunMessagesUntil([this] { return !dialogs_.Boxes.empty(); });
    EXPECT_EQ(robot.PanelsAnswered, 1);
    EXPECT_EQ(form_->SieFileName, folder_.Path("Regnskab/posteringer.se"));
    EXPECT_NE(Read(form_->SieFileName).find("#VER"), std::string::npos);
    EXPECT_EQ(BoxTitles(), std::vector<QString>{"Import status"});
    EXPECT_EQ(form_->Label6->text(), ui::ToQString(postings));
    EXPECT_TRUE(system_.Started.empty());
}

TEST_F(Actions, WithoutAnArgumentNothingIsOpenedAtStart)
{
    Robot robot(*form_);
    form_->OpenFileNamedAtStart({"tallox"});
    // The condition never holds, so this waits the full 300 ms, time for an opening wrongly put
    // off to the message loop to show itself.
    RunMessagesUntil([] { return false; }, 300);
    EXPECT_EQ(robot.PanelsAnswered, 0);
    EXPECT_TRUE(dialogs_.Boxes.empty());
    EXPECT_EQ(form_->PostingsCsvFile, "");
}

// Dropped or named at start: a name the code page cannot hold, a pipe (whose opening would
// wait for a writer and freeze the window) or a folder is refused with a box.
TEST_F(Actions, AFileTheProgramCannotReadIsReportedNotOpened)
{
    // The folder's name ends in ".csv", so it passes for a postings file by name. The refusal has
    // to rest on what the path leads to.
    std::filesystem::create_directories(folder_.Root() / "mappe.csv");
    struct Case {
        const char* name;
        QString file;
        std::string textStart;
    };
    std::vector<Case> cases = {
        {"a name outside the code page", ui::ToQString(folder_.Path("x")) + QString::fromUtf8("\xE2\x88\x9E.csv"),
         "Filens navn eller sti indeholder tegnet \"\u221E\""},
        {"a folder", ui::ToQString(folder_.Path("mappe.csv")), "Den valgte er ikke en almindelig fil"},
        {"a missing file", ui::ToQString(folder_.Path("vanished.csv")),
         "Filen \"" + folder_.Path("vanished.csv") + "\" findes ikke"},
    };
#ifndef _WIN32
    const std::string pipe = folder_.Path("pipe.csv");
    // Nobody writes to this pipe, so opening it for reading would block and the test would hang
    // instead of failing. The kind of file must be found out without opening it.
    ASSERT_EQ(mkfifo(std::filesystem::path(pipe).c_str(), 0600), 0);
    cases.push_back({"a pipe", ui::ToQString(pipe), "Den valgte er ikke en almindelig fil"});
#endif
    Robot robot(*form_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.Boxes.clear();
        // Goes past the command line and the drop event and hands over the name as Qt text, the
        // form in which a character outside the code page can still arrive.
        form_->ImportPostingsFileNamed(c.file);
        ASSERT_EQ(dialogs_.Boxes.size(), 1u);
        EXPECT_EQ(dialogs_.Boxes[0].Title, "Kan ikke åbne filen");
        EXPECT_TRUE(dialogs_.Boxes[0].Text.startsWith(QString::fromStdString(c.textStart)))
            << dialogs_.Boxes[0].Text.toStdString();
        EXPECT_EQ(robot.PanelsAnswered, 0);
        EXPECT_EQ(form_->PostingsCsvFile, "");
    }
}

// A file whose first bytes show it holds no postings is refused with its box before the
// company data is asked, whether dropped on the window or named at start.
TEST_F(Actions, AFileThatHoldsNoPostingsIsRefusedBeforeTheCompanyDataIsAsked)
{
    // The names end in ".csv" while the contents are of other kinds, so the extension cannot give
    // them away and the first bytes must be looked at.
    const std::string data = std::string(TALLOX_TEST_DATA) + "/not_postings/";
    struct Case {
        const char* name;
        std::string file;
        const char* what;
        std::function<void(const QString&)> open;
    };
    // Plays a drop as Qt would: the enter event first, then the drop with the same data. The MIME
    // data is a local object, which is enough because both events are delivered before the lambda
    // returns.
    const auto drop = [this](const QString& file) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form_.get(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form_.get(), &drop);
    };
    const auto atStart = [this](const QString& file) { form_->OpenFileNamedAtStart({"tallox", file}); };
    const std::vector<Case> cases = {
        {"a dropped spreadsheet", data + "spreadsheet_saved_as_xlsx.csv", "\" er et regneark (Excel)", drop},
        {"a dropped PDF document", data + "pdf_report_named_csv.csv", "\" er et PDF-dokument", drop},
        {"an empty file named at start", data + "no_bytes.csv", "\" er tom", atStart},
        {"an old Excel workbook named at start", data + "excel_97_workbook_named_csv.csv",
         "\" er et regneark eller dokument fra en ældre udgave af Excel", atStart},
        {"an image named at start", data + "png_image_named_csv.csv", "\" indeholder ikke tekst", atStart},
    };
    Robot robot(*form_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.Boxes.clear();
        c.open(ui::ToQString(c.file));
        // Needed for the files named at start, whose opening is put off until the message loop
        // runs. After a drop whose box is already recorded it returns at once.
        RunMessagesUntil([this] { return !dialogs_.Boxes.empty(); });
        ASSERT_EQ(dialogs_.Boxes.size(), 1u);
        EXPECT_EQ(dialogs_.Boxes[0].Title, "Ingen Posteringer");
        EXPECT_TRUE(dialogs_.Boxes[0].Text.startsWith("Filen \"" + ui::ToQString(c.file) + QString::fromUtf8(c.what)))
            << dialogs_.Boxes[0].Text.toStdString();
        // The three checks on the panel and the window separate this refusal from the import
        // window's own: the user must not type company data for a file that cannot be imported.
        EXPECT_EQ(robot.PanelsAnswered, 0);
        EXPECT_FALSE(form_->Panel6->isVisible());
        EXPECT_EQ(robot.ImportWindowsSeen, 0);
        EXPECT_EQ(form_->PostingsCsvFile, "");
    }
}

TEST_F(Actions, OnlyOneCsvFileMayBeDropped)
{
    struct Case {
        const char* name;
        QList<QUrl> urls;
        bool accepted;
    };
    // The paths need not exist, since entering the window is judged by the addresses alone.
    // "posteringer.CSV" shows that letter case in the extension is ignored, and the web address
    // shows that ending in ".csv" is not enough: the file must be local.
    const Case cases[] = {
        {"one csv file", {QUrl::fromLocalFile("/data/posteringer.CSV")}, true},
        {"another kind of file", {QUrl::fromLocalFile("/data/posteringer.txt")}, false},
        {"two files", {QUrl::fromLocalFile("/a.csv"), QUrl::fromLocalFile("/b.csv")}, false},
        {"a web address", {QUrl("https://example.com/a.csv")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the event, which keeps a pointer to it and no copy, so the data must
        // live at least as long as the event.
        QMimeData data;
        data.setUrls(c.urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form_.get(), &enter);
        // Accepting the enter event is how a widget tells Qt that it will take the drop; Qt sends
        // no drop to one that has not accepted. Refusing here therefore keeps two files or a wrong
        // kind from reaching the import.
        EXPECT_EQ(enter.isAccepted(), c.accepted);
    }
}

}  // namespace
