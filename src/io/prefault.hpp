// Fresh memory costs a page fault for every page the first time it is
// written. A large block about to be filled can have its pages made present
// by a second thread meanwhile, on another core; the contents do not change.
#pragma once

#include <cstddef>

namespace tarvok {

/// Makes the pages of [p, p + n) present on a thread of its own, from the
/// first whole page to the last; waits for it when it goes out of scope. A
/// block under `prefaultmin`, or a system that cannot, does nothing.
class prefault {
public:
    prefault(const void* p, size_t n);
    ~prefault();
    prefault(const prefault&) = delete;
    prefault& operator=(const prefault&) = delete;

    /// The block and the thread that makes its pages present.
    struct job;

private:
    job* job_ = nullptr;
};

/// Below this many bytes a thread costs more than the faults it saves.
inline constexpr size_t prefaultmin = size_t{4} << 20;

} // namespace tarvok
