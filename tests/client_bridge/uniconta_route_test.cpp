// "Forbind til Uniconta...": the client started and waited for, its files reshaped,
// the company data confirmed, the import window run, and every way it can end early.
#include "client_bridge/route_fixture.h"

#include "client_bridge/account_types.h"
#include "client_bridge/uniconta_route.h"

#include "text/files.h"

#include <filesystem>

namespace {

const QString kProgramTitle = "Tallox";

// Two postings that cancel out. The empty line and the one of blanks must be gone from the
// reshaped file.
const char* const kPostings = "1000;Kasse;05-01-2021;-500,00;Husleje januar;1\r\n"
                              "\r\n"
                              "7000;Husleje;05-01-2021;500,00;Husleje januar;1\r\n"
                              "  \r\n";
// Ten fields, with "X1" second and the account type last; reshaping moves the one and shortens the
// other. The empty line is not dropped here but becomes a row of empty fields.
const char* const kBalances = "\"\";\"X1\";\"1000\";\"Kasse\";\"250,00\";\"a\";\"b\";\"c\";\"d\";\"Bank\"\r\n"
                              "\r\n";
// The leading zero, the quoted amount and the empty last field are each changed by the reshaping.
const char* const kOpeningBalances = "\"01000\";\"100,00\";\"\"\r\n";
const char* const kCompany = "\"12345678\";\"Bager Hansen ApS\";\"Vej 1\";\"8000\"\r\n";

std::string Read(const std::string& path)
{
    const LargeString bytes = ReadWholeFile(path);
    return std::string(bytes.data(), bytes.size());
}

using UnicontaRoute = MainWindowActions;

TEST_F(UnicontaRoute, AMissingLauncherStillClearsTheLastRunFirst)
{
    // Old files are laid out so that their deletion shows, even though no launcher is installed
    // and the run must fail.
    for (const char* name : {"ZTPostings.csv", "ZTSaldo.csv", "ZTCompany.csv", "ZTib.csv"})
        folder_.Write(std::string("Documents/") + name, "old");
    // Spelled in another case than the client's usual name: it must still be found, and is ended
    // under the name it is listed by.
    system_.RunClientProcess("virerizeror.EXE", 0, 60000);
    EXPECT_FALSE(form_->ImportFromUniconta());
    EXPECT_EQ(system_.TerminatedImages, std::vector<std::string>{"virerizeror.EXE"});
    for (const char* name : {"ZTPostings.csv", "ZTSaldo.csv", "ZTCompany.csv", "ZTib.csv"})
        EXPECT_FALSE(std::filesystem::exists(DocumentsFile(name))) << name;
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_EQ(dialogs_.Boxes[0].Text, "Fejl. Kunne ikke starte Klient program!");
    EXPECT_EQ(dialogs_.Boxes[0].Title, kProgramTitle);
    EXPECT_TRUE(system_.Started.empty());
}

TEST_F(UnicontaRoute, AProgramFolderThatCannotBeNamedHasNoLauncher)
{
    InstallLauncher();
    // The launcher is installed but its folder can no longer be named, so the result is the
    // program's own error box and no start.
    system_.Program.clear();
    EXPECT_FALSE(form_->ImportFromUniconta());
    EXPECT_EQ(BoxTitles(), std::vector<QString>{kProgramTitle});
    EXPECT_TRUE(system_.Started.empty());
}

TEST_F(UnicontaRoute, TheOldClientHasEndedBeforeItsFilesAreDeleted)
{
    InstallLauncher();
    // Ending the old client takes time here, which gives a route that does not wait the chance to
    // delete too early.
    system_.EndingTakes = 800;
    system_.RunClientProcess("VIRERIzeror.exe", 0, 60000);
    form_->ImportFromUniconta();
    // A client still running when its files go could deliver into the new run.
    EXPECT_EQ(system_.Events, (std::vector<std::string>{"terminate", "delete", "delete", "delete", "delete", "start"}));
}

TEST_F(UnicontaRoute, ALauncherThatCannotStartGivesTheTimeoutMessage)
{
    InstallLauncher();
    // Here the launcher exists and only the start fails, which gives another message than a
    // missing launcher does.
    system_.StartFails = true;
    EXPECT_FALSE(form_->ImportFromUniconta());
    ASSERT_EQ(dialogs_.Boxes.size(), 1u);
    EXPECT_EQ(dialogs_.Boxes[0].Title, "Timeout for Smart Client");
    EXPECT_EQ(dialogs_.Boxes[0].Text.split("\r\n").size(), 4);
    EXPECT_TRUE(dialogs_.Boxes[0].Text.startsWith("Kan ikke starte Uniconta Klient indenfor rimlig tid.\r\n"));
    EXPECT_EQ(dialogs_.Boxes[0].Icon, ui::MessageIcon::None);
    // Two notices were shown in all, and both must be closed again on this early way out.
    EXPECT_TRUE(dialogs_.OpenNotices().empty());
    EXPECT_EQ(dialogs_.Notices.size(), 2u);
}

TEST_F(UnicontaRoute, NoMainDataFileIsNoDelivery)
{
    InstallLauncher();
    // Opening balances alone do not count as a delivery, so both passes must end in the same
    // message.
    for (const bool openingBalancesOnly : {false, true}) {
        SCOPED_TRACE(openingBalancesOnly ? "only opening balances" : "nothing written");
        // Cleared for each pass, so that the count of one below belongs to this pass alone.
        dialogs_.Boxes.clear();
        ClientDelivers(openingBalancesOnly ? std::map<std::string, std::string>{{"ZTib.csv", kOpeningBalances}}
                                           : std::map<std::string, std::string>{});
        EXPECT_FALSE(form_->ImportFromUniconta());
        ASSERT_EQ(dialogs_.Boxes.size(), 1u);
        EXPECT_EQ(dialogs_.Boxes[0].Title, "Data blev ikke hentet");
        EXPECT_EQ(dialogs_.Boxes[0].Text.split("\r\n").size(), 3);
        EXPECT_TRUE(dialogs_.OpenNotices().empty());
    }
}

TEST_F(UnicontaRoute, AnUnknownDocumentsFolderDeletesAndStartsNothing)
{
    InstallLauncher();
    // An empty path and a path to a missing folder are treated alike. The folder is checked before
    // anything is ended, deleted or started, so the three lists stay empty through both passes.
    for (const std::string& documents : {std::string(), folder_.Path("no such folder")}) {
        SCOPED_TRACE(documents);
        dialogs_.Boxes.clear();
        system_.Documents = documents;
        EXPECT_FALSE(form_->ImportFromUniconta());
        EXPECT_EQ(BoxTitles(), std::vector<QString>{kProgramTitle});
        EXPECT_EQ(dialogs_.Boxes[0].Text, "Dokumentmappen kunne ikke findes.");
        EXPECT_TRUE(system_.DeletedFiles.empty());
        EXPECT_TRUE(system_.Started.empty());
        EXPECT_TRUE(system_.TerminatedImages.empty());
    }
}

TEST_F(UnicontaRoute, AFullDeliveryIsReshapedConfirmedAndImported)
{
    InstallLauncher();
    ClientDelivers({{"ZTPostings.csv", kPostings},
                    {"ZTSaldo.csv", kBalances},
                    {"ZTib.csv", kOpeningBalances},
                    {"ZTCompany.csv", kCompany}});
    // Has to exist before the click, since lblClick returns only after the panel and the import
    // window have been answered. The typed values differ from the delivered ones to show which of
    // them reach the SIE file.
    Robot robot(*form_);
    robot.TypedOrgNumber = "87654321";
    robot.TypedCompanyName = "Hansen ApS";
    form_->lblClick();

    // Proposed from the company file, without its quotes.
    EXPECT_EQ(robot.ProposedOrgNumber, "12345678");
    EXPECT_EQ(robot.ProposedCompanyName, "Bager Hansen ApS");
    // "X1" moves from the second field to the ninth, in place of "d"; the amount loses its quotes
    // and also takes the place of the name "Kasse"; "Bank" becomes "B".
    EXPECT_EQ(Read(DocumentsFile("ZTSaldo.csv")),
              "\"\";\"\";\"1000\";250,00;250,00;\"a\";\"b\";\"c\";\"X1\";\"B\"\r\n\"\";\"\";;;;;;;;\r\n");
    // The account loses its leading zero, the amount its quotes, and the empty type becomes "R".
    EXPECT_EQ(Read(DocumentsFile("ZTib.csv")), "\"1000\";100,00;\"R\"\r\n");
    EXPECT_EQ(Read(DocumentsFile("ZTCompany.csv")), std::string(kCompany));
    EXPECT_EQ(Read(DocumentsFile("ZTPostings.csv")),
              "1000;Kasse;05-01-2021;-500,00;Husleje januar;1\r\n7000;Husleje;05-01-2021;500,00;Husleje januar;1\r\n");
    EXPECT_EQ(robot.ImportWindowBalanceFile, DocumentsFile("ZTSaldo.csv"));
    EXPECT_EQ(robot.ImportWindowOpeningBalanceFile, DocumentsFile("ZTib.csv"));

    EXPECT_EQ(form_->SieFileName, DocumentsFile("ZTPostings.se"));
    const std::string sie = Read(form_->SieFileName);
    // The typed company data wins over the proposed.
    EXPECT_NE(sie.find("#ORGNR\t\t\"87654321\""), std::string::npos);
    EXPECT_NE(sie.find("#FNAMN\t\t\"Hansen ApS\""), std::string::npos);
    EXPECT_NE(sie.find("#UB\t0\t1000\t250.00"), std::string::npos);
    // Opening balance 100,00 and postings of -500,00 do not give the closing balance 250,00.
    ASSERT_EQ(BoxTitles(), (std::vector<QString>{"Kontrol af SIE filen", "Import status"}));
    // The difference is the found sum less the balance: 100.00 - 500.00 = -400.00, and -400.00 -
    // 250.00 = -650.00. Account 7000 has postings but no line in the balance file, and is not
    // counted.
    EXPECT_TRUE(dialogs_.Boxes[0].Text.endsWith("Konti der ikke stemmer med saldofilen: 1 (konto 1000 (linje 1 i "
                                                "saldofilen): saldo 250.00, fundet -400.00, difference -650.00)"))
        << dialogs_.Boxes[0].Text.toStdString();
    EXPECT_EQ(dialogs_.Boxes[1].Text,
              "Import er foretaget med succes.\r\nDu kan nu trykke på \"Hent SIE fil og åben pelmar\"");
    EXPECT_EQ(form_->Label4->text(), ui::ToQString(DocumentsFile("ZTCompany.csv")));
    EXPECT_EQ(form_->Label5->text(), ui::ToQString(DocumentsFile("ZTSaldo.csv")));
    EXPECT_EQ(form_->Label6->text(), ui::ToQString(DocumentsFile("ZTPostings.csv")));
    EXPECT_EQ(form_->Label15->text(), ui::ToQString(DocumentsFile("ZTib.csv")));
    // The next step opens only after a successful import; the run without postings below leaves it
    // disabled.
    EXPECT_TRUE(form_->Label7->isEnabled());
    EXPECT_EQ(form_->focusWidget(), form_->Label7) << "the keyboard on the next step";
    EXPECT_TRUE(form_->lbl->isEnabled());
    EXPECT_FALSE(form_->Panel6->isVisible());
    EXPECT_TRUE(dialogs_.OpenNotices().empty());
    // One more than when the launcher fails to start, and again none may stay open.
    EXPECT_EQ(dialogs_.Notices.size(), 3u);
}

TEST_F(UnicontaRoute, TheClientsQuotesReachNeitherTheSieFileNorTheProposedName)
{
    InstallLauncher();
    ClientDelivers({{"ZTPostings.csv", kPostings}, {"ZTCompany.csv", kCompany}});
    // Nothing typed is set here, so the delivered values stand as proposed.
    Robot robot(*form_);
    form_->lblClick();
    EXPECT_EQ(form_->OrgNumber, "12345678");
    EXPECT_EQ(form_->CompanyName, "Bager Hansen ApS");
    const std::string sie = Read(form_->SieFileName);
    // The SIE line has its own quotes; the client's would double them. The search includes the
    // line end, so nothing may follow the closing quote.
    EXPECT_NE(sie.find("#ORGNR\t\t\"12345678\"\r\n"), std::string::npos) << sie;
    EXPECT_NE(sie.find("#FNAMN\t\t\"Bager Hansen ApS\"\r\n"), std::string::npos) << sie;
    form_->Label7Click();
    ASSERT_EQ(dialogs_.FileDialogs.size(), 1u);
    // The proposed file name is built from the organisation number, so a quote left in it would
    // show here too.
    EXPECT_EQ(dialogs_.FileDialogs[0].FileName, "12345678.SE");
}

TEST_F(UnicontaRoute, AnUntickedBalanceBoxKeepsTheFileFromTheImportWindowOnly)
{
    InstallLauncher();
    ClientDelivers({{"ZTPostings.csv", kPostings}, {"ZTSaldo.csv", kBalances}, {"ZTib.csv", kOpeningBalances}});
    form_->chk_UB->setChecked(false);
    Robot robot(*form_);
    // Turning the import window down is enough, as only what it was offered and the files are
    // checked.
    robot.AnswerImportWindow = false;
    form_->ImportFromUniconta();
    EXPECT_EQ(robot.ImportWindowBalanceFile, "");
    EXPECT_EQ(robot.ImportWindowOpeningBalanceFile, DocumentsFile("ZTib.csv"));
    // The form still knows the balance file and has reshaped it: untouched, its second field would
    // be "X1" and not empty.
    EXPECT_EQ(form_->BalanceCsvFile, DocumentsFile("ZTSaldo.csv"));
    EXPECT_EQ(Read(DocumentsFile("ZTSaldo.csv")).substr(0, 6), "\"\";\"\";");
}

TEST_F(UnicontaRoute, TheClientsTextIsReadAsUtf16AndItsTypesClassified)
{
    const std::string path = folder_.Write("Documents/t.csv", Utf16Le("Bel\xC3\xB8"
                                                                      "b \xE2\x82\xAC \xE2\x88\x9E",
                                                                      false));
    EXPECT_EQ(ReadUnicodeTextFile(path), "Bel\xF8"
                                         "b \x80 ?");
    // The short type keeps its quotes, while an empty quoted type becomes nothing at all, not a
    // pair of quotes.
    EXPECT_EQ(ClassifyAccountType("\"Bank\""), "\"B\"");
    EXPECT_EQ(ClassifyAccountType("\"\""), "");
}

TEST_F(UnicontaRoute, WithoutPostingsThereIsNoImportAndNoSuccess)
{
    InstallLauncher();
    // Company data and balances are enough to count as a delivery, so the panel is shown, but
    // without postings the import window is not.
    ClientDelivers({{"ZTCompany.csv", "12345678;Firma ApS;Vej 1\r\n"}, {"ZTSaldo.csv", kBalances}});
    Robot robot(*form_);
    form_->lblClick();
    EXPECT_EQ(robot.PanelsAnswered, 1);
    EXPECT_EQ(robot.ProposedOrgNumber, "");  // three fields are no company line
    EXPECT_EQ(robot.ImportWindowsSeen, 0);
    // Neither an error nor the success message: the route just stops, with lbl enabled for another
    // try.
    EXPECT_TRUE(dialogs_.Boxes.empty());
    EXPECT_EQ(form_->Label6->text(), "");
    EXPECT_EQ(form_->Label15->text(), "");
    EXPECT_EQ(form_->Label5->text(), ui::ToQString(DocumentsFile("ZTSaldo.csv")));
    EXPECT_FALSE(form_->Label7->isEnabled());
    EXPECT_TRUE(form_->lbl->isEnabled());
}

TEST_F(UnicontaRoute, TheClientIsWaitedForFromItsAppearanceToItsEnd)
{
    InstallLauncher();
    // The launcher ends at once; the client proper appears 4 s later and runs a minute.
    system_.OnStart = [this] {
        folder_.Write("Documents/ZTPostings.csv", Utf16Le(kPostings));
        system_.RunClientProcess("VIRERIzeror.exe", 4000, 64000);
    };
    const std::uint32_t start = system_.Now;
    Robot robot(*form_);
    robot.AnswerImportWindow = false;
    form_->ImportFromUniconta();
    // The panel may not come before the client ends at 64000. The 6000 above that leave room for
    // the time between two looks at the process list.
    EXPECT_GE(robot.PanelAnsweredAt - start, 64000u);
    EXPECT_LT(robot.PanelAnsweredAt - start, 70000u);
    EXPECT_EQ(robot.ImportWindowsSeen, 1);
}

TEST_F(UnicontaRoute, AClientThatNeverShowsIsWaitedForNinePasses)
{
    InstallLauncher();
    // Delivers a file but lists no client process, so only the limit on passes can end the wait.
    system_.OnStart = [this] { folder_.Write("Documents/ZTCompany.csv", Utf16Le(kCompany)); };
    const std::uint32_t start = system_.Now;
    Robot robot(*form_);
    form_->ImportFromUniconta();
    // Nine passes of 3000 make 27000; a tenth would reach 30000 and fail the upper bound.
    EXPECT_GE(robot.PanelAnsweredAt - start, 27000u);
    EXPECT_LT(robot.PanelAnsweredAt - start, 30000u);
}

// One set of delivered files, and whether the route must then use up its nine passes although no
// client is seen.
struct AppearanceCase {
    const char* name;
    std::vector<const char*> files;
    bool waitedForNinePasses;
};

TEST_F(UnicontaRoute, AClientThatDeliveredEverythingAndEndedIsNotWaitedFor)
{
    const std::map<std::string, std::string> contents = {{"ZTPostings.csv", kPostings},
                                                         {"ZTSaldo.csv", kBalances},
                                                         {"ZTib.csv", kOpeningBalances},
                                                         {"ZTCompany.csv", kCompany}};
    // The wait is cut short only when all four files are there. With the opening balances missing,
    // the client might still be about to appear, so the full wait applies.
    const std::vector<AppearanceCase> cases = {
        {"all four files", {"ZTPostings.csv", "ZTSaldo.csv", "ZTib.csv", "ZTCompany.csv"}, false},
        {"the opening balances still to come", {"ZTPostings.csv", "ZTSaldo.csv", "ZTCompany.csv"}, true},
    };
    for (const AppearanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        InstallLauncher();
        // Built anew for each case. The second also relies on the route deleting the last run's
        // files: a ZTib.csv left from the first would complete the set and end the wait early.
        std::map<std::string, std::string> delivered;
        for (const char* name : c.files)
            delivered[name] = contents.at(name);
        // The client writes its files while the launcher runs, and has ended before the first look.
        ClientDelivers(delivered, 0);
        // Read again for each case, because the clock has moved on during the one before.
        const std::uint32_t start = system_.Now;
        Robot robot(*form_);
        robot.AnswerImportWindow = false;
        form_->ImportFromUniconta();
        EXPECT_EQ(robot.PanelsAnswered, 1);
        if (c.waitedForNinePasses) {
            EXPECT_GE(robot.PanelAnsweredAt - start, 27000u);
            EXPECT_LT(robot.PanelAnsweredAt - start, 30000u);
        } else {
            // Less than a single pass of 3000.
            EXPECT_LT(robot.PanelAnsweredAt - start, 3000u);
        }
    }
}

}  // namespace
