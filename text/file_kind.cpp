// Telling text from the files that hold no text, by their marks and their NUL bytes.
#include "text/file_kind.h"

#include "text/ascii.h"
#include "text/files.h"

#include <array>
#include <utility>

namespace {

// The first bytes each kind of container starts with.
const std::array<std::pair<std::string_view, FileKind>, 3> kMarks = {{
    {std::string_view("PK\x03\x04", 4), FileKind::ZipArchive},
    {"%PDF", FileKind::Pdf},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", FileKind::OldOffice},
}};

bool IsUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
}

bool HoldsOnlyBlanks(std::string_view bytes, std::optional<TextEncoding> given)
{
    const DecodedText text = DecodeToWindows1252(LargeString(bytes), given);
    return TrimBlanksAndControls(std::string_view(text.Text.data(), text.Text.size())).empty();
}

}  // namespace

FileKind RecogniseFileKind(std::string_view firstBytes, bool wholeFile, std::optional<TextEncoding> given)
{
    const std::string_view start = firstBytes.substr(0, kRecognitionPrefix);
    for (const auto& [mark, kind] : kMarks)
        if (start.starts_with(mark))
            return kind;
    const TextEncoding encoding = given ? *given : RecogniseEncoding(start);
    if (!IsUtf16(encoding) && start.find('\0') != std::string_view::npos)
        return FileKind::Binary;
    if (wholeFile && HoldsOnlyBlanks(start, encoding))
        return FileKind::Empty;
    return FileKind::Text;
}

FileKind FileKindOf(const std::string& fileName, std::optional<TextEncoding> given)
{
    // One byte more than is looked at tells whether those are all there is.
    const std::string start = ReadFileStart(fileName, kRecognitionPrefix + 1);
    return RecogniseFileKind(start, start.size() <= kRecognitionPrefix, given);
}
