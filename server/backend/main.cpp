// majlis-backend: serves the game's REST endpoints from one SQLite file, or
// from a PostgreSQL database that several servers share.
#include <sys/resource.h>

#include <csignal>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <thread>

#include "backend/Api.h"
#include "backend/Config.h"
#include "backend/Credentials.h"
#include "backend/HttpServer.h"
#include "backend/PostgresStorage.h"
#include "backend/SqliteStorage.h"

namespace {

// A thousand keep-alive clients need more descriptors than the usual soft limit.
void RaiseOpenFileLimit() {
  // A process may raise its soft limit up to the hard one without privileges. If either call
  // fails, the server goes on with the limit it had.
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// Logins queued per password thread before more are refused with 429: about a
// second of work at the default hash cost.
constexpr int kWaitingPasswordWorkPerThread = 16;

// rfind from position 0 tests for a prefix only. The match is case-sensitive, and whatever does
// not match is opened as an SQLite file name.
bool IsPostgresUrl(const std::string& db) {
  return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::unique_ptr<backend::Storage> OpenStorage(const std::string& db) {
  if (IsPostgresUrl(db)) return std::make_unique<backend::PostgresStorage>(db);
  return std::make_unique<backend::SqliteStorage>(db);
}

int Cores() {
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

// Settings are checked first, then the storage is opened, then the port, so no client can connect
// before the schema is ready. Exit code 2 means unusable settings, 1 a failure to start or run.
// The storage is declared before the server and the API and so outlives both.
int main(int argc, char** argv) {
  CLI::App app{"majlis-backend: the Majlis REST backend"};
  backend::ServerOptions options;
  std::string dbPath, publicUrl, configPath, picturesDir;
  app.add_option("--bind", options.bind, "address to listen on")->capture_default_str();
  app.add_option("--port", options.port, "port to listen on; 0 picks a free one")
      ->capture_default_str();
  app.add_option("--db", dbPath,
                 "SQLite database file (created when missing), or a postgresql:// URL")
      ->required();
  app.add_option("--public-url", publicUrl,
                 "URL clients reach this server at, for picture links (default http://BIND:PORT)");
  app.add_option("--config", configPath, "JSON settings: admin leagues, coupons, limits");
  app.add_option("--pictures", picturesDir,
                 "directory for uploaded pictures (default DB.pictures; required with "
                 "PostgreSQL, the same for every server of the database)");
  // Returns from main itself after --help or a bad option.
  CLI11_PARSE(app, argc, argv);

  const auto loaded = backend::LoadConfig(configPath);
  if (!loaded.config) {
    std::cerr << "majlis-backend: " << loaded.error << "\n";
    return 2;
  }
  const backend::Config& config = *loaded.config;
  if (!backend::Credentials::Initialize()) {
    std::cerr << "majlis-backend: libsodium could not start\n";
    return 1;
  }
  RaiseOpenFileLimit();
  // Writing to a connection the client has closed would otherwise end the whole process; ignored,
  // it becomes an ordinary write error.
  std::signal(SIGPIPE, SIG_IGN);
  // A thread count of 0 in the settings means choosing by the number of cores.
  options.ioThreads = config.ioThreads ? config.ioThreads : Cores();
  options.workerThreads = config.workerThreads ? config.workerThreads : Cores();
  // Eight cores give 2 password threads and room for 32 waiting logins. Two cores give 2 / 4 = 0,
  // raised to 1, with room for 16.
  options.passwordThreads =
      config.passwordThreads ? config.passwordThreads : std::max(1, Cores() / 4);
  options.maxWaitingPasswordWork = options.passwordThreads * kWaitingPasswordWorkPerThread;

  // The default directory is made from the database's file name, which a URL does not provide.
  if (IsPostgresUrl(dbPath) && picturesDir.empty()) {
    std::cerr << "majlis-backend: --pictures is required with a PostgreSQL database\n";
    return 2;
  }
  std::unique_ptr<backend::Storage> storage;
  try {
    storage = OpenStorage(dbPath);
  } catch (const std::exception& e) {
    std::cerr << "majlis-backend: " << e.what() << "\n";
    return 1;
  }

  std::string error;
  // Listening comes before the links are built because only a bound socket knows its port when 0
  // was asked for.
  auto server = backend::HttpServer::Listen(options, error);
  if (!server) {
    std::cerr << "majlis-backend: " << error << "\n";
    return 1;
  }
  // Picture links need the bound port when the caller let the system pick it.
  const std::string endpoint = options.bind + ":" + std::to_string(server->Port());
  if (publicUrl.empty()) publicUrl = "http://" + endpoint;
  while (!publicUrl.empty() && publicUrl.back() == '/') publicUrl.pop_back();
  // For a database "game.db" this gives "game.db.pictures", next to the file.
  if (picturesDir.empty()) picturesDir = dbPath + ".pictures";

  try {
    backend::Api api(*storage, config, publicUrl, picturesDir);
    // Printed once the port is bound, and flushed by endl, so a program that started the server
    // and reads its output learns the port at once.
    std::cout << "listening " << endpoint << std::endl;
    server->Run(api);
  } catch (const std::exception& e) {
    std::cerr << "majlis-backend: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
