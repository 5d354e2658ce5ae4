// The preview's table model over the engine's grid, with the marks of cells the export will fail on.
#include "import_window/postings_model.h"

#include "import_window/date_layout_text.h"
#include "platform/ui/text.h"

#include <QColor>

namespace {

const QColor kMarkedCell(255, 210, 210);

}  // namespace

PostingsModel::PostingsModel(const TStringGrid& Grid, QObject* Parent) : QAbstractTableModel(Parent), grid_(Grid) {}

int PostingsModel::rowCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : grid_.RowCount() - 1;
}

int PostingsModel::columnCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : grid_.ColCount();
}

QVariant PostingsModel::data(const QModelIndex& Index, int Role) const
{
    if (!Index.isValid())
        return {};
    if (Role == Qt::DisplayRole)
        return ui::ToQString(grid_.CellView(Index.column(), Index.row() + 1));
    if (Role == Qt::BackgroundRole || Role == Qt::ToolTipRole)
        return Mark(Index, Role);
    return {};
}

QVariant PostingsModel::Mark(const QModelIndex& Index, int Role) const
{
    const CellFault fault = marks_.FaultOf(Index.column(), Index.row() + 1);
    if (fault == CellFault::None)
        return {};
    if (Role == Qt::BackgroundRole)
        return kMarkedCell;
    return fault == CellFault::DateUnreadable ? dateTip_ : QStringLiteral("Beløbet er ikke et tal");
}

QVariant PostingsModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    // The caption row stays empty: the role choosers lie over it.
    if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole)
        return QString();
    return QAbstractTableModel::headerData(Section, Orientation, Role);
}

void PostingsModel::EndRefill()
{
    marks_.GridRefilled();
    endResetModel();
}

void PostingsModel::SetMarkingRules(const PostingCellRules& Rules)
{
    if (!marks_.SetRules(Rules))
        return;
    dateTip_ = "Datoen kan ikke læses som " + ShownReadingLayout(Rules.DateFormat, Rules.DateSep);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole, Qt::ToolTipRole});
}
