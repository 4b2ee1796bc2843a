#pragma once
// Runs a clean-up step when a command leaves its scope by any road: finished,
// cancelled, or ended by a failure on its way to the general error report.
#include <utility>

template <typename Step>
class ScopeExit {
 public:
  explicit ScopeExit(Step step) : step_(std::move(step)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { step_(); }

 private:
  Step step_;
};
