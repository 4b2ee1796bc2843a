#pragma once
// Holds the running flag for the whole of a long command, however it ends: the
// busy rule keeps every other command out while it is set.
namespace tamberlin::ui {

class RunningFlag {
 public:
  explicit RunningFlag(bool& running) : running_(running) { running_ = true; }
  ~RunningFlag() { running_ = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;

 private:
  bool& running_;
};

}  // namespace tamberlin::ui
