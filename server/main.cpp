// huruf_service: the game's service (gift codes and players' progress) and its admin commands. --db is
// an SQLite file, or a PostgreSQL URI (postgresql://...) shared by several instances.
//   huruf_service serve --db DB --cert cert.pem --key key.pem [--host 0.0.0.0] [--port 8443]
//       [--max-connections 512] [--max-per-address 32] [--max-handshakes 64]
//       [--handshake-ms 5000] [--idle-ms 5000] [--request-ms 10000]
//       [--accounts-per-hour 30] [--joins-per-hour 20]   (per client address)
//       [--db-connections 16]                           (PostgreSQL: the pool of each instance)
//       [--proxy-header]          (behind HAProxy with send-proxy: each connection names its client)
//       [--allow-origin https://play.example]   (the browser version's page)
//   huruf_service add --db DB CODE COINS [--limit N] [--expires UNIX_SECONDS]
//   huruf_service list --db DB
//   huruf_service disable --db DB CODE
//   huruf_service account show --db DB ID
//   huruf_service account revoke --db DB ID
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "server/Credentials.h"
#include "server/GiftCodeServer.h"
#include "server/ServiceStore.h"

namespace {

struct Args {
  std::map<std::string, std::string> options;
  std::set<std::string> flags;
  std::vector<std::string> words;
};

Args parse(int argc, char** argv) {
  Args args;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--proxy-header") {
      args.flags.insert(a.substr(2));
    } else if (a.rfind("--", 0) == 0 && i + 1 < argc) {
      args.options[a.substr(2)] = argv[++i];
    } else {
      args.words.push_back(a);
    }
  }
  return args;
}

// The whole text must be a decimal number: "12x" fails because parsing stops at the x. A sign is
// accepted, so callers check the range themselves. On failure out is overwritten all the same.
bool toNumber(const std::string& text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end && *end == '\0';
}

// Reads the optional limits of `serve`; false on a value that is not a positive whole number.
bool readLimits(const Args& args, ServiceLimits& limits, SyncLimits& sync) {
  const std::pair<const char*, int*> counts[] = {{"max-connections", &limits.gate.total},
                                                 {"max-per-address", &limits.gate.perAddress},
                                                 {"max-handshakes", &limits.gate.handshakes},
                                                 {"accounts-per-hour", &sync.accountsPerHour},
                                                 {"joins-per-hour", &sync.joinsPerHour}};
  const std::pair<const char*, std::chrono::milliseconds*> times[] = {
      {"handshake-ms", &limits.handshake}, {"idle-ms", &limits.idle}, {"request-ms", &limits.request}};
  long long value = 0;
  for (const auto& [name, field] : counts) {
    if (!args.options.count(name)) continue;
    if (!toNumber(args.options.at(name), value) || value <= 0 || value > 100000) return false;
    *field = static_cast<int>(value);
  }
  for (const auto& [name, field] : times) {
    if (!args.options.count(name)) continue;
    if (!toNumber(args.options.at(name), value) || value <= 0 || value > 3600 * 1000) return false;
    *field = std::chrono::milliseconds(value);
  }
  return true;
}

int usage() {
  std::cerr << "usage: huruf_service serve|add|list|disable|account show|account revoke --db DB ...\n";
  return 2;
}

// A signal handler takes no context, so the serving instance is reached through this pointer; it
// is null except while serve runs.
GiftCodeServer* running = nullptr;

void onSignal(int) {
  if (running) running->requestStop();
}

void logLine(const std::string& line) {
  // Requests are logged from their connections' threads; each line whole.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  char when[32];
  std::time_t now = std::time(nullptr);
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
  std::cout << when << ' ' << line << std::endl;
}

// The admin's view of one account: its state, never its secrets' hashes.
int account(ServiceStore& store, const Args& args) {
  if (args.words.size() != 2 || !credentials::isAccountId(args.words[1])) return usage();
  const std::string& id = args.words[1];
  if (args.words[0] == "revoke") {
    if (!store.revoke(id)) {
      std::cerr << "no such account\n";
      return 1;
    }
    std::cout << "account " << id << " revoked\n";
    return 0;
  }
  if (args.words[0] != "show") return usage();
  const AccountRecord a = store.account(id);
  if (!a.ok) {
    std::cerr << "cannot read the account: " << store.error() << "\n";
    return 1;
  }
  if (!a.found) {
    std::cerr << "no such account\n";
    return 1;
  }
  std::cout << "account\t" << id << "\nstate\t" << (a.revoked ? "revoked" : "active") << "\ncreated\t"
            << a.created << "\nlast sync\t" << a.synced << "\ndevices\t" << a.deviceHashes.size()
            << "\nfrontier\t" << a.frontier << "\nreview\t" << a.review << "\nfollow\t" << a.follow
            << "\ndaily won\t" << a.dailyWon << "\nchanges\t" << a.changes << "\ncoins changed\t" << a.total
            << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  Args args = parse(argc, argv);
  if (!args.options.count("db")) return usage();
  long long connections = 16;
  if (args.options.count("db-connections") &&
      (!toNumber(args.options["db-connections"], connections) || connections < 1 || connections > 1000))
    return usage();
  const std::unique_ptr<ServiceStore> store = openStore(args.options["db"], static_cast<int>(connections));
  // The error, never the address: a PostgreSQL URI may hold a password.
  if (!store->ok()) {
    std::cerr << "cannot open the database: " << store->error() << "\n";
    return 1;
  }
  ServiceStore& book = *store;
  if (command == "serve") {
    ServiceLimits limits;
    SyncLimits syncLimits;
    if (!args.options.count("cert") || !args.options.count("key") || !readLimits(args, limits, syncLimits))
      return usage();
    limits.proxyHeader = args.flags.count("proxy-header") != 0;
    GiftCodeServer server(book, args.options["cert"], args.options["key"], logLine, limits, syncLimits);
    if (!server.ok()) {
      std::cerr << "cannot load the certificate or key\n";
      return 1;
    }
    if (args.options.count("allow-origin")) server.allowOrigin(args.options["allow-origin"]);
    long long port = 8443;
    if (args.options.count("port") && !toNumber(args.options["port"], port)) return usage();
    std::string host = args.options.count("host") ? args.options["host"] : "0.0.0.0";
    int bound = server.bind(host, static_cast<int>(port));
    if (bound < 0) {
      std::cerr << "cannot listen on " << host << ":" << port << "\n";
      return 1;
    }
    logLine("listening on " + host + ":" + std::to_string(bound));
    running = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // A client gone while its reply is written is that connection's failed write, not the service's end.
    std::signal(SIGPIPE, SIG_IGN);
    server.serve();
    running = nullptr;
    return 0;
  }
  if (command == "add") {
    long long coins = 0, limit = 1, expires = 0;
    if (args.words.size() != 2 || !toNumber(args.words[1], coins) || coins <= 0 || coins > 1000000)
      return usage();
    if (args.options.count("limit") && (!toNumber(args.options["limit"], limit) || limit < 0)) return usage();
    GiftCode code{args.words[0], static_cast<int>(coins), std::nullopt, static_cast<int>(limit), 0, false};
    if (args.options.count("expires")) {
      if (!toNumber(args.options["expires"], expires)) return usage();
      code.expires = expires;
    }
    if (!book.add(code)) {
      std::cerr << "cannot add the code: " << book.error() << "\n";
      return 1;
    }
    return 0;
  }
  if (command == "list") {
    for (const GiftCode& c : book.list()) {
      std::cout << c.code << '\t' << c.coins << '\t' << c.redemptions << '/'
                << (c.limit ? std::to_string(c.limit) : "-") << '\t'
                << (c.expires ? std::to_string(*c.expires) : "-") << '\t'
                << (c.disabled ? "disabled" : "enabled") << '\n';
    }
    return 0;
  }
  if (command == "account") return account(book, args);
  if (command == "disable") {
    if (args.words.size() != 1) return usage();
    if (!book.disable(args.words[0])) {
      std::cerr << "no such code\n";
      return 1;
    }
    return 0;
  }
  return usage();
}
