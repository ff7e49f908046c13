// A replacement operator new that fails large requests while a LargeAllocationsFail object lives.
#include "AllocationFailure.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// Replaces the program's operator new and delete by malloc and free, and lets requests of at least
// g_smallestFailing bytes throw std::bad_alloc. LargeAllocationsFail lowers that threshold when
// made and puts it back to the largest size_t when destroyed; the threshold and the count are
// shared by all threads.
std::atomic<std::size_t> g_smallestFailing{std::numeric_limits<std::size_t>::max()};
std::atomic<int> g_failedRequests{0};

void* Allocate(std::size_t size)
{
    if (size >= g_smallestFailing.load()) {
        ++g_failedRequests;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would pass for exhausted memory here, so 0 bytes are asked
    // for as 1.
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

} // namespace

LargeAllocationsFail::LargeAllocationsFail(std::size_t smallestFailing) noexcept
{
    // Cleared before the threshold drops, so that no failure counted under the new threshold is
    // wiped.
    g_failedRequests = 0;
    g_smallestFailing = smallestFailing;
}

LargeAllocationsFail::~LargeAllocationsFail()
{
    g_smallestFailing = std::numeric_limits<std::size_t>::max();
}

int LargeAllocationsFail::FailedRequests() const noexcept
{
    return g_failedRequests.load();
}

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}
