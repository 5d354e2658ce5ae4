// The import window's fiscal year: the three edits of its first day, the last day
// shown beside them, the confirmation panel, and the converter's TaxYear, YearStart
// and YearEnd.
#include "import_window/TFormTALLOX.h"

#include "engine/calendar.h"
#include "engine/clock.h"
#include "engine/format_state.h"
#include "engine/number_reading.h"
#include "import_window/fiscal_year_rules.h"
#include "import_window/refusal_titles.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"
#include "platform/ui/wait.h"
#include "text/ascii.h"
#include "text/exceptions.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

std::string TextOf(const QLineEdit* edit)
{
    return ui::FromQString(edit->text());
}

// Applies a completion rule to an edit's text.
void Complete(QLineEdit* edit, std::string (*rule)(std::string))
{
    edit->setText(ui::ToQString(rule(TextOf(edit))));
}

// The user moved on within the window: not the window losing activation to a box,
// nor a popup opening, nor the focus leaving a control that was just disabled.
bool UserLeaves(const QWidget* edit, const QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && edit->isEnabled();
}

// The last day beside the first, and YearEnd as the converter takes it.
constexpr const char* kLastDayShownLayout = "yyyy mm dd";
constexpr const char* kYearEndLayout = "ddmmyyyy";

// The fiscal year's one lasting effect on the process-wide date layout: YearEnd's layout
// stays in it, so the next date read with FormatState is read day first.
void LeaveYearEndLayout()
{
    FormatState.DateLayout = kYearEndLayout;
}

}  // namespace

void TFormTALLOX::UpdateFiscalYear()
{
    Complete(labeledtMonth, MonthRule);
    Complete(LabelEdtDay, DayRule);
    if (TrimBlanksAndControls(TextOf(LabeledtYear)).empty())
        LabeledtYear->setText(QString::number(Today().Year));
    Complete(LabeledtYear, YearRule);
    const CalendarDate last =
        FiscalYearLastDay(DateOfTexts(TextOf(LabeledtYear), TextOf(labeledtMonth), TextOf(LabelEdtDay)));
    Label2->setText(ui::ToQString(" - " + FormatDateByLayout(last, kLastDayShownLayout)));
    Label2->show();
    LeaveYearEndLayout();
    Converter->TaxYear = StrToInt(TextOf(LabeledtYear));
    Converter->YearStart = TextOf(LabelEdtDay) + TextOf(labeledtMonth) + TextOf(LabeledtYear);
    Converter->YearEnd = FormatDateByLayout(last, kYearEndLayout);
}

void TFormTALLOX::LabeledtYearExit()
{
    YearEdited = true;
}

void TFormTALLOX::labeledtMonthExit()
{
    YearEdited = true;
    UpdateFiscalYear();
}

void TFormTALLOX::LabelEdtDayExit()
{
    YearEdited = true;
    UpdateFiscalYear();
}

void TFormTALLOX::LabeledtYearKeyUp(int Key)
{
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return;
    YearEdited = true;
    UpdateFiscalYear();
}

void TFormTALLOX::Button6Click()
{
    yearConfirmed_ = true;
}

std::array<QLineEdit*, 9> TFormTALLOX::FiscalYearEdits() const
{
    return {LabeledtYear, labeledtMonth, LabelEdtDay,  LabeledEdit1, LabeledEdit2,
            LabeledEdit3, LabeledEdit4,  LabeledEdit5, LabeledEdit6};
}

bool TFormTALLOX::IsFiscalYearEdit(const QObject* Object) const
{
    const auto edits = FiscalYearEdits();
    return std::find(edits.begin(), edits.end(), Object) != edits.end();
}

// The one box for a fiscal year that makes no calendar date, wherever it is found.
void TFormTALLOX::RefuseFiscalYear()
{
    ui::ShowMessageBox("Ugyldig dato i regnskabsåret", kCannotImportTitle, ui::MessageIcon::None, this);
}

// Leaving or confirming any of the nine edits; a value that makes no date is refused.
void TFormTALLOX::FiscalYearEditEvent(QWidget* Edit, QEvent* Event)
{
    void (TFormTALLOX::*exit)() = nullptr;
    if (Edit == LabeledtYear || Edit == LabeledEdit1 || Edit == LabeledEdit4)
        exit = &TFormTALLOX::LabeledtYearExit;
    else if (Edit == labeledtMonth || Edit == LabeledEdit2 || Edit == LabeledEdit5)
        exit = &TFormTALLOX::labeledtMonthExit;
    else if (Edit == LabelEdtDay || Edit == LabeledEdit3 || Edit == LabeledEdit6)
        exit = &TFormTALLOX::LabelEdtDayExit;
    else
        return;
    try {
        if (Event->type() == QEvent::FocusOut && UserLeaves(Edit, static_cast<QFocusEvent*>(Event)))
            (this->*exit)();
        else if (Event->type() == QEvent::KeyRelease)
            LabeledtYearKeyUp(static_cast<QKeyEvent*>(Event)->key());
    } catch (const EConvertError&) {
        RefuseFiscalYear();
    }
}

bool TFormTALLOX::ConfirmFiscalYear()
{
    yearConfirmed_ = false;
    pnl_Changedates->show();
    pnl_Changedates->raise();
    LabeledEdit1->setText(LabeledtYear->text());
    LabeledEdit2->setText(labeledtMonth->text());
    LabeledEdit3->setText(LabelEdtDay->text());
    const CalendarDate last =
        FiscalYearLastDay(DateOfTexts(TextOf(LabeledEdit1), TextOf(LabeledEdit2), TextOf(LabeledEdit3)));
    LabeledEdit4->setText(QString::number(last.Year));
    LabeledEdit5->setText(QString::number(last.Month));
    LabeledEdit6->setText(QString::number(last.Day));
    Button6->setFocus(Qt::OtherFocusReason);  // Return confirms
    confirming_ = true;
    confirmationEnded_ = false;
    ui::WaitUntil([this] { return yearConfirmed_ || confirmationEnded_ || closeRequested_; },
                  ui::kAnswerPassMilliseconds);
    confirming_ = false;
    pnl_Changedates->hide();
    if (!yearConfirmed_)
        return false;
    Complete(LabeledEdit1, YearRule);
    Complete(LabeledEdit4, YearRule);
    Complete(LabeledEdit2, MonthRule);
    Complete(LabeledEdit3, DayRule);
    Complete(LabeledEdit5, MonthRule);
    Complete(LabeledEdit6, DayRule);
    // Days the calendar lacks (31-06) would reach the SIE file's header.
    DateOfTexts(TextOf(LabeledEdit1), TextOf(LabeledEdit2), TextOf(LabeledEdit3));
    DateOfTexts(TextOf(LabeledEdit4), TextOf(LabeledEdit5), TextOf(LabeledEdit6));
    Converter->TaxYear = StrToInt(TextOf(LabeledEdit1));
    Converter->YearStart = TextOf(LabeledEdit3) + TextOf(LabeledEdit2) + TextOf(LabeledEdit1);
    Converter->YearEnd = TextOf(LabeledEdit6) + TextOf(LabeledEdit5) + TextOf(LabeledEdit4);
    return true;
}
