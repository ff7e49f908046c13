// WriteBehind: quillet-cli's writes done on a thread of their own, so that the next block is
// converted while the last one goes out. Used by main.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "Output.h"

namespace quillet::cli {

// Takes each block of output in turn and writes it to the Output on its thread; at most one
// block waits while another is written. After a failed write it takes nothing more, and the
// Output's Problem() tells why.
class WriteBehind {
 public:
  explicit WriteBehind(Output& output);
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;
  ~WriteBehind();  // lets what was taken be written, then ends the thread

  // Takes `bytes` to be written, and gives back empty storage to fill next. Waits while a
  // block is still waiting. False when a write has failed.
  bool Write(std::string& bytes);
  // Waits until everything taken is written; false when a write failed.
  bool Finish();

 private:
  void WriteTaken();

  Output& m_output;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::string m_waiting;      // taken, not yet being written
  bool m_hasWaiting = false;  // m_waiting holds a block
  bool m_ending = false;      // nothing more will be taken
  bool m_failed = false;
  std::thread m_writer;  // last, so that it starts once the rest is ready
};

}  // namespace quillet::cli
