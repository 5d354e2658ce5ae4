// The role choosers over the preview's caption row: one choice per grid column, kept
// for every column, and combo boxes only for the columns in view.
#pragma once

#include <QRect>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class QComboBox;
class QWidget;

class RoleChoosers {
public:
    // A chooser that shows none of its items.
    static constexpr int NoSelection = -1;

    // The combo boxes are children of Window with Model's items; OnChange runs after
    // the user chose an item, with the box as sender.
    void SetUp(QWidget* Window, const QComboBox* Model, std::function<void(QComboBox*)> OnChange);

    // Columns that have a chooser: 0 to Count() - 1.
    std::int32_t Count() const { return static_cast<std::int32_t>(choices_.size()); }
    // Gives columns up to Columns - 1 a chooser with no selection; none is ever removed.
    void EnsureCount(std::int32_t Columns);
    int Selected(std::int32_t Col) const;
    void Select(std::int32_t Col, int Item);
    void ClearAll();
    // Every column but Except that shows Item shows nothing.
    void Unselect(int Item, std::int32_t Except);

    // Shows Col's chooser at Rect; a column out of view (empty Rect) has its box taken away.
    void Place(std::int32_t Col, const QRect& Rect, bool Enabled);
    // Takes the boxes away from every column not in Columns.
    void KeepOnly(const std::vector<std::int32_t>& Columns);
    // The column a box stands for (its tag); -1 for a box that is not in use.
    std::int32_t ColumnOf(const QComboBox* Box) const;
    // The box of a column in view, or null.
    QComboBox* Box(std::int32_t Col) const;

private:
    QComboBox* TakeBox();
    void Release(std::int32_t Col);

    QWidget* window_ = nullptr;
    const QComboBox* model_ = nullptr;
    std::function<void(QComboBox*)> onChange_;
    std::vector<int> choices_;
    std::unordered_map<std::int32_t, QComboBox*> shown_;
    std::vector<QComboBox*> spare_;
};
