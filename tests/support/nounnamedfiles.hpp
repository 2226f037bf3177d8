// A process that runs as if its file systems had no unnamed temporary files:
// a seccomp filter answers every open with O_TMPFILE by EOPNOTSUPP, as such
// a file system does. For a forked child only: it cannot be undone.
#pragma once

#include <cstddef>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace testsupport {

/// Installs the filter; false where it cannot be (another architecture, no seccomp).
inline bool refuseunnamedfiles() {
#if defined(__x86_64__)
    constexpr unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned arch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    // The kernel's own bit, without the O_DIRECTORY that O_TMPFILE carries.
    constexpr unsigned tmpfilebit = 020000000;
    constexpr unsigned argoffset = offsetof(seccomp_data, args);
    constexpr unsigned argsize = sizeof(seccomp_data::args[0]);
    struct sock_filter prog[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        // openat(dirfd, path, flags): flags are the third argument.
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argoffset + 2 * argsize),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfilebit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog fprog = {static_cast<unsigned short>(sizeof prog / sizeof prog[0]), prog};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    return ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &fprog, 0, 0) == 0;
}

} // namespace testsupport
