// The progress line's drawing.
#include "cli/progress.h"

#include <algorithm>

// Redraws one terminal line in place: Show remembers the width it drew, and the next Show or Clear
// uses it to blank what is left over.
ProgressLine::ProgressLine(std::ostream& out, std::chrono::milliseconds interval) : out_(out), interval_(interval) {}

void ProgressLine::Show(std::int32_t index, std::int32_t high)
{
    const auto now = std::chrono::steady_clock::now();
    // A width of 0 means nothing is drawn, so the first draw and the first after Clear skip the
    // interval.
    if (drawnWidth_ > 0 && now - lastDraw_ < interval_)
        return;
    const std::string text = "voucher " + std::to_string(index) + " of " + std::to_string(high);
    // Padding covers the rest of a longer earlier line.
    const std::size_t width = std::max(text.size(), drawnWidth_);
    out_ << '\r' << text << std::string(width - text.size(), ' ') << std::flush;
    drawnWidth_ = width;
    lastDraw_ = now;
}

void ProgressLine::Clear()
{
    if (drawnWidth_ == 0)
        return;
    out_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
    drawnWidth_ = 0;
}
