// The trimmed length of a postings file's text, read line by line: a large file is
// decided within its first few lines instead of being copied whole.
#include "import_window/postings_text.h"

#include "text/ascii.h"

bool TrimmedTextHasAtLeast(const TStringList& Lines, std::size_t Count)
{
    if (Count == 0)
        return true;
    bool started = false;
    std::size_t length = 0;   // from the first kept character to the end of what was read
    std::size_t trimmed = 0;  // from the first kept character to the last one seen
    for (std::int32_t i = 0; i < Lines.Count(); ++i) {
        for (char c : Lines[i]) {
            if (!started && IsBlankOrControl(c))
                continue;
            started = true;
            ++length;
            if (!IsBlankOrControl(c))
                trimmed = length;
            if (trimmed >= Count)
                return true;
        }
        if (started)
            length += 2;  // the CR LF after the line
    }
    return false;
}
