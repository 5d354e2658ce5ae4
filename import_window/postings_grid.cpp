// The preview grid's look, its caption geometry and its mouse and scroll events.
#include "import_window/postings_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kColumnWidth = 96;
constexpr int kRowHeight = 16;
// High enough for a role chooser to sit in the caption row.
constexpr int kCaptionHeight = 24;

}  // namespace

PostingsGrid::PostingsGrid(QWidget* Parent) : QTableView(Parent)
{
    setModel(&model_);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);  // a tab stop: the arrow keys then move through the cells
    setTabKeyNavigation(false);       // and Tab moves on to the next control
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setFixedHeight(kCaptionHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Notify(OnTopLeftChanged); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Notify(OnTopLeftChanged); });
}

std::vector<std::int32_t> PostingsGrid::ColumnsInView() const
{
    std::vector<std::int32_t> columns;
    const QHeaderView* header = horizontalHeader();
    const int width = header->viewport()->width();
    for (int visual = header->visualIndexAt(0); visual >= 0 && visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->sectionViewportPosition(logical) >= width)
            break;
        if (!header->isSectionHidden(logical) && header->sectionSize(logical) > 0)
            columns.push_back(logical);
    }
    return columns;
}

QRect PostingsGrid::CaptionCellRect(std::int32_t Col, const QWidget* Target) const
{
    const QHeaderView* header = horizontalHeader();
    if (Col < 0 || Col >= header->count())
        return {};
    const QRect cell(header->sectionViewportPosition(Col), 0, header->sectionSize(Col), header->height());
    const QRect visible = cell.intersected(header->viewport()->rect());
    if (visible.isEmpty())
        return {};
    return QRect(header->viewport()->mapTo(Target, visible.topLeft()), visible.size());
}

void PostingsGrid::WidenColumnsTo(int Width)
{
    horizontalHeader()->setDefaultSectionSize(std::max(kColumnWidth, Width));
}

void PostingsGrid::RestoreColumnOrder()
{
    QHeaderView* header = horizontalHeader();
    if (!header->sectionsMoved())
        return;
    for (int logical = 0; logical < header->count(); ++logical)
        header->moveSection(header->visualIndex(logical), logical);
}

bool PostingsGrid::viewportEvent(QEvent* Event)
{
    if (Event->type() == QEvent::MouseButtonRelease)
        Notify(OnMouseUp);
    return QTableView::viewportEvent(Event);
}

bool PostingsGrid::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == horizontalHeader()->viewport() && Event->type() == QEvent::MouseButtonRelease) {
        // The header finishes its resize or move with this event; the choosers follow after.
        QMetaObject::invokeMethod(
            this, [this] { Notify(OnMouseUp); }, Qt::QueuedConnection);
    }
    return QTableView::eventFilter(Watched, Event);
}

void PostingsGrid::Notify(const std::function<void()>& handler) const
{
    if (handler)
        handler();
}
