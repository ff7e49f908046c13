// CliProcess: posix_spawn with the three standard streams redirected to files, a pipe or a
// pseudo-terminal.
#include "CliProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quillet::test {

namespace {

void Check(int result, const char* what) {
  if (result != 0) {
    throw std::runtime_error(std::string(what) + " failed");
  }
}

// The test's environment with `settings` in place of its own values of those names.
std::vector<std::string> Environment(const std::vector<std::string>& settings) {
  const auto name = [](const std::string& setting) { return setting.substr(0, setting.find('=')); };
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string setting = *entry;
    bool replaced = false;
    for (const std::string& own : settings) {
      replaced = replaced || name(own) == name(setting);
    }
    if (!replaced) {
      environment.push_back(setting);
    }
  }
  environment.insert(environment.end(), settings.begin(), settings.end());
  return environment;
}

std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& string : strings) {
    pointers.push_back(const_cast<char*>(string.c_str()));
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Reads `descriptor` while the process runs, so that it never waits for room to write, and
// then what is left once it has ended. Whoever else holds the writing end (Wine's helper
// processes may) is not waited for.
std::string ReadWhileRunning(int descriptor, pid_t pid, int& status) {
  std::string bytes;
  char buffer[65536];
  bool running = true;
  for (;;) {
    if (running && waitpid(pid, &status, WNOHANG) == pid) {
      running = false;
      fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    }
    pollfd readable{descriptor, POLLIN, 0};
    if (running && poll(&readable, 1, 50) <= 0) {
      continue;
    }
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count > 0) {
      bytes.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      break;  // the end; nothing more for now after the end of the process; or, from a
              // terminal whose other side is closed, EIO
    }
  }
  if (running && waitpid(pid, &status, 0) != pid) {
    throw std::runtime_error("waitpid failed");
  }
  return bytes;
}

}  // namespace

std::string WriteTempFile(const std::string& name, const std::string& bytes) {
  const std::string path =
      ::testing::TempDir() + "quillet-cli-test-" + std::to_string(getpid()) + "-" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ReadBack(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

OutputFolder::OutputFolder(const std::string& name)
    : m_path(::testing::TempDir() + "quillet-cli-test-" + std::to_string(getpid()) + "-" + name) {
  mkdir(m_path.c_str(), 0700);
}

OutputFolder::~OutputFolder() {
  for (const std::string& file : Files()) {
    std::remove((m_path + "/" + file).c_str());
  }
  rmdir(m_path.c_str());
}

std::vector<std::string> OutputFolder::Files() const {
  std::vector<std::string> files;
  if (DIR* folder = opendir(m_path.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") {
        files.push_back(entry->d_name);
      }
    }
    closedir(folder);
  }
  std::sort(files.begin(), files.end());
  return files;
}

CliResult RunCli(const CliCommand& command, const CliRun& run) {
  const std::string inPath = WriteTempFile("stdin", run.input);
  const std::string outPath = WriteTempFile("stdout", "");
  const std::string errPath = WriteTempFile("stderr", "");

  posix_spawn_file_actions_t actions;
  Check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
  Check(posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0), "stdin");
  Check(posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_TRUNC, 0),
        "stderr");
  int pipeEnds[2] = {-1, -1};
  int readEnd = -1;  // read while the program runs
  switch (run.output) {
    case CliOutput::kCaptured:
      Check(posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_TRUNC, 0),
            "stdout");
      break;
    case CliOutput::kPipe:
      Check(pipe(pipeEnds), "pipe");
      readEnd = pipeEnds[0];
      Check(posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1), "stdout");
      Check(posix_spawn_file_actions_addclose(&actions, pipeEnds[1]), "stdout");
      Check(posix_spawn_file_actions_addclose(&actions, readEnd), "stdout");
      break;
    case CliOutput::kTerminal: {
      readEnd = posix_openpt(O_RDWR | O_NOCTTY);
      Check(readEnd < 0 ? -1 : grantpt(readEnd) | unlockpt(readEnd), "posix_openpt");
      // Raw: the bytes arrive as written, with no LF turned into CR LF on the way.
      termios mode{};
      Check(tcgetattr(readEnd, &mode), "tcgetattr");
      cfmakeraw(&mode);
      Check(tcsetattr(readEnd, TCSANOW, &mode), "tcsetattr");
      Check(posix_spawn_file_actions_addopen(&actions, 1, ptsname(readEnd), O_RDWR | O_NOCTTY, 0),
            "stdout");
      Check(posix_spawn_file_actions_addclose(&actions, readEnd), "stdout");
      break;
    }
    case CliOutput::kDeviceFull:
      Check(posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0), "stdout");
      break;
    case CliOutput::kClosedPipe:
      // Nobody will ever read: the reading end is closed before the program starts.
      Check(pipe(pipeEnds), "pipe");
      close(pipeEnds[0]);
      Check(posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1), "stdout");
      Check(posix_spawn_file_actions_addclose(&actions, pipeEnds[1]), "stdout");
      break;
  }
  // The program must not rely on inheriting an ignored SIGPIPE or SIGXFSZ from whoever runs
  // the tests.
  posix_spawnattr_t attributes;
  Check(posix_spawnattr_init(&attributes), "posix_spawnattr_init");
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  Check(posix_spawnattr_setsigdefault(&attributes, &defaults), "setsigdefault");
  Check(posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF), "setflags");

  std::vector<std::string> words = command;
  words.insert(words.end(), run.arguments.begin(), run.arguments.end());
  std::vector<char*> argv = Pointers(words);
  const std::vector<std::string> environment = Environment(run.environment);
  std::vector<char*> envp = Pointers(environment);

  // The child takes the limit from this process as it starts; the limit is put back at once.
  rlimit fileSize{};
  getrlimit(RLIMIT_FSIZE, &fileSize);
  if (run.fileSizeLimit != 0) {
    rlimit limited = fileSize;
    limited.rlim_cur = run.fileSizeLimit;
    Check(setrlimit(RLIMIT_FSIZE, &limited), "setrlimit");
  }
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  if (run.fileSizeLimit != 0) {
    setrlimit(RLIMIT_FSIZE, &fileSize);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (pipeEnds[1] != -1) {
    close(pipeEnds[1]);
  }
  if (spawned != 0 && readEnd != -1) {
    close(readEnd);
  }
  Check(spawned, "posix_spawn");

  CliResult result;
  int status = 0;
  if (readEnd != -1) {
    result.out = ReadWhileRunning(readEnd, pid, status);
    close(readEnd);
  } else if (waitpid(pid, &status, 0) != pid) {
    throw std::runtime_error("waitpid failed");
  } else {
    result.out = ReadBack(outPath);
  }
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  result.err = ReadBack(errPath);
  unlink(inPath.c_str());
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  return result;
}

}  // namespace quillet::test
