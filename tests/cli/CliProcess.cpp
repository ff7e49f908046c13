// CliProcess: posix_spawn with the three standard streams redirected to files or a pipe.
#include "CliProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quillet::test {

namespace {

// Given by the build, which knows where it put the program.
const std::string kCliPath = QUILLET_CLI_PATH;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void Check(int result, const char* what) {
  if (result != 0) {
    throw std::runtime_error(std::string(what) + " failed");
  }
}

}  // namespace

std::string WriteTempFile(const std::string& name, const std::string& bytes) {
  const std::string path =
      ::testing::TempDir() + "quillet-cli-test-" + std::to_string(getpid()) + "-" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

CliResult RunCli(const CliRun& run) {
  const std::string inPath = WriteTempFile("stdin", run.input);
  const std::string outPath = WriteTempFile("stdout", "");
  const std::string errPath = WriteTempFile("stderr", "");

  posix_spawn_file_actions_t actions;
  Check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
  Check(posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0), "stdin");
  Check(posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_TRUNC, 0),
        "stderr");
  int pipeEnds[2] = {-1, -1};
  switch (run.output) {
    case CliOutput::kCaptured:
      Check(posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_TRUNC, 0),
            "stdout");
      break;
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

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(kCliPath.c_str()));
  for (const std::string& argument : run.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  // The child takes the limit from this process as it starts; the limit is put back at once.
  rlimit fileSize{};
  getrlimit(RLIMIT_FSIZE, &fileSize);
  if (run.fileSizeLimit != 0) {
    rlimit limited = fileSize;
    limited.rlim_cur = run.fileSizeLimit;
    Check(setrlimit(RLIMIT_FSIZE, &limited), "setrlimit");
  }
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, kCliPath.c_str(), &actions, &attributes, argv.data(), environ);
  if (run.fileSizeLimit != 0) {
    setrlimit(RLIMIT_FSIZE, &fileSize);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (pipeEnds[1] != -1) {
    close(pipeEnds[1]);
  }
  Check(spawned, "posix_spawn");
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) {
    throw std::runtime_error("waitpid failed");
  }

  CliResult result;
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  unlink(inPath.c_str());
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  return result;
}

}  // namespace quillet::test
