// Running out of memory on demand: while an `allocationcap` lives, every
// single allocation larger than its size fails with std::bad_alloc, as a
// large request fails when memory is short. A test program that uses it links
// allocationcap.cpp, which replaces the global operator new.
#pragma once

#include <cstddef>

namespace testsupport {

class allocationcap {
public:
    explicit allocationcap(size_t bytes);
    ~allocationcap();
    allocationcap(const allocationcap&) = delete;
    allocationcap& operator=(const allocationcap&) = delete;
};

} // namespace testsupport
