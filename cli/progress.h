// tallox-convert's progress line on the terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

// A one-line "voucher n of m" display that redraws itself in place with CR, at most
// once per interval, so a fast export does not spend its time on the terminal.
class ProgressLine {
public:
    explicit ProgressLine(std::ostream& out, std::chrono::milliseconds interval = std::chrono::milliseconds(250));
    void Show(std::int32_t index, std::int32_t high);
    // Blanks out the last drawn line, so later messages start at a clean line.
    void Clear();

private:
    std::ostream& out_;
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point lastDraw_;
    std::size_t drawnWidth_ = 0;
};
