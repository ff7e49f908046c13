// Platform without Windows: names are bytes, passed on as they are.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "Platform.h"

namespace quillet::cli {

namespace {

// The file an interruption removes; not changed while g_removeWhenInterrupted is set, so the
// handler may read it at any moment.
std::string g_interruptedFile;
std::atomic<bool> g_removeWhenInterrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read by a signal handler");

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Removes the file, then ends the program by the same signal, as it would have ended without
// this handler, so that the shell or build tool sees the signal.
extern "C" void RemoveAndEnd(int signal) {
  if (g_removeWhenInterrupted.load()) {
    unlink(g_interruptedFile.c_str());
  }
  struct sigaction ending {};
  ending.sa_handler = SIG_DFL;
  sigemptyset(&ending.sa_mask);
  sigaction(signal, &ending, nullptr);
  raise(signal);
}

void HandleEndingSignals() {
  static bool handled = false;
  if (handled) {
    return;
  }
  handled = true;
  for (const int signal : kEndingSignals) {
    struct sigaction before {};
    sigaction(signal, nullptr, &before);
    if (before.sa_handler == SIG_IGN) {
      continue;
    }
    struct sigaction handler {};
    handler.sa_handler = RemoveAndEnd;
    sigfillset(&handler.sa_mask);  // one handler at a time
    sigaction(signal, &handler, nullptr);
  }
}

}  // namespace

void RemoveWhenInterrupted(const std::string& name) {
  HandleEndingSignals();
  g_removeWhenInterrupted.store(false);
  g_interruptedFile = name;
  g_removeWhenInterrupted.store(true);
}

void KeepWhenInterrupted() { g_removeWhenInterrupted.store(false); }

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
