// The Windows API for the Windows side of os::System, and the conversions between engine
// text and the wide API's UTF-16.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// windows.h makes DeleteFile a macro, which would rename os::System::DeleteFile here only.
#undef DeleteFile

#include "text/codepage.h"

#include <optional>
#include <string>
#include <string_view>

namespace os {

// Engine text (Windows-1252) as the wide API takes it.
inline std::wstring WideText(std::string_view text)
{
    const std::u16string units = Windows1252ToUtf16(text);
    return {units.begin(), units.end()};
}

// A name the system gave, as engine text; nothing when the code page cannot hold it,
// since the converted name would no longer name the same thing.
inline std::optional<std::string> EngineText(std::wstring_view wide)
{
    return Utf16ToWindows1252Exactly(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace os
