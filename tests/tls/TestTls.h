// Test TLS: a certificate authority made at test time, the server certificates it signs, and the gift-code
// service served with them on a free loopback port. Only the test's web client is given the CA, so nothing
// else trusts these certificates and no test turns verification off.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <atomic>
#include <chrono>
#include <functional>
#include <string_view>
#include <thread>

#include <httplib.h>

#include "server/SqliteStore.h"
#include "server/GiftCodeServer.h"

namespace testtls {

// A fresh folder for one test's files, removed with the object.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  std::filesystem::path path;
};

struct CertFiles {
  std::string cert;
  std::string key;
};

// A CA whose certificate is written to ca.pem in the folder; it signs server certificates for the
// names given (DNS names, or IP addresses such as "127.0.0.1").
class TestCa {
 public:
  TestCa(const std::filesystem::path& folder, const std::string& name);
  ~TestCa();
  TestCa(const TestCa&) = delete;
  TestCa& operator=(const TestCa&) = delete;
  const std::string& caFile() const { return caFile_; }
  CertFiles issue(const std::string& fileStem, const std::vector<std::string>& names) const;

 private:
  std::filesystem::path folder_;
  std::string caFile_;
  void* key_ = nullptr;   // EVP_PKEY
  void* cert_ = nullptr;  // X509
};

// The real gift-code service on 127.0.0.1 at a free port.
struct LoopbackGiftService {
  // The codes live in `database` (a file for durable redemptions), in memory by default.
  explicit LoopbackGiftService(const TestCa& ca, ServiceLimits limits = {}, const std::string& database = ":memory:",
                               SyncLimits syncLimits = {});
  std::string base() const { return "https://127.0.0.1:" + std::to_string(port); }
  std::vector<std::string> log() const;

  SqliteStore book{":memory:"};
  std::unique_ptr<GiftCodeServer> server;
  int port = -1;
  std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::mutex> linesMutex = std::make_shared<std::mutex>();
};

// An HTTPS peer on 127.0.0.1 at a free port that answers POST /check as the test says.
struct ScriptedPeer {
  ScriptedPeer(const CertFiles& files, httplib::Server::Handler handler);
  ~ScriptedPeer();
  std::string base() const { return "https://127.0.0.1:" + std::to_string(port); }
  httplib::SSLServer server;
  std::thread thread;
  int port = 0;
  std::atomic<int> requests = 0;
  // The last "code" form value it was sent.
  std::string lastCode;
  std::mutex mutex;
};

// A client that misbehaves on purpose: a TCP connection to 127.0.0.1 (from another loopback address when
// given, such as "127.0.0.2", to stand for another client), a TLS handshake trusting the test CA when
// asked, then whatever bytes the test sends, as slowly as it likes.
class RawTlsClient {
 public:
  RawTlsClient(const std::string& caFile, int port, const std::string& from = "127.0.0.1");
  ~RawTlsClient();
  RawTlsClient(const RawTlsClient&) = delete;
  RawTlsClient& operator=(const RawTlsClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  bool handshake(std::chrono::milliseconds limit);
  // False once the service has closed the connection.
  bool send(std::string_view bytes);
  // Whether the service closed the connection (or sent something) by now, without waiting.
  bool closedByService();
  // Reads until the service closes or the limit passes.
  std::string readUntilClosed(std::chrono::milliseconds limit);

 private:
  int fd_ = -1;
  void* ctx_ = nullptr;  // SSL_CTX
  void* ssl_ = nullptr;  // SSL
  std::string caFile_;
};

}  // namespace testtls
