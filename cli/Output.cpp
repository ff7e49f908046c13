// Output: the temporary file is created exclusively beside the target (the same folder, so the
// rename stays on one file system), flushed to the device, then renamed over the target. An
// interruption before the rename removes it.
#include "Output.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define QUILLET_GETPID _getpid
#else
#include <unistd.h>
#define QUILLET_GETPID getpid
#endif

#include "Platform.h"

namespace quillet::cli {

Output::~Output() { Abandon(); }

bool Output::Failed(const char* what) { return Failed(what, std::strerror(errno)); }

bool Output::Failed(const char* what, const std::string& reason) {
  m_problem = m_path.empty() ? std::string(what) + " standard output"
                             : std::string(what) + " '" + m_path + "'";
  m_problem += ": " + reason;
  return false;
}

bool Output::Open(const std::string& path) {
  if (path.empty() || path == "-") {
    m_file = stdout;
    return true;
  }
  m_path = path;
  for (int attempt = 0; attempt < 100; ++attempt) {
    m_temporary = path + ".quillet-" + std::to_string(QUILLET_GETPID()) + "-" +
                  std::to_string(attempt) + ".tmp";
    // Before the file exists, so that no moment is left in which an interruption keeps it.
    RemoveWhenInterrupted(m_temporary);
    m_file = CreateNewFile(m_temporary);
    if (m_file != nullptr) {
      return true;
    }
    if (errno != EEXIST) {
      break;
    }
  }
  KeepWhenInterrupted();
  m_temporary.clear();
  return Failed("cannot create");
}

bool Output::Write(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
    return Failed(m_path.empty() ? "cannot write to" : "cannot write");
  }
  return true;
}

bool Output::Commit() {
  const char* const what = m_path.empty() ? "cannot write to" : "cannot write";
  if (std::fflush(m_file) != 0 || !SyncToDevice(m_file)) {
    return Failed(what);
  }
  if (m_path.empty()) {
    return true;
  }
  std::FILE* const file = m_file;
  m_file = nullptr;
  if (std::fclose(file) != 0) {
    return Failed(what);
  }
  std::error_code error;
  RenameOver(m_temporary, m_path, error);
  if (error) {
    return Failed("cannot replace", error.message());
  }
  KeepWhenInterrupted();
  m_temporary.clear();
  return true;
}

void Output::Abandon() {
  if (m_file != nullptr && m_file != stdout) {
    std::fclose(m_file);
  }
  m_file = nullptr;
  if (!m_temporary.empty()) {
    RemoveFile(m_temporary);
    KeepWhenInterrupted();
    m_temporary.clear();
  }
}

}  // namespace quillet::cli
