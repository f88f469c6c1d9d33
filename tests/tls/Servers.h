// Servers a test starts itself, on loopback, in temporary folders, and stops: the service program, a
// PostgreSQL cluster of its own (initdb + postgres on a unix socket in its folder and a loopback port) and
// HAProxy in front of several service instances. PostgreSQL refuses to run as root, so a test running as
// root runs it as `nobody`, in a folder that user owns.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testtls {

// A program run with its standard output and error appended to a file; stopped (SIGTERM, then SIGKILL
// after 10 s) with the object, and killed with the test should the test itself die first. `unprivileged`:
// as nobody when the test runs as root (PostgreSQL will not run as root).
class Process {
 public:
  Process(const std::vector<std::string>& argv, const std::string& logFile, bool unprivileged = false);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool started() const { return pid_ > 0; }
  void signal(int number);
  // Waits for the end; the wait status, or -1 when it was not running.
  int wait();
  std::string log() const;

 private:
  pid_t pid_ = -1;
  std::string logFile_;
};

// A TCP port on 127.0.0.1 that was free a moment ago.
int freePort();

// Runs a program to its end; true when it exited with 0.
bool runToEnd(const std::vector<std::string>& argv, const std::string& logFile, bool unprivileged = false);

// The service program of this build.
std::string serviceProgram();

// `huruf_service serve` on 127.0.0.1 at a free port, its log in `folder`.
struct ServiceInstance {
  ServiceInstance(const std::filesystem::path& folder, const std::string& name, const std::string& db,
                  const std::string& cert, const std::string& key,
                  const std::vector<std::string>& extra = {});
  // -1 when it did not start listening within 10 s.
  int port = -1;
  std::unique_ptr<Process> process;
};

class TestPostgres {
 public:
  // `durable`: every commit synced to the disk, as in production (off for the tests' speed).
  explicit TestPostgres(bool durable = false);
  ~TestPostgres();
  TestPostgres(const TestPostgres&) = delete;
  TestPostgres& operator=(const TestPostgres&) = delete;

  // Empty when the server binaries are not installed.
  static std::string binaries();
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  // A libpq URI for the cluster's database, through its unix socket.
  const std::string& uri() const { return uri_; }
  // Stops the server (fast shutdown: sessions are cut) and starts it again on the same data and port.
  bool restart();

 private:
  bool startServer();
  std::filesystem::path folder_;
  std::vector<std::string> serverArgs_;
  std::unique_ptr<Process> server_;
  std::string uri_;
  std::string error_;
  bool ok_ = false;
};

// HAProxy passing TCP (TLS and all) round-robin to the given ports on 127.0.0.1, one connection to the
// next instance; with `sendProxy`, each connection opens with the PROXY line naming the client.
class TestHaproxy {
 public:
  TestHaproxy(const std::filesystem::path& folder, const std::vector<int>& ports, bool sendProxy = false);
  bool ok() const { return port > 0; }
  int port = -1;

 private:
  std::unique_ptr<Process> process_;
};

}  // namespace testtls
