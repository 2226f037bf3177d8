// A program ended by a signal (SIGTERM from the session, SIGINT from Ctrl-C,
// SIGHUP from a closed terminal) leaves nothing behind: the process groups of
// the programs it runs are killed and its private temporary folders removed,
// and it then ends by the signal as it would have. What is to be cleaned up
// is registered while it exists; the handler does only what a signal handler
// may (system calls on what was registered), from whichever thread it runs on.
//
// The handlers are process-wide by nature: each program installs them once,
// at the start of main. Without them (the test programs) registering costs
// nothing and nothing is done at a signal.
#pragma once

#include <string>
#include <sys/types.h>

namespace tarvok {

/// Installs the handlers of SIGTERM, SIGINT and SIGHUP, and ignores SIGXFSZ:
/// a file that grows past the size limit (ulimit -f) fails its write with an
/// error the write reports, instead of ending the program without a word.
void handleendsignals();

/// While it lives, the folder (and the files in it) is removed when a signal
/// ends the program. A path too long to keep, or more folders than there is
/// room for, are not registered: the next start removes what is left.
class removedatend {
public:
    explicit removedatend(const std::string& folder);
    ~removedatend();
    removedatend(const removedatend&) = delete;
    removedatend& operator=(const removedatend&) = delete;

private:
    int slot_ = -1;
};

/// While it lives, the process group is killed when a signal ends the program.
class killedatend {
public:
    explicit killedatend(pid_t group);
    ~killedatend();
    killedatend(const killedatend&) = delete;
    killedatend& operator=(const killedatend&) = delete;

private:
    int slot_ = -1;
};

} // namespace tarvok
