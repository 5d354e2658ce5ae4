// The preview's table model over the engine's grid.
#include "import_window/postings_model.h"

#include "platform/ui/text.h"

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
    if (Role != Qt::DisplayRole || !Index.isValid())
        return {};
    return ui::ToQString(grid_.CellView(Index.column(), Index.row() + 1));
}

QVariant PostingsModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    // The caption row stays empty: the role choosers lie over it.
    if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole)
        return QString();
    return QAbstractTableModel::headerData(Section, Orientation, Role);
}
