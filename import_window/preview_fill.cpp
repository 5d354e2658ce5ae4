// When the preview grid is filled again, and counting the lines' generations.
#include "import_window/preview_fill.h"

bool PreviewFill::Needed(const TALLOXRec& Converter) const
{
    return !(Current(Converter) == filled_);
}

bool PreviewFill::Fill(TALLOXRec& Converter, TStringGrid& Grid)
{
    if (!Needed(Converter))
        return false;
    const auto count = [&] { return Converter.PostingLines ? Converter.PostingLines->Count() : 0; };
    const std::int32_t before = count();
    Converter.FillGrid(Grid);
    // FillGrid drops lines without content for good: the lines are another generation
    // now, though filling them again with the same options gives this same grid.
    if (count() != before)
        LinesReplaced();
    filled_ = Current(Converter);
    return true;
}
