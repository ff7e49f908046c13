// Platform without Windows: names are bytes, passed on as they are.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "Platform.h"

namespace quillet::cli {

void PrepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

std::FILE* OpenForReading(const std::string& name) { return std::fopen(name.c_str(), "rb"); }

bool IsRegularFile(std::FILE* file) {
  struct stat status {};
  return fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
}

// In TMPDIR when it is set, as the user's temporary folder; its name is gone at once, so the
// file goes when it is closed.
std::FILE* OpenTemporaryFile() {
  const char* const folder = std::getenv("TMPDIR");
  std::string name = folder != nullptr && *folder != '\0' ? folder : "/tmp";
  name += "/quillet-cli-XXXXXX";
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) {
    return nullptr;
  }
  unlink(name.c_str());
  std::FILE* const file = fdopen(descriptor, "w+b");
  if (file == nullptr) {
    const int error = errno;
    close(descriptor);
    errno = error;
  }
  return file;
}

std::FILE* CreateNewFile(const std::string& name) {
  const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (descriptor < 0) {
    return nullptr;
  }
  std::FILE* const file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    const int error = errno;
    close(descriptor);
    std::remove(name.c_str());
    errno = error;
  }
  return file;
}

void RemoveFile(const std::string& name) { std::remove(name.c_str()); }

void RenameOver(const std::string& from, const std::string& to, std::error_code& error) {
  std::filesystem::rename(from, to, error);
}

bool SyncToDevice(std::FILE* file) {
  return fsync(fileno(file)) == 0 || errno == EINVAL;  // EINVAL: a pipe or a terminal
}

void WriteMessage(std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), stderr);
}

}  // namespace quillet::cli
