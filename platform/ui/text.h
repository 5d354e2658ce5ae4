// The conversions between engine text and QString.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// The one crossing between engine text (Windows-1252 bytes) and the windows' text.
namespace ui {

QString ToQString(std::string_view EngineText);
// Characters Windows-1252 lacks become "?".
std::string FromQString(const QString& Text);
// nullopt when Text holds a character Windows-1252 lacks.
std::optional<std::string> FromQStringExactly(const QString& Text);

}  // namespace ui
