// Work run beside the caller: how the writers of large files compose two
// parts of a file at once.
#pragma once

#include <exception>
#include <system_error>
#include <thread>

namespace tarvok {

/// Work done in a thread of its own while the caller goes on, or in the
/// caller's thread at once when no thread can be started. `wait` ends it and
/// throws what it threw; going out of scope ends it too, for a caller that
/// throws first.
class aside {
public:
    template <class F> explicit aside(F work) {
        auto run = [this, work]() mutable {
            try {
                work();
            } catch (...) {
                thrown_ = std::current_exception();
            }
        };
        try {
            thread_ = std::jthread(run);
        } catch (const std::system_error&) {
            run();
        }
    }
    aside(const aside&) = delete;
    aside& operator=(const aside&) = delete;

    void wait() {
        if (thread_.joinable()) thread_.join();
        if (thrown_) std::rethrow_exception(thrown_);
    }

private:
    std::exception_ptr thrown_;
    std::jthread thread_; ///< last: ended before the rest goes
};

} // namespace tarvok
