// huruf_gift_service: the gift-code service and its admin commands.
//   huruf_gift_service serve --db codes.db --cert cert.pem --key key.pem [--host 0.0.0.0] [--port 8443]
//       [--max-connections 512] [--max-per-address 32] [--max-handshakes 64]
//       [--handshake-ms 5000] [--idle-ms 5000] [--request-ms 10000]
//       [--allow-origin https://play.example]   (the browser version's page)
//   huruf_gift_service add --db codes.db CODE COINS [--limit N] [--expires UNIX_SECONDS]
//   huruf_gift_service list --db codes.db
//   huruf_gift_service disable --db codes.db CODE
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "server/GiftCodeBook.h"
#include "server/GiftCodeServer.h"

namespace {

struct Args {
  std::map<std::string, std::string> options;
  std::vector<std::string> words;
};

Args parse(int argc, char** argv) {
  Args args;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--", 0) == 0 && i + 1 < argc) {
      args.options[a.substr(2)] = argv[++i];
    } else {
      args.words.push_back(a);
    }
  }
  return args;
}

bool toNumber(const std::string& text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end && *end == '\0';
}

// Reads the optional limits of `serve`; false on a value that is not a positive whole number.
bool readLimits(const Args& args, ServiceLimits& limits) {
  const std::pair<const char*, int*> counts[] = {{"max-connections", &limits.gate.total},
                                                 {"max-per-address", &limits.gate.perAddress},
                                                 {"max-handshakes", &limits.gate.handshakes}};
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
  std::cerr << "usage: huruf_gift_service serve|add|list|disable --db FILE ...\n";
  return 2;
}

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  Args args = parse(argc, argv);
  if (!args.options.count("db")) return usage();
  GiftCodeBook book(args.options["db"]);
  if (!book.ok()) {
    std::cerr << "cannot open " << args.options["db"] << ": " << book.error() << "\n";
    return 1;
  }
  if (command == "serve") {
    ServiceLimits limits;
    if (!args.options.count("cert") || !args.options.count("key") || !readLimits(args, limits))
      return usage();
    GiftCodeServer server(book, args.options["cert"], args.options["key"], logLine, limits);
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
