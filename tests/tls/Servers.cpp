/*
 * Runs real programs as child processes for the tests: the service, a PostgreSQL server and
 * HAProxy. Process spawns a command with its output appended to a log file and ends it on
 * destruction; the other classes build a command line, start it through Process and poll every 10
 * ms until it is ready. The service is ready when its log names a port, PostgreSQL when it answers
 * a ping, the proxy when it accepts a connection. A failed start is not thrown from here: it shows
 * as an unassigned port, a false result or an error text.
 */
#include "tests/tls/Servers.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <system_error>
#include <thread>

// POSIX leaves this declaration to the program. Handing it to posix_spawn gives the child the
// test's environment.
extern char** environ;

namespace testtls {

namespace {

using namespace std::chrono_literals;

constexpr const char* kSetpriv = "/usr/bin/setpriv";

// The command that runs `argv` as nobody when the test runs as root, and that kills it when the test
// dies (a parent-death signal, set after the change of user, which would clear it).
std::vector<std::string> wrapped(const std::vector<std::string>& argv, bool unprivileged) {
  // Without setpriv the command runs unchanged: as the test's own user, and with no death signal.
  if (!std::filesystem::exists(kSetpriv)) return argv;
  std::vector<std::string> all;
  const passwd* nobody = unprivileged && ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
  if (nobody)
    all = {kSetpriv, "--reuid=" + std::to_string(nobody->pw_uid), "--regid=" + std::to_string(nobody->pw_gid),
           "--clear-groups"};
  // As root this chains two calls: setpriv changes the user, then a second setpriv sets the signal
  // and becomes the program. Each replaces itself with its command, so the pid Process holds is
  // the program's and signals reach it directly.
  all.insert(all.end(), {kSetpriv, "--pdeathsig", "KILL"});
  all.insert(all.end(), argv.begin(), argv.end());
  return all;
}

bool canConnect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

}  // namespace

// posix_spawn does not search PATH, so the first argument must be a path to the program.
Process::Process(const std::vector<std::string>& argv, const std::string& logFile, bool unprivileged)
    : logFile_(logFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0644);
  // The actions run in the order they were added, so stdout is already the log when stderr is made
  // a copy of it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<std::string> all = wrapped(argv, unprivileged);
  std::vector<char*> args;
  // These pointers lead into the strings of `all`, which must stay alive and unchanged until the
  // spawn.
  for (auto& a : all) args.push_back(a.data());
  args.push_back(nullptr);
  // A pid of -1 marks that there is no child. Behind setpriv a missing program does not show here,
  // since setpriv itself starts, but by the child ending early.
  if (posix_spawn(&pid_, all[0].c_str(), &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

// Asks with SIGTERM, allows about ten seconds (1000 waits of 10 ms), then kills. Both ways reap
// the child, so no zombie is left.
Process::~Process() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  for (int waited = 0; waited < 1000; ++waited) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(10ms);
  }
  ::kill(pid_, SIGKILL);
  wait();
}

void Process::signal(int number) {
  if (pid_ > 0) ::kill(pid_, number);
}

int Process::wait() {
  int status = -1;
  // Forgetting a reaped pid keeps a later signal() or the destructor from hitting another process
  // that was given the same number.
  if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) pid_ = -1;
  return status;
}

std::string Process::log() const {
  std::ifstream in(logFile_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binding to port 0 lets the system choose. The socket is closed before returning, so the port is
// free but not reserved; it is -1 on failure.
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

bool runToEnd(const std::vector<std::string>& argv, const std::string& logFile, bool unprivileged) {
  Process p(argv, logFile, unprivileged);
  // When nothing was started, wait() gives -1, which WIFEXITED does not count as an exit, so the
  // result is false.
  const int status = p.wait();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string serviceProgram() {
  return HURUF_BINARY_DIR "/huruf_service";
}

// Port 0 lets the service choose its port, which is then read from its log. If no such line comes
// within about ten seconds, port is left unassigned.
ServiceInstance::ServiceInstance(const std::filesystem::path& folder, const std::string& name,
                                 const std::string& db, const std::string& cert, const std::string& key,
                                 const std::vector<std::string>& extra) {
  std::vector<std::string> argv = {serviceProgram(), "serve", "--db",   db,          "--cert", cert,
                                   "--key",          key,     "--host", "127.0.0.1", "--port", "0"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  const std::filesystem::path logFile = folder / (name + ".log");
  std::error_code none;
  // A log kept across restarts: only what this run adds is read.
  const std::size_t before = std::filesystem::exists(logFile) ? std::filesystem::file_size(logFile, none) : 0;
  process = std::make_unique<Process>(argv, logFile.string());
  static const std::regex kListening("listening on 127\\.0\\.0\\.1:([0-9]+)");
  for (int waited = 0; waited < 1000 && process->started(); ++waited) {
    std::smatch found;
    const std::string all = process->log();
    // With 500 bytes kept from an earlier run, the search starts at byte 500 and cannot find that
    // run's port.
    const std::string log = all.size() > before ? all.substr(before) : std::string();
    if (std::regex_search(log, found, kListening)) {
      port = std::stoi(found[1]);
      return;
    }
    std::this_thread::sleep_for(10ms);
  }
}

std::string TestPostgres::binaries() {
  std::string best;
  std::error_code error;
  // With the error code, a missing folder gives an empty range instead of a throw, and so an empty
  // result. Among folders holding both programs, the greatest by string comparison wins, as 16
  // over 15.
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
    const std::filesystem::path bin = entry.path() / "bin";
    if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "postgres") &&
        (best.empty() || bin.string() > best))
      best = bin.string();
  }
  return best;
}

TestPostgres::TestPostgres(bool durable) {
  const std::string bin = binaries();
  if (bin.empty()) {
    error_ = "PostgreSQL's server is not installed";
    return;
  }
  // In /tmp, whatever TMPDIR says: nobody must reach it, and a socket's path must stay short.
  char pattern[] = "/tmp/huruf-pg-XXXXXX";
  // mkdtemp writes the final name into the array, which is why it is not a constant.
  if (!::mkdtemp(pattern)) {
    error_ = "no temporary folder";
    return;
  }
  folder_ = pattern;
  // PostgreSQL refuses to run as root, so as root its programs run as nobody, who must own this
  // folder to write in it.
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || ::chown(pattern, nobody->pw_uid, nobody->pw_gid) != 0) {
      error_ = "cannot give the folder to nobody";
      return;
    }
  }
  const std::string data = (folder_ / "data").string();
  const std::string log = (folder_ / "postgres.log").string();
  if (!runToEnd({bin + "/initdb", "-D", data, "-U", "huruf", "-A", "trust", "-E", "UTF8", "--no-sync"}, log,
                true)) {
    error_ = "initdb failed";
    return;
  }
  const int port = freePort();
  // Kept as a member so that restart() uses the same data, port and settings and uri_ stays valid.
  // With durable off, commits skip waiting for the disk: faster, but a crash of the machine can
  // lose them.
  serverArgs_ = {bin + "/postgres",
                 "-D",
                 data,
                 "-k",
                 folder_.string(),
                 "-h",
                 "127.0.0.1",
                 "-p",
                 std::to_string(port),
                 "-c",
                 "max_connections=300",
                 "-c",
                 std::string("fsync=") + (durable ? "on" : "off"),
                 "-c",
                 std::string("synchronous_commit=") + (durable ? "on" : "off")};
  // A host that is a folder makes libpq connect through the Unix socket there, the one -k sets up.
  uri_ = "postgresql://huruf@/postgres?host=" + folder_.string() + "&port=" + std::to_string(port);
  ok_ = startServer();
}

bool TestPostgres::startServer() {
  server_ = std::make_unique<Process>(serverArgs_, (folder_ / "postgres.log").string(), true);
  // Waits up to about 30 seconds, because a server may first have to recover its data.
  for (int waited = 0; waited < 3000 && server_->started(); ++waited) {
    if (PQping(uri_.c_str()) == PQPING_OK) return true;
    std::this_thread::sleep_for(10ms);
  }
  error_ = "postgres did not start:\n" + server_->log();
  return false;
}

// Needs a server that was created before. It is waited for first, as the old one holds the data
// folder and the port until it exits.
bool TestPostgres::restart() {
  server_->signal(SIGINT);
  server_->wait();
  return ok_ = startServer();
}

TestPostgres::~TestPostgres() {
  if (server_) {
    // Fast shutdown: open sessions are ended rather than waited for.
    server_->signal(SIGINT);
    server_->wait();
    server_.reset();
  }
  // The server has ended by now, so nothing writes to the folder while it is removed.
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

TestHaproxy::TestHaproxy(const std::filesystem::path& folder, const std::vector<int>& ports, bool sendProxy) {
  std::string program;
  for (const char* candidate : {"/usr/sbin/haproxy", "/usr/bin/haproxy"})
    if (std::filesystem::exists(candidate)) program = candidate;
  // Without HAProxy no port is assigned and nothing is started.
  if (program.empty()) return;
  const int listen = freePort();
  const std::string config = (folder / "haproxy.cfg").string();
  {
    // The inner block closes the file, so the whole configuration is on disk before the proxy
    // reads it.
    std::ofstream out(config);
    out << "global\n  maxconn 4096\n"
           "defaults\n  mode tcp\n  timeout connect 2s\n  timeout client 30s\n  timeout server 30s\n"
           "frontend players\n  bind 127.0.0.1:"
        << listen << "\n  default_backend services\nbackend services\n  balance roundrobin\n";
    // Ports 5001 and 5002 give servers s0 and s1, which take connections in turn.
    for (std::size_t i = 0; i < ports.size(); ++i)
      out << "  server s" << i << " 127.0.0.1:" << ports[i] << (sendProxy ? " send-proxy" : "") << "\n";
  }
  // -db keeps HAProxy in the foreground, so the child that Process ends is the proxy itself.
  process_ = std::make_unique<Process>(std::vector<std::string>{program, "-f", config, "-db"},
                                       (folder / "haproxy.log").string());
  for (int waited = 0; waited < 1000 && process_->started(); ++waited) {
    // This proves only that the proxy listens, not that a service behind it answers.
    if (canConnect(listen)) {
      port = listen;
      return;
    }
    std::this_thread::sleep_for(10ms);
  }
}

}  // namespace testtls
