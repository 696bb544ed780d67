// Runs the real majlis-backend binary for a test: a temp directory with its
// database and config, a free loopback port read from the server's first line.
// With MAJLIS_TEST_POSTGRES set (the socket folder of a PostgreSQL cluster, as
// with_postgres.sh sets it), each server gets a new PostgreSQL database there
// instead of an SQLite file.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace backend_test {

// Asks for a second server on the database and pictures of a running one.
struct SameDatabaseAs {
  const class BackendProcess& server;
};

class BackendProcess {
 public:
  // `configJson` is written as the server's --config file. A cheap password
  // hash cost is added unless the JSON sets one.
  explicit BackendProcess(std::string configJson = "{}", std::vector<std::string> extraArgs = {});
  BackendProcess(SameDatabaseAs shared, std::string configJson);
  ~BackendProcess();
  BackendProcess(const BackendProcess&) = delete;
  BackendProcess& operator=(const BackendProcess&) = delete;

  // Starts the server on the same database (again, after Stop or Kill).
  void Start();
  // SIGTERM, then waits.
  void Stop();
  // SIGKILL, then waits: nothing gets a chance to flush.
  void Kill();

  unsigned short Port() const { return port_; }
  std::string BaseUrl() const;
  const std::string& Directory() const { return directory_; }
  // True when the servers of this run keep their data in PostgreSQL.
  static bool OnPostgres();
  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // What the running server uses, from /proc: resident memory, processor
  // time (user and system, in clock ticks) and open file descriptors.
  long ResidentKiB() const;
  long CpuTicks() const;
  int OpenFiles() const;

 private:
  void Wait();

  void WriteConfig(const std::string& configJson) const;

  std::string directory_;
  std::string database_;  // the --db argument
  std::string pictures_;  // the --pictures argument, empty for the default
  std::vector<std::string> extraArgs_;
  pid_t pid_ = -1;
  unsigned short port_ = 0;
};

}  // namespace backend_test
