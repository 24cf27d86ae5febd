/*
 * Installs a seccomp filter on x86-64 that allows every call except setrlimit, and prlimit64 with
 * a non-null new limit, which fail with EPERM; elsewhere both functions report false.
 */
#include "support/RefusedLimits.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>

namespace torvek::test {

bool limitChangesCanBeRefused() {
#if defined(__x86_64__)
  return true;
#else
  return false;
#endif
}

bool refuseLimitChanges() {
#if defined(__x86_64__)
  constexpr unsigned kArgs2 = offsetof(seccomp_data, args) + 2 * sizeof(__u64);
  // Jumps count from the next instruction: setrlimit at 4 skips 6 to the EPERM at 11, calls other
  // than prlimit64 skip 4 to allow at 10, and prlimit64 reaches allow only when both halves of its
  // new-limit pointer are zero.
  sock_filter filter[] = {
      /* 0 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      /* 1 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      /* 2 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      /* 3 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      /* 4 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_setrlimit, 6, 0),
      /* 5 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_prlimit64, 0, 4),
      // prlimit64 with a new limit (its third argument, both halves).
      /* 6 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArgs2),
      /* 7 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 3),
      /* 8 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArgs2 + 4),
      /* 9 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 1),
      /* 10 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      /* 11 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
  };
  const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  // No-new-privileges must be set first, or the kernel refuses the filter to a process without
  // CAP_SYS_ADMIN.
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
#else
  return false;
#endif
}

}  // namespace torvek::test
