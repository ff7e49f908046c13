// Output: where quillet-cli writes, standard output or a file that is replaced only once the
// whole conversion has been written. Used by main.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quillet::cli {

// A named file is written as a temporary file beside it, which Commit renames over it; until
// then, and if anything fails, the file is as it was. Problem() describes a failure.
class Output {
 public:
  Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output();  // abandons what was not committed

  // Standard output for an empty path or "-"; otherwise a new temporary file beside `path`.
  bool Open(const std::string& path);
  bool Write(std::string_view bytes);
  // Flushes everything to the device and, for a file, puts it in place.
  bool Commit();

  // What failed and why, for the message: "cannot write 'x': No space left on device".
  [[nodiscard]] const std::string& Problem() const noexcept { return m_problem; }

 private:
  bool Failed(const char* what);  // why: errno
  bool Failed(const char* what, const std::string& reason);
  void Abandon();

  std::FILE* m_file = nullptr;
  std::string m_path;  // empty: standard output
  std::string m_temporary;
  std::string m_problem;
};

}  // namespace quillet::cli
