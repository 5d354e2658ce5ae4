// The import window's role choosers over the grid's caption row, the columns widened to
// show them, the keyboard order through the window, and the roles read from the choosers.
#include "import_window/TFormTALLOX.h"

#include "import_window/postings_grid.h"
#include "platform/ui/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Between the caption cell and its chooser.
constexpr int kChooserLeft = 2;
constexpr int kChooserNarrower = 5;

}  // namespace

void TFormTALLOX::PlaceVisibleChoosers()
{
    RoleCombos.EnsureCount(StringGrid1->ColCount());
    const std::vector<std::int32_t> columns = StringGrid1->ColumnsInView();
    RoleCombos.KeepOnly(columns);
    for (std::int32_t col : columns)
        PlaceRoleCombo(col);
    OrderChoosersForTab(columns);
}

// Every chooser item shows whole: "Posteringstekst" is wider than the usual column.
void TFormTALLOX::FitColumnsToChoosers()
{
    StringGrid1->WidenColumnsTo(ComboBox1->sizeHint().width() + kChooserNarrower);
}

// Tab goes in reading order: the path, the reading options, the date format, the
// fiscal year, the choosers, the grid, then the buttons; the confirmation panel last.
void TFormTALLOX::SetTabOrder()
{
    std::vector<QWidget*> order = {
        btnBrowseSpeedButton, chkSkipFirstRowCheckBox, ComboFieldSeparator, edtAndet, edtQuotesign, ComboBox2};
    for (int item = 0; item < RadioGroup1->Count(); ++item)
        order.push_back(RadioGroup1->Button(item));
    order.insert(order.end(),
                 {LabeledtYear, labeledtMonth, LabelEdtDay, StringGrid1, Button3, Button1, Button2, LabeledEdit1,
                  LabeledEdit2, LabeledEdit3, LabeledEdit4, LabeledEdit5, LabeledEdit6, Button6});
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// The choosers in view, left to right, between the fiscal year and the grid.
void TFormTALLOX::OrderChoosersForTab(const std::vector<std::int32_t>& Columns)
{
    QWidget* previous = LabelEdtDay;
    for (std::int32_t col : Columns) {
        if (QComboBox* box = RoleCombos.Box(col)) {
            QWidget::setTabOrder(previous, box);
            previous = box;
        }
    }
}

void TFormTALLOX::PlaceRoleCombo(std::int32_t Col)
{
    const QRect cell = StringGrid1->CaptionCellRect(Col, this);
    if (cell.isEmpty() || Col >= StringGrid1->ColCount()) {
        RoleCombos.Place(Col, QRect(), false);
        return;
    }
    const QRect chooser(cell.left() + kChooserLeft, cell.top(), cell.width() - kChooserNarrower, cell.height());
    RoleCombos.Place(Col, chooser, StringGrid1->isEnabled());
}

void TFormTALLOX::ReadRoles()
{
    for (std::int32_t col = 0; col < RoleCombos.Count(); ++col)
        if (const std::optional<ColumnRole> role = RoleOfChooserItem(RoleCombos.Selected(col)))
            *Converter.*RoleEntry(*role).Column = col;
}
