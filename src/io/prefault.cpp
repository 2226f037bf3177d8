#include "io/prefault.hpp"

#include <cstdint>
#include <new>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tarvok {

struct prefault::job {
    void* from;
    size_t bytes;
    pthread_t thread;
};

namespace {

void* populate(void* arg) {
#if defined(MADV_POPULATE_WRITE)
    const auto* j = static_cast<const prefault::job*>(arg);
    // A kernel that does not know the advice refuses it: the pages are then
    // faulted in by their first writer, as without it.
    (void)::madvise(j->from, j->bytes, MADV_POPULATE_WRITE);
#else
    (void)arg;
#endif
    return nullptr;
}

} // namespace

prefault::prefault(const void* p, size_t n) {
#if defined(MADV_POPULATE_WRITE)
    if (n < prefaultmin) return;
    const long pagesize = ::sysconf(_SC_PAGESIZE);
    const auto page = static_cast<uintptr_t>(pagesize > 0 ? pagesize : 4096);
    const auto start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t from = (start + page - 1) & ~(page - 1);
    const uintptr_t to = (start + n) & ~(page - 1);
    if (to <= from) return;
    job* j = new (std::nothrow) job{reinterpret_cast<void*>(from), to - from, {}};
    if (!j) return;
    // A small stack: the thread only makes one call.
    pthread_attr_t attr;
    bool started = false;
    if (pthread_attr_init(&attr) == 0) {
        (void)pthread_attr_setstacksize(&attr, size_t{64} << 10);
        started = pthread_create(&j->thread, &attr, populate, j) == 0;
        pthread_attr_destroy(&attr);
    }
    if (!started) {
        delete j;
        return;
    }
    job_ = j;
#else
    (void)p;
    (void)n;
#endif
}

prefault::~prefault() {
    if (!job_) return;
    pthread_join(job_->thread, nullptr);
    delete job_;
}

} // namespace tarvok
