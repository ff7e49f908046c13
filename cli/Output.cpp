// Output: the temporary file is created exclusively beside the target (the same folder, so the
// rename stays on one file system), flushed to the device, then renamed over the target.
#include "Output.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#define QUILLET_GETPID _getpid
#else
#include <unistd.h>
#define QUILLET_GETPID getpid
#endif

namespace quillet::cli {

namespace {

#ifndef O_BINARY
constexpr int O_BINARY = 0;
#endif

// The kernel's copy of the file reaches the device, so a full disk shows here at the latest.
bool SyncToDevice(std::FILE* file) {
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0 || errno == EINVAL;  // EINVAL: a pipe or a terminal
#endif
}

}  // namespace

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
    const int descriptor = open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY, 0666);
    if (descriptor >= 0) {
      m_file = fdopen(descriptor, "wb");
      if (m_file == nullptr) {
        const int error = errno;
        close(descriptor);
        std::remove(m_temporary.c_str());
        m_temporary.clear();
        errno = error;
        return Failed("cannot create");
      }
      return true;
    }
    if (errno != EEXIST) {
      m_temporary.clear();
      return Failed("cannot create");
    }
  }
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
  std::filesystem::rename(m_temporary, m_path, error);
  if (error) {
    return Failed("cannot replace", error.message());
  }
  m_temporary.clear();
  return true;
}

void Output::Abandon() {
  if (m_file != nullptr && m_file != stdout) {
    std::fclose(m_file);
  }
  m_file = nullptr;
  if (!m_temporary.empty()) {
    std::remove(m_temporary.c_str());
    m_temporary.clear();
  }
}

}  // namespace quillet::cli
