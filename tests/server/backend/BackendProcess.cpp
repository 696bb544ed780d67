/*
 * Starts a server binary as a child process, stops or kills it, and reads its resource use from
 * /proc. A constructor makes a temp folder, settles which database to use and writes config.json;
 * Start then forks, runs the binary and blocks until its first output line gives the port. A pid_
 * above zero means there is a child: Start does nothing while one exists, Stop and Kill do nothing
 * without one. The folder and database outlast the child, so Start after Stop or Kill works on the
 * same data.
 */
#include "BackendProcess.h"

#include <libpq-fe.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace backend_test {
namespace {

constexpr int kStartTimeoutMs = 20000;
constexpr const char* kListening = "listening ";
constexpr const char* kPostgresFolder = "MAJLIS_TEST_POSTGRES";
constexpr const char* kPostgresUser = "majlis";

std::string PostgresUrl(const std::string& database) {
  return std::string("postgresql://") + kPostgresUser + "@/" + database +
         "?host=" + std::getenv(kPostgresFolder);
}

// A new, empty database on the test cluster; its name is the URL's.
std::string NewPostgresDatabase() {
  static std::atomic<int> serial{0};
  // The process id keeps test programs that run side by side apart, and the counter keeps the
  // servers within one program apart, as in majlis_4711_1 and majlis_4711_2.
  const std::string name = "majlis_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
  // CREATE DATABASE has to be sent from a connection to a database that already exists, hence the
  // one named postgres.
  PGconn* admin = PQconnectdb(PostgresUrl("postgres").c_str());
  PGresult* result = PQexec(admin, ("CREATE DATABASE " + name).c_str());
  // A failed connection needs no separate check: PQexec then gives a null result, whose status
  // libpq reports as a fatal error.
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  // The text must be copied before PQfinish, which frees the memory it lies in.
  const std::string error = PQerrorMessage(admin);
  PQclear(result);
  PQfinish(admin);
  if (!ok) throw std::runtime_error("cannot create a test database: " + error);
  return PostgresUrl(name);
}

std::string MakeTempDir() {
  // mkdtemp overwrites the six X characters in place, so the string must be writable and holds the
  // real path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "majlis-backend-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Reads the first line of the child's output, giving up after the time-out.
std::string ReadFirstLine(int fd) {
  std::string line;
  // The deadline is fixed once, before the loop, so output that trickles in piece by piece cannot
  // stretch the wait.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (line.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<size_t>(n));
  }
  // After a time-out or an early end of output this returns whatever arrived, perhaps nothing, and
  // leaves the verdict to Start.
  return line.substr(0, line.find('\n'));
}

}  // namespace

BackendProcess::BackendProcess(std::string configJson, std::vector<std::string> extraArgs)
    : directory_(MakeTempDir()), extraArgs_(std::move(extraArgs)) {
  if (OnPostgres()) {
    database_ = NewPostgresDatabase();
    pictures_ = directory_ + "/pictures";
  } else {
    // pictures_ stays empty here, so Start passes no --pictures argument and the server uses its
    // own default.
    database_ = directory_ + "/backend.db";
  }
  WriteConfig(configJson);
  Start();
}

// The new folder holds only this server's config. With SQLite the database lies in the first
// server's folder, which that object deletes in its destructor, so the first one must outlive this
// one.
BackendProcess::BackendProcess(SameDatabaseAs shared, std::string configJson)
    : directory_(MakeTempDir()),
      database_(shared.server.database_),
      pictures_(shared.server.pictures_.empty() ? shared.server.database_ + ".pictures"
                                                : shared.server.pictures_) {
  WriteConfig(configJson);
  Start();
}

bool BackendProcess::OnPostgres() {
  return std::getenv(kPostgresFolder) != nullptr;
}

void BackendProcess::WriteConfig(const std::string& configJson) const {
  auto config = nlohmann::json::parse(configJson);
  // The two costs are filled in separately, so a test that sets just one of them keeps it. Text
  // that is not valid JSON throws before anything is started.
  if (!config.contains("password_ops")) config["password_ops"] = 1;
  if (!config.contains("password_mem_kib")) config["password_mem_kib"] = 1024;
  // The temporary stream closes at the end of this statement, so the file is complete before Start
  // runs.
  std::ofstream(directory_ + "/config.json") << config.dump(2);
}

BackendProcess::~BackendProcess() {
  Stop();
  // With an error code remove_all reports trouble without throwing a filesystem error, which would
  // end the test program if it left a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

void BackendProcess::Start() {
  if (pid_ > 0) return;
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  const std::string config = directory_ + "/config.json";
  // Port 0 lets the system choose a free port, so servers running at once do not compete for one;
  // the number is learnt from the output.
  std::vector<std::string> args = {MAJLIS_BACKEND_BIN, "--bind",   "127.0.0.1",
                                   "--port",           "0",        "--db",
                                   database_,          "--config", config};
  if (!pictures_.empty()) args.insert(args.end(), {"--pictures", pictures_});
  args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
  // These pointers lead into the strings of args, so args must be complete by now and stay
  // unchanged until execv.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // A test that crashes takes its server with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execv(argv[0], argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and buffers copied from the test
    // program, and the parent sees the output end.
    _exit(127);
  }
  // The parent must give up its own write end, or the pipe would never report its end when the
  // child dies early.
  close(out[1]);
  if (pid_ < 0) {
    close(out[0]);
    pid_ = -1;
    throw std::runtime_error("cannot start " + args[0]);
  }
  const std::string line = ReadFirstLine(out[0]);
  close(out[0]);
  const size_t colon = line.rfind(':');
  if (line.rfind(kListening, 0) != 0 || colon == std::string::npos) {
    // If a constructor called Start, the exception keeps the destructor from running, so the child
    // has to be ended and reaped here.
    Kill();
    throw std::runtime_error("majlis-backend did not start: '" + line + "'");
  }
  // The text after the last colon is the port: a line ending in :41873 gives 41873. A restart may
  // get another number, so clients must ask for Port() again.
  port_ = static_cast<unsigned short>(std::stoi(line.substr(colon + 1)));
}

void BackendProcess::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  Wait();
}

void BackendProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  Wait();
}

// Collecting the child prevents a zombie, and resetting pid_ lets Start run again.
void BackendProcess::Wait() {
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

// stol skips the blanks after the label and stops at the unit. Without such a line, as when no
// child runs, the result is -1.
long BackendProcess::ResidentKiB() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

long BackendProcess::CpuTicks() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name, which ends with the last ')': utime and
  // stime are the 12th and 13th of them.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 1; i <= 13 && rest >> field; ++i)
    if (i >= 12) ticks += std::stol(field);
  return ticks;
}

// The iterator's own descriptor is opened in the test process, so it does not add to the child's
// count.
int BackendProcess::OpenFiles() const {
  int count = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd"))
    ++count;
  return count;
}

std::string BackendProcess::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

}  // namespace backend_test
