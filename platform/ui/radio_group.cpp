// ui::RadioGroup's buttons, items and click.
#include "platform/ui/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace ui {

// Builds one radio button per item and keeps it under the item's index twice: as its id in group_,
// which answers ItemIndex, and as its place in buttons_, which Button reads. Both must stay in the
// same order. The button group makes the choice exclusive and its click is passed on as Click.
RadioGroup::RadioGroup(const QString& Caption, int Columns, const QStringList& Items, QWidget* Parent)
    : QGroupBox(Caption, Parent), group_(new QButtonGroup(this))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setSpacing(2);
    // Rounded up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows, so items 0 to 2 fill the
    // first column and 3 and 4 the second. Columns must be at least 1.
    const int rows = (static_cast<int>(Items.size()) + Columns - 1) / Columns;
    for (int i = 0; i < Items.size(); ++i) {
        auto* button = new QRadioButton(Items[i], this);
        group_->addButton(button, i);
        // Filled column by column, as the design lays them out.
        grid->addWidget(button, i % rows, i / rows);
        buttons_.push_back(button);
    }
    // idClicked, not idToggled: setChecked in SetItemIndex would set off the latter.
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::Click);
}

QString RadioGroup::Item(int Index) const
{
    // Button does not check its index, so Index must lie from 0 to Count() - 1.
    return Button(Index)->text();
}

void RadioGroup::SetItem(int Index, const QString& Text)
{
    Button(Index)->setText(Text);
}

int RadioGroup::ItemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::SetItemIndex(int Index)
{
    // An index out of range, -1 too, leaves the selection as it is.
    if (Index >= 0 && Index < Count())
        Button(Index)->setChecked(true);
}

}  // namespace ui
