// Role choices per column and the pool of combo boxes that show them.
#include "import_window/role_choosers.h"

#include <QComboBox>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The dynamic property that ties a combo box to its column. Place sets it, Release removes it, and
// ColumnOf reads it back, so one box can serve different columns as the grid scrolls.
constexpr const char* kTag = "Tag";

// A chooser the mouse wheel passes over unless it has the focus, so scrolling the
// grid never changes a role by accident.
class RoleCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // An ignored wheel event is passed on by Qt to the parent widget.
    void wheelEvent(QWheelEvent* Event) override
    {
        if (hasFocus())
            QComboBox::wheelEvent(Event);
        else
            Event->ignore();
    }
};

}  // namespace

// Must run before the first Place, since TakeBox reads the window and the model. Model's items are
// copied as each box is made, so later changes to Model do not reach existing boxes.
void RoleChoosers::SetUp(QWidget* Window, const QComboBox* Model, std::function<void(QComboBox*)> OnChange)
{
    window_ = Window;
    model_ = Model;
    onChange_ = std::move(OnChange);
}

// With 3 columns, asking for 5 adds columns 3 and 4 without a selection; asking for 2 changes
// nothing.
void RoleChoosers::EnsureCount(std::int32_t Columns)
{
    if (Columns > Count())
        choices_.resize(static_cast<std::size_t>(Columns), NoSelection);
}

int RoleChoosers::Selected(std::int32_t Col) const
{
    return Col >= 0 && Col < Count() ? choices_[static_cast<std::size_t>(Col)] : NoSelection;
}

// The choice is stored even when the column has no box; Place shows it once the column comes into
// view.
void RoleChoosers::Select(std::int32_t Col, int Item)
{
    if (Col < 0 || Col >= Count())
        return;
    choices_[static_cast<std::size_t>(Col)] = Item;
    if (QComboBox* box = Box(Col))
        box->setCurrentIndex(Item);
}

void RoleChoosers::ClearAll()
{
    std::fill(choices_.begin(), choices_.end(), NoSelection);
    for (const auto& [col, box] : shown_)
        box->setCurrentIndex(NoSelection);
}

// With choices 4, -1, 4, 4, Unselect(4, 2) leaves -1, -1, 4, -1.
void RoleChoosers::Unselect(int Item, std::int32_t Except)
{
    for (std::int32_t col = 0; col < Count(); ++col)
        if (col != Except && Selected(col) == Item)
            Select(col, NoSelection);
}

void RoleChoosers::Place(std::int32_t Col, const QRect& Rect, bool Enabled)
{
    if (Rect.isEmpty()) {
        Release(Col);
        return;
    }
    QComboBox* box = Box(Col);
    if (box == nullptr) {
        // A reused box still shows its former column's item, so tag, name and selection are all
        // set anew.
        box = TakeBox();
        shown_[Col] = box;
        box->setProperty(kTag, Col);
        box->setObjectName(QString("RoleCombo%1").arg(Col));
        box->setCurrentIndex(Selected(Col));
    }
    box->setGeometry(Rect);
    box->setEnabled(Enabled);
    box->show();
    box->raise();
}

void RoleChoosers::KeepOnly(const std::vector<std::int32_t>& Columns)
{
    // Release erases from shown_, which would invalidate the loop's iterator, so the columns are
    // collected first.
    std::vector<std::int32_t> gone;
    for (const auto& [col, box] : shown_)
        if (std::find(Columns.begin(), Columns.end(), col) == Columns.end())
            gone.push_back(col);
    for (std::int32_t col : gone)
        Release(col);
}

std::int32_t RoleChoosers::ColumnOf(const QComboBox* Box) const
{
    const QVariant tag = Box->property(kTag);
    // An invalid QVariant converts to 0, which is a real column, so validity is tested first.
    return tag.isValid() ? tag.toInt() : -1;
}

QComboBox* RoleChoosers::Box(std::int32_t Col) const
{
    const auto found = shown_.find(Col);
    return found != shown_.end() ? found->second : nullptr;
}

QComboBox* RoleChoosers::TakeBox()
{
    if (!spare_.empty()) {
        QComboBox* box = spare_.back();
        spare_.pop_back();
        return box;
    }
    auto* box = new RoleCombo(window_);
    // A combo box's default policy also takes focus from the wheel, which would defeat the
    // hasFocus() test in wheelEvent.
    box->setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < model_->count(); ++i)
        box->addItem(model_->itemText(i));
    // activated comes only from the user, not from setCurrentIndex, so Select and ClearAll never
    // trigger onChange_. The choice is stored first, so the callback already sees it through
    // Selected. The column must be below Count().
    QObject::connect(box, &QComboBox::activated, box, [this, box](int index) {
        const std::int32_t col = ColumnOf(box);
        if (col < 0)
            return;
        choices_[static_cast<std::size_t>(col)] = index;
        onChange_(box);
    });
    return box;
}

void RoleChoosers::Release(std::int32_t Col)
{
    const auto found = shown_.find(Col);
    if (found == shown_.end())
        return;
    QComboBox* box = found->second;
    shown_.erase(found);
    // Hiding a focused box would hand the focus on to the next control, where arrow
    // keys would change what the user cannot see; the window itself takes it instead.
    if (box->hasFocus())
        window_->setFocus(Qt::OtherFocusReason);
    box->hide();
    // Setting an invalid QVariant removes the property, so ColumnOf gives -1 for a spare box.
    box->setProperty(kTag, QVariant());
    spare_.push_back(box);
}
