#pragma once
// While it lives, file permissions bind this process even when it runs as
// root, whose rights they do not bind: its user and group, real and
// effective, are then "nobody", as for a user who is no root. For the tests
// of a file that cannot be read.

namespace torvek::test {

class WithoutRootRights {
 public:
  WithoutRootRights();
  ~WithoutRootRights();
  WithoutRootRights(const WithoutRootRights&) = delete;
  WithoutRootRights& operator=(const WithoutRootRights&) = delete;

  // Whether file permissions bind the process now: it is no root, or it
  // gave up root's rights.
  bool bound() const { return bound_; }

 private:
  bool dropped_ = false;
  bool bound_ = false;
};

}  // namespace torvek::test
