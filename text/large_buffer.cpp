// Large buffers on 2 MiB boundaries, offered to the platform's advisor.
#include "text/large_buffer.h"

#include <cstdint>
#ifdef _WIN32
#include <malloc.h>
#endif

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
LargeBufferAdvisor currentAdvisor = nullptr;

bool IsLarge(std::size_t bytes)
{
    return bytes >= kHugePage / 8;
}

std::size_t RoundedUp(std::size_t bytes)
{
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void SetLargeBufferAdvisor(LargeBufferAdvisor advisor)
{
    currentAdvisor = advisor;
}

void* AllocateLargeBuffer(std::size_t bytes)
{
    if (!IsLarge(bytes))
        return ::operator new(bytes);
    if (bytes > SIZE_MAX - kHugePage)
        throw std::bad_alloc();
#ifdef _WIN32
    // The Windows C runtime has no aligned_alloc: its aligned blocks need their own free.
    void* start = _aligned_malloc(RoundedUp(bytes), kHugePage);
#else
    void* start = std::aligned_alloc(kHugePage, RoundedUp(bytes));
#endif
    if (start == nullptr)
        throw std::bad_alloc();
    // Only the huge pages the buffer fills whole: a last one part used would cost its
    // full 2 MiB once touched, and so would a buffer reserved larger than it is filled
    // (a range's SIE lines). The tail takes small pages.
    if (currentAdvisor != nullptr && bytes >= kHugePage)
        currentAdvisor(start, bytes / kHugePage * kHugePage);
    return start;
}

void FreeLargeBuffer(void* start, std::size_t bytes) noexcept
{
    if (IsLarge(bytes))
#ifdef _WIN32
        _aligned_free(start);
#else
        std::free(start);
#endif
    else
        ::operator delete(start);
}
