// Runs a test program out of memory on request: linking this replaces the global operator new,
// and while a LargeAllocationsFail lives every request of at least the given size throws
// std::bad_alloc, as string storage does when memory is exhausted.
#pragma once

#include <cstddef>

class LargeAllocationsFail {
public:
    explicit LargeAllocationsFail(std::size_t smallestFailing) noexcept;
    ~LargeAllocationsFail();
    LargeAllocationsFail(const LargeAllocationsFail&) = delete;
    LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;

    // How many requests failed while this object lived.
    int FailedRequests() const noexcept;
};
