// WriteBehind: one writer thread; the converting thread hands blocks over by swapping strings,
// so no byte is copied on the way.
#include "WriteBehind.h"

#include <utility>

namespace quillet::cli {

WriteBehind::WriteBehind(Output& output) : m_output(output), m_writer([this] { WriteTaken(); }) {}

WriteBehind::~WriteBehind() { Finish(); }

bool WriteBehind::Write(std::string& bytes) {
  std::unique_lock lock(m_mutex);
  // A failed writer thread exits even with a block still waiting, so without m_failed here this
  // wait would never end.
  m_changed.wait(lock, [this] { return !m_hasWaiting || m_failed; });
  if (m_failed) {
    return false;
  }
  std::swap(m_waiting, bytes);
  m_hasWaiting = true;
  m_changed.notify_all();
  return true;
}

bool WriteBehind::Finish() {
  {
    const std::lock_guard lock(m_mutex);
    m_ending = true;
    m_changed.notify_all();
  }
  // The destructor calls this again after an explicit Finish, when the thread is already joined.
  if (m_writer.joinable()) {
    m_writer.join();
  }
  return !m_failed;
}

void WriteBehind::WriteTaken() {
  std::string writing;
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_hasWaiting || m_ending; });
    // Tested instead of m_ending, so a block handed over just before the end is still written.
    if (!m_hasWaiting) {
      return;
    }
    std::swap(writing, m_waiting);
    m_hasWaiting = false;
    m_changed.notify_all();
    // Unlocked during the slow write, so that Write can hand over the next block meanwhile.
    lock.unlock();
    const bool written = m_output.Write(writing);
    // Emptied here because the next swap leaves this string in m_waiting, from where Write gives
    // it to its caller.
    writing.clear();
    lock.lock();
    if (!written) {
      m_failed = true;
      m_changed.notify_all();
      return;
    }
  }
}

}  // namespace quillet::cli
