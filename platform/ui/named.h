// ui::Named, for building components by their design names.
#pragma once

#include <QFont>

#include <utility>

// Helpers for building a window's components by their design names.
namespace ui {

// A new widget carrying its design name, which tests and the enabling logic look it up by.
template <typename Widget, typename... Args>
Widget* Named(const char* Name, Args&&... Arguments)
{
    auto* widget = new Widget(std::forward<Args>(Arguments)...);
    widget->setObjectName(Name);
    return widget;
}

inline QFont WithFont(QFont Font, int PixelSize, bool Bold = false, bool Italic = false)
{
    Font.setPixelSize(PixelSize);
    Font.setBold(Bold);
    Font.setItalic(Italic);
    return Font;
}

}  // namespace ui
