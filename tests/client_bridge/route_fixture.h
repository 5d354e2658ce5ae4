// Shared by the tests of the Uniconta route and of the main window's other actions: a
// stand-in system on a fake clock whose "client" writes its files when started, a robot
// that answers the company-data panel and the import window like a user, and the main
// window itself.
#pragma once

#include "import_window/TFormTALLOX.h"
#include "main_window/ZTTalloxMainUnit.h"
#include "platform/os/os.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"
#include "platform/ui_test_support.h"
#include "support/temp_folder.h"
#include "text/files.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <map>
#include <string>
#include <vector>

// UTF-16 little-endian bytes of UTF-8 text, optionally with the byte-order mark.
inline std::string Utf16Le(const std::string& utf8, bool bom = true)
{
    const std::u16string units = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String();
    std::string bytes = bom ? std::string("\xFF\xFE", 2) : std::string();
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Time passes only when the route sleeps; processes live for a stretch of that time.
class ClientSystem : public os::System {
public:
    struct Process {
        os::ProcessInfo Info;
        std::uint32_t StartsAt;
        std::uint32_t EndsAt;
    };

    std::string Documents;
    std::string Program;
    mutable std::uint32_t Now = 1000;
    mutable std::vector<Process> Running;
    mutable std::vector<std::string> TerminatedImages;
    mutable std::vector<std::string> Started;
    mutable std::vector<std::string> OpenedUrls;
    mutable std::vector<std::string> DeletedFiles;
    // What the route did to processes and files, in order: "terminate", "delete", "start".
    mutable std::vector<std::string> Events;
    // How long a terminated process takes to end.
    std::uint32_t EndingTakes = 0;
    bool StartFails = false;
    // The client: runs when the launcher starts, before it ends.
    std::function<void()> OnStart;
    // Runs whenever the route looks at the processes, and whenever it sleeps.
    std::function<void()> OnListProcesses;
    std::function<void()> OnSleep;
    // The launcher runs until the program is asked to end.
    bool LauncherNeverEnds = false;
    // No browser opens an address.
    bool NoBrowser = false;

    std::uint32_t TickCount() const override { return Now; }
    void Sleep(std::uint32_t Milliseconds) const override
    {
        Now += Milliseconds;
        if (OnSleep)
            OnSleep();
    }
    std::string ProgramFolder() const override { return Program; }
    std::string DocumentsFolder() const override { return Documents; }
    bool DeleteFile(const std::string& Path) const override
    {
        DeletedFiles.push_back(Path);
        Events.push_back(ListProcesses().empty() ? "delete" : "delete while running");
        return System::DeleteFile(Path);
    }
    std::vector<os::ProcessInfo> ListProcesses() const override
    {
        if (OnListProcesses)
            OnListProcesses();
        std::vector<os::ProcessInfo> listed;
        for (const Process& process : Running)
            if (process.StartsAt <= Now && Now < process.EndsAt)
                listed.push_back(process.Info);
        return listed;
    }
    bool TerminateProcess(const os::ProcessInfo& Process) const override
    {
        TerminatedImages.push_back(Process.ImageName);
        Events.push_back("terminate");
        for (auto& process : Running)
            if (process.Info.Id == Process.Id)
                process.EndsAt = std::min(process.EndsAt, Now + EndingTakes);
        return true;
    }
    std::optional<os::StartedProgram> StartProgram(const std::string& Path) const override
    {
        Started.push_back(Path);
        Events.push_back("start");
        if (StartFails)
            return std::nullopt;
        if (OnStart)
            OnStart();
        return os::StartedProgram{42};
    }
    std::optional<int> ProgramExitCode(const os::StartedProgram&) const override
    {
        return LauncherNeverEnds ? std::nullopt : std::optional<int>(0);
    }
    void ReleaseProgram(const os::StartedProgram&) const override {}
    bool OpenUrl(const std::string& Url) const override
    {
        OpenedUrls.push_back(Url);
        return !NoBrowser;
    }

    // A client process of the given image name that runs from Now + from to Now + to.
    void RunClientProcess(const std::string& image, std::uint32_t from, std::uint32_t to) const
    {
        const auto id = static_cast<std::int64_t>(Running.size()) + 7;
        Running.push_back({{id, image, "/somewhere/" + image}, Now + from, Now + to});
    }
};

// Answers the company-data panel (with the texts to type over the proposed ones) and
// presses OK in the import window and in its fiscal-year confirmation.
class Robot : public QObject {
public:
    QString TypedOrgNumber;
    QString TypedCompanyName;
    bool AnswerImportWindow = true;
    // Cancel pressed when OK leaves the import window open, as after a refused conversion.
    bool CancelWhenStillOpen = false;
    int PanelsAnswered = 0;
    // The system's clock when the panel was answered.
    std::uint32_t PanelAnsweredAt = 0;
    int ImportWindowsSeen = 0;
    QString ProposedOrgNumber;
    QString ProposedCompanyName;
    std::string ImportWindowBalanceFile;
    std::string ImportWindowOpeningBalanceFile;
    // How the user confirms the company data once typed: OK clicked unless told otherwise.
    std::function<void()> Confirm;
    // What the user does in the import window before answering it.
    std::function<void(TFormTALLOX&)> InImportWindow;

    explicit Robot(TZTTalloxMainForm& form) : form_(form)
    {
        connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
        timer_.start(2);
    }

private:
    void Step()
    {
        // Once per showing: the panel stays up until the route's wait sees the answer.
        const bool panelShown = form_.Panel6->isVisible();
        if (panelShown && !panelAnswered_)
            AnswerPanel();
        panelAnswered_ = panelShown;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<TFormTALLOX*>(widget); window != nullptr && window->isVisible())
                AnswerImport(*window);
    }
    void AnswerPanel()
    {
        ProposedOrgNumber = form_.Edit1->text();
        ProposedCompanyName = form_.Edit2->text();
        if (!TypedOrgNumber.isNull())
            form_.Edit1->setText(TypedOrgNumber);
        if (!TypedCompanyName.isNull())
            form_.Edit2->setText(TypedCompanyName);
        ++PanelsAnswered;
        PanelAnsweredAt = os::Sys().TickCount();
        if (Confirm)
            Confirm();
        else
            form_.Button2->click();
    }
    void AnswerImport(TFormTALLOX& window)
    {
        if (seen_ == &window)
            return;
        seen_ = &window;
        ++ImportWindowsSeen;
        ImportWindowBalanceFile = window.BalanceFileName;
        ImportWindowOpeningBalanceFile = window.OpeningBalanceFileName;
        if (InImportWindow)
            InImportWindow(window);
        if (!AnswerImportWindow) {
            window.Button2Click();
            return;
        }
        QTimer::singleShot(0, &window, [&window] { window.Button6Click(); });
        window.Button1Click();
        if (CancelWhenStillOpen && window.isVisible())
            window.Button2Click();
    }

    TZTTalloxMainForm& form_;
    QTimer timer_;
    const TFormTALLOX* seen_ = nullptr;
    bool panelAnswered_ = false;
};

class MainWindowActions : public testing::Test {
protected:
    TempFolder folder_;
    ClientSystem system_;
    os::ScopedSystem installed_{system_};
    RecordingDialogs dialogs_;
    std::unique_ptr<TZTTalloxMainForm> form_;

    MainWindowActions()
    {
        std::filesystem::create_directories(folder_.Root() / "Documents");
        std::filesystem::create_directories(folder_.Root() / "program" / "Unic");
        system_.Documents = folder_.Path("Documents");
        system_.Program = folder_.Path("program");
        form_ = std::make_unique<TZTTalloxMainForm>();
        form_->show();
    }
    ~MainWindowActions() override { form_.reset(); }

    std::string DocumentsFile(const std::string& name) const { return system_.Documents + kPathSeparator + name; }
    void InstallLauncher() const { folder_.Write("program/Unic/VIRERIzeror.exe", "launcher"); }
    // The client writes these files, UTF-16, when started, and runs on a while.
    void ClientDelivers(std::map<std::string, std::string> files, std::uint32_t runs = 1500)
    {
        system_.OnStart = [this, files, runs] {
            for (const auto& [name, utf8] : files)
                folder_.Write("Documents/" + name, Utf16Le(utf8));
            system_.RunClientProcess("VIRERIzeror.exe", 0, runs);
        };
    }
    std::vector<QString> BoxTitles() const
    {
        std::vector<QString> titles;
        for (const auto& box : dialogs_.Boxes)
            titles.push_back(box.Title);
        return titles;
    }
};
