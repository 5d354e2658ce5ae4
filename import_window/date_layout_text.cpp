// Converting date layouts between the converter's letters and the ones the window shows.
#include "import_window/date_layout_text.h"

#include "platform/ui/text.h"

namespace {

constexpr QChar kShownYear(0xE5);
// How an empty DateFormat reads: month first.
constexpr const char* kMonthFirst = "mm-dd-yyyy";

bool IsLayoutLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

QString ShownLayout(const std::string& Layout)
{
    return ui::ToQString(Layout).replace('y', kShownYear);
}

std::string ConverterLayout(const QString& Shown)
{
    return ui::FromQString(QString(Shown).replace(kShownYear, 'y'));
}

QString ShownReadingLayout(const std::string& DateFormat, const std::string& DateSep)
{
    std::string layout = DateFormat.empty() ? kMonthFirst : DateFormat;
    if (!DateSep.empty())
        for (char& c : layout)
            if (!IsLayoutLetter(c))
                c = DateSep.front();
    return ShownLayout(layout);
}
