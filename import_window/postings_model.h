// The preview's table model: the engine's grid as it is, without copying a cell.
// Model row r is grid row r + 1; the grid's empty caption row 0 is the header.
// Date and amount cells the export will fail on get a light red background and a
// tooltip saying why.
#pragma once

#include "engine/string_grid.h"
#include "import_window/cell_marks.h"

#include <QAbstractTableModel>

class PostingsModel : public QAbstractTableModel {
public:
    explicit PostingsModel(const TStringGrid& Grid, QObject* Parent = nullptr);

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    // Only cells in view are asked for, so only they are converted to text and judged.
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

    // Around every change of the grid's content.
    void BeginRefill() { beginResetModel(); }
    void EndRefill();

    // The converter's roles, heading line and date layout as they stand; the marks in
    // view are drawn again when these changed.
    void SetMarkingRules(const PostingCellRules& Rules);

private:
    QVariant Mark(const QModelIndex& Index, int Role) const;

    const TStringGrid& grid_;
    CellMarks marks_{grid_};
    QString dateTip_;
};
