// A decoder's limits: each is lowered to what is asked or kept where it was
// given lower, never raised, but for the soft file-size limit, which its
// answer needs and which is raised to that as far as the hard limit allows;
// one the system refuses is told by name. Each case runs in a child process
// of its own, whose limits it may change.

#include "decoderprocess/DecoderLimits.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "support/RefusedLimits.h"

using namespace torvek;

namespace {

// What work returns, as run in a child process.
std::string inChild(const std::function<std::string()>& work) {
  int out[2];
  if (::pipe(out) != 0) return "(no pipe)";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    const std::string said = work();
    (void)!::write(out[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return said;
}

std::string limitsOf(int resource) {
  rlimit now{};
  ::getrlimit(resource, &now);
  const auto text = [](rlim_t v) { return v == RLIM_INFINITY ? std::string("unlimited") : std::to_string(v); };
  return text(now.rlim_cur) + " " + text(now.rlim_max);
}

}  // namespace

TEST(DecoderLimits, ALimitIsLoweredToWhatIsAskedOrKeptWhereItWasGivenLower) {
  struct Case {
    const char* what;
    rlim_t givenSoft, givenHard;
    rlim_t soft, hard;
    std::string after;
  } cases[] = {
      {"unlimited before", RLIM_INFINITY, RLIM_INFINITY, 20, 21, "20 21"},
      {"given lower", 5, 5, 20, 21, "5 5"},
      {"given a lower hard limit", 8, 10, 20, 21, "8 10"},
      {"given the soft limit lower", 3, RLIM_INFINITY, 20, 21, "3 21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string said = inChild([&c] {
      const rlimit given{std::min(c.givenSoft, c.givenHard), c.givenHard};
      if (::setrlimit(RLIMIT_CPU, &given) != 0) return std::string("(not given)");
      const std::string problem = holdToLimits(std::initializer_list<DecoderLimit>{
          {RLIMIT_CPU, c.soft, c.hard, "processor time"}});
      return problem.empty() ? limitsOf(RLIMIT_CPU) : problem;
    });
    EXPECT_EQ(said, c.after);
  }
}

TEST(DecoderLimits, TheFileSizeLimitIsRaisedToTheLongestAnswerAsFarAsTheHardLimitAllows) {
  // (A shell's `ulimit -S -f` lowers the soft limit alone, `ulimit -f` both.)
  struct Case {
    const char* what;
    rlim_t givenSoft, givenHard;
    std::string after;
  } cases[] = {
      {"nothing given", RLIM_INFINITY, RLIM_INFINITY, "20000 20000"},
      {"a lower soft limit given", 4096, RLIM_INFINITY, "20000 20000"},
      {"a lower soft limit and a hard one between", 4096, 8192, "8192 8192"},
      {"both given lower", 4096, 4096, "4096 4096"},
      {"a higher soft limit given", 30000, RLIM_INFINITY, "20000 20000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string said = inChild([&c] {
      const rlimit given{c.givenSoft, c.givenHard};
      if (::setrlimit(RLIMIT_FSIZE, &given) != 0) return std::string("(not given)");
      const std::string problem = limitDecoderAndEndWithParent(RLIM_INFINITY, 20000);
      return problem.empty() ? limitsOf(RLIMIT_FSIZE) : problem;
    });
    EXPECT_EQ(said, c.after);
  }
}

TEST(DecoderLimits, ALimitTheSystemRefusesIsToldByName) {
  if (!test::limitChangesCanBeRefused()) GTEST_SKIP() << "no filter for this machine";
  const std::string said = inChild([] {
    if (!test::refuseLimitChanges()) return std::string("(no filter)");
    return holdToLimits(std::initializer_list<DecoderLimit>{{RLIMIT_CORE, 0, 0, "core file size"},
                                                            {RLIMIT_FSIZE, 4096, 4096, "file size"}});
  });
  EXPECT_EQ(said, "core file size: Operation not permitted");
}
