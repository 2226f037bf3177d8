#include "support/allocationcap.hpp"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> largestallowed{SIZE_MAX};

/// Memory from malloc, or none when the cap forbids it or malloc fails.
void* take(size_t n) noexcept {
    if (n > largestallowed.load(std::memory_order_relaxed)) return nullptr;
    return std::malloc(n == 0 ? 1 : n);
}

void* allocate(size_t n) {
    if (void* p = take(n)) return p;
    throw std::bad_alloc();
}

} // namespace

namespace testsupport {

allocationcap::allocationcap(size_t bytes) {
    largestallowed = bytes;
}

allocationcap::~allocationcap() {
    largestallowed = SIZE_MAX;
}

} // namespace testsupport

void* operator new(size_t n) {
    return allocate(n);
}
void* operator new[](size_t n) {
    return allocate(n);
}
// The forms that give no exception (temporary buffers of stable sorts use
// them) and every form of delete must come from here too: memory is taken
// with malloc and given back with free, whichever form a caller uses.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    return take(n);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    return take(n);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
