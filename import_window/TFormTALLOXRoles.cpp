// The import window's column roles: the choosers, "Find Felt typer", and the
// date-format panel that shows and sets the converter's date separator and layout.
#include "import_window/TFormTALLOX.h"

#include "engine/column_role_table.h"
#include "import_window/date_layout_text.h"
#include "import_window/postings_grid.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/text.h"
#include "text/ascii.h"

#include <QCheckBox>
#include <QComboBox>

#include <vector>

std::array<std::int32_t*, kColumnRoles.size()> TFormTALLOX::RoleColumns()
{
    std::array<std::int32_t*, kColumnRoles.size()> columns;
    for (std::size_t role = 0; role < kColumnRoles.size(); ++role)
        columns[role] = &(*Converter.*kColumnRoles[role].Column);
    return columns;
}

void TFormTALLOX::ShowRoles()
{
    for (const ColumnRoleEntry& role : kColumnRoles) {
        const std::int32_t col = *Converter.*role.Column;
        if (col != NoColumn && col < RoleCombos.Count())
            RoleCombos.Select(col, ChooserItemOf(role.Role));
    }
}

void TFormTALLOX::ComboBox1Change(QComboBox* Sender)
{
    const std::int32_t col = RoleCombos.ColumnOf(Sender);
    const int item = Sender->currentIndex();
    const QString text = Sender->currentText().trimmed();
    if (!text.isEmpty())
        RoleCombos.Unselect(item, col);
    if (const std::optional<ColumnRole> role = RoleOfChooserItem(item))
        GiveUpOtherAmountRoles(*role);
    for (std::int32_t* role : RoleColumns())
        if (*role == col)
            *role = NoColumn;
    if (text == ui::ToQString(RoleEntry(ColumnRole::Date).Caption)) {
        bool recognised = false;
        if (StringGrid1->RowCount() > 1) {
            Converter->DateCol = col;
            recognised = Converter->DetectDateColumnFormat(StringGrid1->Cells());
        }
        ShowDateFormat();
        if (!recognised)
            ui::ShowMessageBox("Valgte kolonne kan muligvis ikke bruges som dato format i SIE", "Ukendt Dato format",
                               ui::MessageIcon::None, this);
    }
    RefreshPreview(false);
}

// The amount is read from one place, the amount column or debit and credit, so choosing
// one gives the other up; the roles read back from the choosers never clear a column.
void TFormTALLOX::GiveUpOtherAmountRoles(ColumnRole Chosen)
{
    const bool amount = Chosen == ColumnRole::Amount;
    if (!amount && Chosen != ColumnRole::Debit && Chosen != ColumnRole::Credit)
        return;
    const std::vector<ColumnRole> others =
        amount ? std::vector{ColumnRole::Debit, ColumnRole::Credit} : std::vector{ColumnRole::Amount};
    for (const ColumnRole other : others) {
        RoleCombos.Unselect(ChooserItemOf(other), NoColumn);
        *Converter.*RoleEntry(other).Column = NoColumn;
    }
}

void TFormTALLOX::Button3Click()
{
    RoleCombos.ClearAll();
    Converter->ClearRoles();
    Converter->DetectColumnRoles(StringGrid1->Cells());
    chkSkipFirstRowCheckBox->setChecked(Converter->HeaderRow);
    if (Converter->DateCol != NoColumn && StringGrid1->RowCount() > 1) {
        std::string unusedSep;
        std::string unusedLayout;
        Converter->DetectDateFormat(StringGrid1->Cells().CellView(Converter->DateCol, 1), unusedSep, unusedLayout);
        ShowDateFormat();
    }
    ShowRoles();
    RefreshPreview(false);
}

void TFormTALLOX::ShowDateFormat()
{
    if (Converter->DateSep.empty())
        return;
    const int separator =
        ComboBox2->findText(ui::ToQString(Converter->DateSep), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (separator >= 0) {
        ComboBox2->setCurrentIndex(separator);
        ApplyDateSep();
    }
    SelectDateLayoutByText(ShownLayout(Converter->DateFormat));
    TakeShownLayoutWhenNone();
}

// A layout that was not recognised is the one the panel shows selected: the marks and
// the export then read the dates as the panel says.
void TFormTALLOX::TakeShownLayoutWhenNone()
{
    if (Converter->DateFormat.empty())
        RadioGroup1Click();
}

void TFormTALLOX::SelectDateLayoutByText(const QString& Layout)
{
    for (int item = 0; item < RadioGroup1->Count(); ++item) {
        if (RadioGroup1->Item(item) == Layout) {
            RadioGroup1->SetItemIndex(item);
            RadioGroup1Click();
            return;
        }
    }
}

void TFormTALLOX::ApplyDateSep()
{
    if (ComboBox2->currentIndex() < 0)
        return;
    const QChar next = ComboBox2->currentText().at(0);
    const QString previousText = ui::ToQString(PrevDateSep.substr(0, 1));
    const QChar previous = previousText.isEmpty() ? QChar() : previousText.front();
    for (int item = 0; item < RadioGroup1->Count(); ++item)
        RadioGroup1->SetItem(item, RadioGroup1->Item(item).replace(previous, next));
    Converter->DateSep = ui::FromQString(QString(next));
    PrevDateSep = Converter->DateSep;
    ShowCellMarks();
}

void TFormTALLOX::ComboBox2Enter()
{
    PrevDateSep = ui::FromQString(ComboBox2->currentText());
}

void TFormTALLOX::ComboBox2Change()
{
    ApplyDateSep();
}

void TFormTALLOX::RadioGroup1Click()
{
    const int item = RadioGroup1->ItemIndex();
    if (item < 0)
        return;
    Converter->DateFormat = ConverterLayout(RadioGroup1->Item(item));
    ShowCellMarks();
}
