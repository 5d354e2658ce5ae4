// LineBlock's growing and joining.
#include "text/line_block.h"

#include <algorithm>

void LineBlock::Append(const LineBlock& other)
{
    MakeRoom(other.size_);
    if (other.size_ > 0)
        std::memcpy(data_.get() + size_, other.data_.get(), other.size_);
    for (const std::size_t end : other.ends_)
        ends_.push_back(size_ + end);
    size_ += other.size_;
}

// Doubling keeps the copies of a growing block to a few; the new room is left unwritten.
void LineBlock::Grow(std::size_t atLeast)
{
    const std::size_t capacity = std::max(atLeast, 2 * capacity_);
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_ > 0)
        std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}
