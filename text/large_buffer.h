// Large buffers the system can back with huge pages.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// Large buffers (a postings file, its grid) are allocated on 2 MiB boundaries, and the
// huge pages they fill whole are offered to an advisor that the platform installs, so the
// system can back them with huge pages: on virtual machines first-touch page faults
// otherwise dominate the cost of reading a big file.
using LargeBufferAdvisor = void (*)(void* start, std::size_t bytes);
void SetLargeBufferAdvisor(LargeBufferAdvisor advisor);
void* AllocateLargeBuffer(std::size_t bytes);
void FreeLargeBuffer(void* start, std::size_t bytes) noexcept;

template <typename T>
struct LargeBufferAllocator {
    using value_type = T;
    LargeBufferAllocator() = default;
    template <typename U>
    LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateLargeBuffer(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeLargeBuffer(p, n * sizeof(T)); }
    friend bool operator==(const LargeBufferAllocator&, const LargeBufferAllocator&) { return true; }
};

using LargeString = std::basic_string<char, std::char_traits<char>, LargeBufferAllocator<char>>;
template <typename T>
using LargeVector = std::vector<T, LargeBufferAllocator<T>>;
