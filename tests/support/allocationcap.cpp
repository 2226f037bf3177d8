#include "support/allocationcap.hpp"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> largestallowed{SIZE_MAX};

void* allocate(size_t n) {
    if (n > largestallowed.load(std::memory_order_relaxed)) throw std::bad_alloc();
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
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
