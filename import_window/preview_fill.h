// Decides whether the preview grid must be filled again: the grid depends only on the
// loaded lines, the separator and the quote character.
#pragma once

#include "engine/talloxrec.h"

#include <cstdint>

class PreviewFill {
public:
    // The lines were replaced (a file was loaded or freed).
    void LinesReplaced() { ++generation_; }
    // True unless the last fill used the same lines, separator and quote character.
    bool Needed(const TALLOXRec& Converter) const;
    // FillGrid on the converter's own grid, when Needed; true when it filled.
    bool Fill(TALLOXRec& Converter, TStringGrid& Grid);

private:
    struct Inputs {
        std::uint64_t generation = 0;
        char separator = 0;
        char quote = 0;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    Inputs Current(const TALLOXRec& Converter) const { return {generation_, Converter.Separator, Converter.QuoteChar}; }

    std::uint64_t generation_ = 1;
    Inputs filled_;  // generation 0: nothing filled yet
};
