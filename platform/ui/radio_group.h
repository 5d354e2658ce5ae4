// ui::RadioGroup, a captioned group of radio buttons addressed by index.
#pragma once

#include <QGroupBox>

#include <vector>

class QButtonGroup;
class QRadioButton;

namespace ui {

// A captioned group of radio buttons in columns, addressed by item index. Click is
// emitted for the user's click only; selecting from code emits nothing.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& Caption, int Columns, const QStringList& Items, QWidget* Parent = nullptr);

    int Count() const { return static_cast<int>(buttons_.size()); }
    QString Item(int Index) const;
    void SetItem(int Index, const QString& Text);
    // -1 when no item is selected.
    int ItemIndex() const;
    void SetItemIndex(int Index);
    QRadioButton* Button(int Index) const { return buttons_[static_cast<std::size_t>(Index)]; }

signals:
    void Click();

private:
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
};

}  // namespace ui
