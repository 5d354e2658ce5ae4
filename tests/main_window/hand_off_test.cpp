// "Hent SIE fil og åben pelmar" (a copy of the SIE file saved, the portal opened), and
// a postings file opened without the client.
#include "client_bridge/route_fixture.h"

#include "engine/error_assertions.h"
#include "text/files.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <functional>

namespace {

const std::string kSie = "#FLAGGA\t\t0\r\n#SIETYP\t\t4\r\n#ORGNR\t\t\"12345678\"\r\n";

std::string Read(const std::string& path)
{
    const LargeString bytes = ReadWholeFile(path);
    return std::string(bytes.data(), bytes.size());
}

class HandOff : public MainWindowActions {
protected:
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
    form_->Label7Click();
    ASSERT_EQ(dialogs_.FileDialogs.size(), 1u);
    const ui::FileDialogRequest& request = dialogs_.FileDialogs[0];
    EXPECT_EQ(request.Kind, ui::FileDialogKind::Save);
    EXPECT_EQ(request.InitialFolder, ui::ToQString(system_.Documents + "/"));
    EXPECT_EQ(request.FileName, "12345678.SE");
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
    const Case cases[] = {
        {"cancelled", std::nullopt, false},
        {"the same path", sie_, false},
        {"the same path in other letter case", folder_.Path("Documents/ZTPOSTINGS.SE"), true},
        {"another path", other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form_->SieFileName = sie_;
        system_.OpenedUrls.clear();
        dialogs_.Answers.push_back(c.answer ? ui::ToQString(*c.answer) : QString());
        form_->Label7Click();
        EXPECT_EQ(system_.OpenedUrls, std::vector<std::string>{"https://pelmar.zentora.dk/External#!/login"});
        EXPECT_TRUE(dialogs_.Boxes.empty());
        if (!c.copied) {
            EXPECT_EQ(form_->SieFileName, sie_);
            continue;
        }
        EXPECT_EQ(form_->SieFileName, *c.answer);
        EXPECT_EQ(Read(*c.answer), kSie);
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(*c.answer).parent_path()))
            EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
        EXPECT_EQ(Read(sie_), kSie);
    }
}

TEST_F(HandOff, AnSieFileThatCannotBeReadStopsEverything)
{
    std::filesystem::remove(sie_);
    EXPECT_FILE_ERROR(form_->Label7Click(), EFOpenError, sie_, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(dialogs_.FileDialogs.empty());
    EXPECT_TRUE(system_.OpenedUrls.empty());
}

TEST_F(HandOff, ACopyThatCannotBeWrittenLeavesTheOldFileAndOpensNothing)
{
    // A name so long that no temporary file fits beside it: the copy cannot be written.
    const std::string existing = folder_.Write(std::string(250, 'k') + ".SE", "older copy");
    dialogs_.Answers.push_back(ui::ToQString(existing));
    EXPECT_FILE_ERROR(form_->Label7Click(), EFCreateError, existing, std::errc::filename_too_long);
    EXPECT_EQ(Read(existing), "older copy");
    EXPECT_EQ(form_->SieFileName, sie_);
    EXPECT_TRUE(system_.OpenedUrls.empty());
}

TEST_F(HandOff, ANameOutsideTheCodePageIsRefused)
{
    dialogs_.Answers.push_back(ui::ToQString(folder_.Path("x")) + QString::fromUtf8("\xE2\x88\x9E.SE"));
    EXPECT_THROW(form_->Label7Click(), EFCreateError);
    EXPECT_EQ(form_->SieFileName, sie_);
    EXPECT_TRUE(system_.OpenedUrls.empty());
}

TEST_F(HandOff, AnEmptyOrgNumberProposesDotSe)
{
    form_->OrgNumber.clear();
    form_->Label7Click();
    ASSERT_EQ(dialogs_.FileDialogs.size(), 1u);
    EXPECT_EQ(dialogs_.FileDialogs[0].FileName, ".SE");
}

using Actions = MainWindowActions;

TEST_F(Actions, TheUnicontaActionGivesBothActionsBackWhateverHappens)
{
    form_->SieFileName = folder_.Write("old.se", "x");
    form_->UpdatePanelStates();
    ASSERT_TRUE(form_->Label7->isEnabled());
    system_.Documents.clear();  // the route ends at once with a box
    form_->lblClick();
    EXPECT_TRUE(form_->lbl->isEnabled());
    EXPECT_TRUE(form_->Label7->isEnabled());
    EXPECT_EQ(form_->Label4->text(), "");  // the paths of this run, none
}

TEST_F(Actions, TheUnicontaActionGivesBothActionsBackAfterAnError)
{
    InstallLauncher();
    form_->SieFileName = folder_.Write("old.se", "x");
    form_->UpdatePanelStates();
    // An account number that is no whole number ends the route with a conversion error.
    ClientDelivers({{"ZTSaldo.csv", "\"x\";\"1.000\";\"k\";\"1,00\";\"\";\"\";\"\";\"\";\"Bank\"\r\n"}});
    EXPECT_THROW(form_->lblClick(), EConvertError);
    EXPECT_TRUE(form_->lbl->isEnabled());
    EXPECT_TRUE(form_->Label7->isEnabled());
}

TEST_F(Actions, ADroppedPostingsFileIsImportedWithoutTheClient)
{
    std::filesystem::create_directories(folder_.Root() / "Regnskab");
    const std::string postings = folder_.Write("Regnskab/posteringer.csv", "1000;Kasse;05-01-2021;-500,00;x;1\r\n\r\n"
                                                                           "7000;Husleje;05-01-2021;500,00;x;1\r\n");
    const std::string before = Read(postings);
    Robot robot(*form_);
    robot.TypedOrgNumber = "11223344";
    robot.TypedCompanyName = "Firma ApS";
    form_->ImportPostingsFile(postings);
    EXPECT_EQ(robot.ProposedOrgNumber, "");
    EXPECT_EQ(robot.ProposedCompanyName, "");
    EXPECT_EQ(robot.ImportWindowBalanceFile, "");
    EXPECT_EQ(form_->SieFileName, folder_.Path("Regnskab/posteringer.se"));
    EXPECT_NE(Read(form_->SieFileName).find("#ORGNR\t\t\"11223344\""), std::string::npos);
    EXPECT_EQ(Read(postings), before);
    EXPECT_EQ(BoxTitles(), std::vector<QString>{"Import status"});
    EXPECT_TRUE(form_->Label7->isEnabled());
    EXPECT_EQ(form_->Label6->text(), ui::ToQString(postings));
    EXPECT_TRUE(system_.Started.empty());
    EXPECT_TRUE(system_.DeletedFiles.empty());
}

// Runs the message loop until Done holds or Milliseconds have passed.
void RunMessagesUntil(const std::function<bool()>& Done, int Milliseconds = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!Done() && clock.elapsed() < Milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST_F(Actions, AFileNamedAtStartTakesTheRouteOfADroppedFileOnceTheMessageLoopRuns)
{
    std::filesystem::create_directories(folder_.Root() / "Regnskab");
    const std::string postings = folder_.Write("Regnskab/posteringer.csv", "1000;Kasse;05-01-2021;-500,00;x;1\r\n"
                                                                           "7000;Husleje;05-01-2021;500,00;x;1\r\n");
    Robot robot(*form_);
    form_->OpenFileNamedAtStart({"tallox", ui::ToQString(postings)});
    // The window shows first: nothing is opened before the message loop runs.
    EXPECT_EQ(form_->PostingsCsvFile, "");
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
    RunMessagesUntil([] { return false; }, 300);
    EXPECT_EQ(robot.PanelsAnswered, 0);
    EXPECT_TRUE(dialogs_.Boxes.empty());
    EXPECT_EQ(form_->PostingsCsvFile, "");
}

TEST_F(Actions, AFileNameTheCodePageCannotHoldIsReportedNotOpened)
{
    Robot robot(*form_);
    form_->ImportPostingsFileNamed(ui::ToQString(folder_.Path("x")) + QString::fromUtf8("\xE2\x88\x9E.csv"));
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_TRUE(dialogs_.Boxes[0].Text.startsWith("Cannot open file"));
    EXPECT_EQ(robot.PanelsAnswered, 0);
    EXPECT_EQ(form_->PostingsCsvFile, "");
}

TEST_F(Actions, OnlyOneCsvFileMayBeDropped)
{
    struct Case {
        const char* name;
        QList<QUrl> urls;
        bool accepted;
    };
    const Case cases[] = {
        {"one csv file", {QUrl::fromLocalFile("/data/posteringer.CSV")}, true},
        {"another kind of file", {QUrl::fromLocalFile("/data/posteringer.txt")}, false},
        {"two files", {QUrl::fromLocalFile("/a.csv"), QUrl::fromLocalFile("/b.csv")}, false},
        {"a web address", {QUrl("https://example.com/a.csv")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        data.setUrls(c.urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form_.get(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted);
    }
}

}  // namespace
