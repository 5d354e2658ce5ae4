// Engine text to QString and back, through Windows-1252.
#include "platform/ui/text.h"

#include "text/codepage.h"

namespace ui {

// Converts between engine text and QString with UTF-8 as the step between, because the codepage
// functions work on UTF-8.
QString ToQString(std::string_view EngineText)
{
    const std::string utf8 = Windows1252ToUtf8(EngineText);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

namespace {

// Borrows the bytes without copying. The callers pass a temporary, which lives until the end of
// their full expression and so outlasts the conversion; a view kept in a variable would dangle.
std::string_view View(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

std::string FromQString(const QString& Text)
{
    return Utf8ToWindows1252(View(Text.toUtf8()));
}

std::optional<std::string> FromQStringExactly(const QString& Text)
{
    return Utf8ToWindows1252Exactly(View(Text.toUtf8()));
}

}  // namespace ui
