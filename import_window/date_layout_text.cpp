// Converting date layouts between the converter's letters and the ones the window shows.
#include "import_window/date_layout_text.h"

#include "engine/date.h"
#include "engine/shown_date_layout.h"
#include "platform/ui/text.h"

namespace {

bool IsLayoutLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

QString ShownLayout(const std::string& Layout)
{
    return ui::ToQString(ShownDateLayout(Layout));
}

std::string ConverterLayout(const QString& Shown)
{
    return ConverterDateLayout(ui::FromQString(Shown));
}

QString ShownReadingLayout(const std::string& DateFormat, const std::string& DateSep)
{
    std::string layout = DateFormat.empty() ? std::string(kMonthFirstLayout) : DateFormat;
    if (!DateSep.empty())
        for (char& c : layout)
            if (!IsLayoutLetter(c))
                c = DateSep.front();
    return ShownLayout(layout);
}
