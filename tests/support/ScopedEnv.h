#pragma once
// An environment variable of this process set for a while.

#include <string>

namespace vantrel::test {

// Sets an environment variable for the life of the owner, then puts the old
// value back (or removes it).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);  // value null: unset
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};

}  // namespace vantrel::test
