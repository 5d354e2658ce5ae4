// The preview grid: a table view over the engine's grid that the converter fills,
// with the caption row as an empty header that the role choosers lie over.
#pragma once

#include "engine/string_grid.h"
#include "import_window/postings_model.h"

#include <QTableView>

#include <functional>
#include <vector>

class PostingsGrid : public QTableView {
public:
    explicit PostingsGrid(QWidget* Parent = nullptr);

    // The cells the converter fills and exports from.
    TStringGrid& Cells() { return cells_; }
    const TStringGrid& Cells() const { return cells_; }
    std::int32_t ColCount() const { return cells_.ColCount(); }
    std::int32_t RowCount() const { return cells_.RowCount(); }
    // Around every change of Cells(), so the view reads the new content.
    void BeginRefill() { model_.BeginRefill(); }
    void EndRefill() { model_.EndRefill(); }
    // Marks the date and amount cells the export will fail on, under Rules.
    void MarkCells(const PostingCellRules& Rules) { model_.SetMarkingRules(Rules); }

    // Grid columns whose caption cell is at least partly in view, left to right.
    std::vector<std::int32_t> ColumnsInView() const;
    // The visible part of a column's caption cell in Target's coordinates; empty
    // when the column is out of view.
    QRect CaptionCellRect(std::int32_t Col, const QWidget* Target) const;
    // Columns start at least Width wide (and never narrower than the usual width).
    void WidenColumnsTo(int Width);
    // Columns dragged to other places go back to file order.
    void RestoreColumnOrder();

    // A mouse button was released on the cells or the captions (after a column was resized or dragged).
    std::function<void()> OnMouseUp;
    // The grid was scrolled.
    std::function<void()> OnTopLeftChanged;

protected:
    bool viewportEvent(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Notify(const std::function<void()>& handler) const;

    TStringGrid cells_;
    PostingsModel model_{cells_};
};
