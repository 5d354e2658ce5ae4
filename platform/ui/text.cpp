#include "platform/ui/text.h"

#include "text/codepage.h"

namespace ui {

QString ToQString(std::string_view EngineText)
{
    const std::string utf8 = Windows1252ToUtf8(EngineText);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQString(const QString& Text)
{
    const QByteArray utf8 = Text.toUtf8();
    return Utf8ToWindows1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace ui
