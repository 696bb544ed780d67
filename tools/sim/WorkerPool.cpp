/*
 * Spreads matches over child processes and gathers their results through pipes. RunWorkers starts
 * the children, decodes their output line by line as it arrives, then reaps them and makes up a
 * failed result for each match without a report. RunWorker is the child's end and writes those
 * lines to stdout. Both ends must agree on the share of worker k, the matches with i % threads ==
 * k, or matches would be played twice or wrongly reported missing.
 */
#include "tools/sim/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>
#include <vector>

#include "tools/sim/MatchRunner.h"

namespace {

constexpr size_t kReadChunk = 1 << 16;

// A pid of -1 means the worker never started. The fd is the pipe's read end, -1 once closed; the
// buffer holds bytes still waiting for their newline.
struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string buffer;
};

std::vector<std::string> WorkerArguments(const SimOptions& o, const std::string& program,
                                         int index) {
  std::vector<std::string> args = {program,
                                   "--matches",
                                   std::to_string(o.matches),
                                   "--seed",
                                   std::to_string(o.seed),
                                   "--threads",
                                   std::to_string(o.threads),
                                   "--worker-index",
                                   std::to_string(index)};
  if (!o.transcripts.empty()) args.insert(args.end(), {"--transcripts", o.transcripts});
  if (o.allComputer) args.push_back("--all-computer");
  // Levels travel as the two team options, never as --level, because the parser refuses the two
  // forms together.
  args.insert(args.end(),
              {"--team0", computer::LevelName(o.teamLevels[0]), "--team1",
               computer::LevelName(o.teamLevels[1]), "--think", std::to_string(o.think)});
  return args;
}

Worker Start(const SimOptions& options, const std::string& program, int index) {
  Worker w;
  int fds[2];
  // Close-on-exec keeps a worker from holding on to pipe ends it inherited from the parent. The
  // copy that dup2 makes on stdout doesn't carry the flag, so it survives execv.
  if (pipe2(fds, O_CLOEXEC) != 0) return w;
  const auto args = WorkerArguments(options, program, index);
  std::vector<char*> argv;
  // The pointers refer into args, which must stay alive and unchanged until execv.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and the flushing of stdio
    // buffers copied from the parent.
    std::perror("majlis-sim: cannot start a worker");
    _exit(127);
  }
  // While the parent held this write end, reading the pipe would never report end of file.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return w;
  }
  w.pid = pid;
  w.fd = fds[0];
  return w;
}

std::string ExitText(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

MatchSettings SettingsFor(const SimOptions& options) {
  MatchSettings settings;
  settings.allComputer = options.allComputer;
  settings.transcriptDir = options.transcripts;
  settings.levels = SeatLevels(options);
  settings.budget = computer::ThinkBudget(options.think);
  return settings;
}

bool IsWorkersMatch(int match, int workerIndex, int workers) {
  return match % workers == workerIndex;
}

void RunWorkers(const SimOptions& options, const std::string& program,
                const std::function<void(const MatchResult&)>& onResult) {
  std::vector<Worker> workers;
  for (int k = 0; k < options.threads; ++k) workers.push_back(Start(options, program, k));
  // Results carry a seed and no match number; seed + i differs for each match, so the seed
  // identifies it.
  std::set<uint64_t> reported;

  std::vector<pollfd> polls;
  for (;;) {
    polls.clear();
    for (const Worker& w : workers)
      if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
    if (polls.empty()) break;
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (Worker& w : workers) {
      if (w.fd < 0) continue;
      char chunk[kReadChunk];
      const ssize_t n = read(w.fd, chunk, sizeof chunk);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        // End of file or a real error: the -1 drops this worker from the next poll, and the loop
        // ends when no pipe is left.
        close(w.fd);
        w.fd = -1;
        continue;
      }
      w.buffer.append(chunk, static_cast<size_t>(n));
      // One read may bring several lines and cut the last one short. From "A\nB\nC" the loop takes
      // A and B, start ends at 4, and the erase leaves C for the next read. Lines that don't
      // decode are skipped.
      size_t start = 0, end;
      while ((end = w.buffer.find('\n', start)) != std::string::npos) {
        if (auto result = DecodeResult(w.buffer.substr(start, end - start))) {
          reported.insert(result->seed);
          onResult(*result);
        }
        start = end + 1;
      }
      w.buffer.erase(0, start);
    }
  }

  for (int k = 0; k < options.threads; ++k) {
    int status = 0;
    std::string how = "could not be started";
    if (workers[k].pid > 0 && waitpid(workers[k].pid, &status, 0) > 0) how = ExitText(status);
    // With 10 matches and 4 threads, worker 1 owes matches 1, 5 and 9. If only match 1 was
    // reported, 5 and 9 are recorded as failed with the worker's exit text.
    for (int i = 0; i < options.matches; ++i) {
      const uint64_t seed = options.seed + i;
      if (!IsWorkersMatch(i, k, options.threads) || reported.count(seed)) continue;
      MatchResult missing;
      missing.seed = seed;
      missing.failed = true;
      missing.failure = "worker " + std::to_string(k) + " ended (" + how + ") before reporting";
      onResult(missing);
    }
  }
}

int RunWorker(const SimOptions& options) {
  const MatchSettings settings = SettingsFor(options);
  // Visits the same matches that IsWorkersMatch assigns to this index.
  for (int i = options.workerIndex; i < options.matches; i += options.threads) {
    const std::string line = EncodeResult(PlayMatch(options.seed + i, settings)) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    // Stdout is a pipe here and would be buffered in full. Flushing after each match lets the
    // parent show progress and keeps finished results if a later match crashes.
    std::fflush(stdout);
  }
  return 0;
}
