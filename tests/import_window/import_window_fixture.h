#pragma once

// Shared by the import window's tests: a postings file in a temporary folder, handed to
// the import window shown offscreen with every box recorded.

#include "engine/clock.h"
#include "engine/format_state.h"
#include "import_window/TFormTALLOX.h"
#include "import_window/postings_grid.h"
#include "platform/ui/text.h"
#include "platform/ui_test_support.h"
#include "support/temp_folder.h"

#include "platform/ui/panel.h"
#include "platform/ui/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <memory>
#include <ostream>
#include <string>

// QStrings in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Konto;Navn;Dato;Beløb;Tekst;Bilag with dates in January and February 2021.
inline const std::string kPostingsWithHeading = "Konto;Navn;Dato;Bel\xF8"
                                                "b;Tekst;Bilag\r\n"
                                                "1000;Kasse;05-01-2021;-500,00;Husleje januar;1\r\n"
                                                "7000;Husleje;05-01-2021;500,00;Husleje januar;1\r\n"
                                                "1000;Kasse;10-01-2021;1.250,50;Salg;2\r\n"
                                                "3000;Salg;10-01-2021;-1.250,50;Salg;2\r\n"
                                                "5820;Bank;01-02-2021;-80,00;Gebyr;3\r\n"
                                                "7200;Gebyr;01-02-2021;80,00;Gebyr;3\r\n";

// The same postings without the heading line.
inline std::string PostingsWithoutHeading()
{
    return kPostingsWithHeading.substr(kPostingsWithHeading.find("\r\n") + 2);
}

class ImportWindow : public testing::Test {
protected:
    TempFolder folder_;
    RecordingDialogs dialogs_;
    // The file the next window shows.
    std::string postingsFile_;
    std::unique_ptr<TFormTALLOX> form_;

    ImportWindow()
    {
        SetToday(CalendarDate{2026, 12, 15});
        FormatState = TFormatState{};
    }
    ~ImportWindow() override
    {
        form_.reset();
        SetToday(std::nullopt);
    }

    // Writes the postings file and shows a new window on it, as the route does.
    TFormTALLOX& Open(const std::string& postings, const std::string& name = "postings.csv")
    {
        postingsFile_ = folder_.Write(name, postings);
        return Show();
    }
    TFormTALLOX& Show()
    {
        form_ = std::make_unique<TFormTALLOX>();
        form_->PostingsFileName = postingsFile_;
        form_->show();
        return *form_;
    }
    // RunImport on postingsFile_ and the balance files set in the window.
    bool RunImport(const std::string& orgNumber, const std::string& companyName)
    {
        return form_->RunImport({.PostingsFile = postingsFile_,
                                 .BalanceFile = form_->BalanceFileName,
                                 .OpeningBalanceFile = form_->OpeningBalanceFileName,
                                 .OrgNumber = orgNumber,
                                 .CompanyName = companyName});
    }
    TALLOXRec& Converter() { return *form_->Converter; }
    // Focus works only in the active window.
    void Activate()
    {
        form_->activateWindow();
        for (int i = 0; i < 100 && QApplication::activeWindow() != form_.get(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(QApplication::activeWindow(), form_.get());
    }

    // The user picks item in the chooser of a column in view.
    void ChooseRole(std::int32_t col, int item)
    {
        QComboBox* box = form_->RoleCombos.Box(col);
        ASSERT_NE(box, nullptr) << "no chooser in view for column " << col;
        box->setCurrentIndex(item);
        emit box->activated(item);
    }
    // The user picks an item of a combo box.
    static void Choose(QComboBox* box, int item)
    {
        box->setCurrentIndex(item);
        emit box->activated(item);
    }
    // OK, as the user presses it. A fault that leaves the fiscal-year confirmation
    // waiting would hold the test for ever: after a few seconds the confirmation is
    // answered and the test fails, so the checks that follow run instead of hanging.
    void PressOk()
    {
        QTimer stillWaiting;
        stillWaiting.setSingleShot(true);
        QObject::connect(&stillWaiting, &QTimer::timeout, form_.get(), [this] {
            if (form_->pnl_Changedates->isHidden())
                return;
            ADD_FAILURE() << "the fiscal-year confirmation still waited for an answer";
            form_->Button6Click();
        });
        stillWaiting.start(5000);
        form_->Button1Click();
    }
    // OK, with the confirmation's OK pressed as soon as the panel waits.
    void PressOkAndConfirm()
    {
        QTimer::singleShot(0, form_.get(), [this] { form_->Button6Click(); });
        PressOk();
    }
    std::string SiePath() const { return folder_.Path("postings.se"); }
    std::vector<QString> BoxTitles() const
    {
        std::vector<QString> titles;
        for (const auto& box : dialogs_.Boxes)
            titles.push_back(box.Title);
        return titles;
    }
};

// The role chooser's item of a role, and its blank item.
constexpr int ItemOf(ColumnRole role)
{
    return ChooserItemOf(role);
}
constexpr int kBlankItem = kBlankChooserItem;
