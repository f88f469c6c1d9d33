/*
 * Makes short-lived certificates with OpenSSL and runs the two ends of loopback TLS connections
 * with them. A TestCa signs itself, writes its certificate for clients to trust, then issues
 * server certificates that the gift service or a scripted peer loads from PEM files. Both servers
 * take a port chosen by the system and serve in the background until destroyed. The raw client
 * works on a bare socket, and its sends and reads switch from plain TCP to TLS once a handshake
 * has been tried.
 */
#include "tests/tls/TestTls.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <random>

namespace testtls {

namespace {

EVP_PKEY* newKey() {
  return EVP_EC_gen("P-256");
}

// Writes whichever of the two is not null. The key goes out unencrypted, as no cipher is given, so
// a server can load it without a passphrase.
void writePem(const std::string& path, X509* cert, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return;
  if (cert) PEM_write_X509(f, cert);
  if (key) PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
}

// The issuer is needed for extensions derived from it, such as the authority key identifier; a
// self-signed certificate passes itself. X509_add_ext stores a copy, so the extension made here is
// freed either way.
void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (ext) X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// Returns an unsigned certificate that the caller must give an issuer and extensions, sign and
// free. The certificate takes its own reference to the key, so the caller still frees its own.
X509* newCert(EVP_PKEY* key, const std::string& commonName) {
  X509* cert = X509_new();
  // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert, 2);
  static thread_local std::mt19937_64 serials{std::random_device{}()};
  // The shift keeps the serial below 2^63, so it encodes as a positive integer of at most 8 bytes.
  ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert), serials() >> 1);
  // Valid from an hour ago, so a clock slightly behind still accepts it, until a day from now.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                             -1, -1, 0);
  return cert;
}

bool isAddress(const std::string& name) {
  return !name.empty() && name.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

TempFolder::TempFolder() {
  std::random_device rd;
  // Two random numbers in the name keep tests running at the same time apart.
  path = std::filesystem::temp_directory_path() / ("huruf-tls-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
  // With an error code the removal reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

TestCa::TestCa(const std::filesystem::path& folder, const std::string& name) : folder_(folder) {
  EVP_PKEY* key = newKey();
  X509* cert = newCert(key, name);
  // Subject and issuer are the same name, which makes this a self-signed root.
  X509_set_issuer_name(cert, X509_get_subject_name(cert));
  addExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
  // Issued certificates copy this identifier into their authority key identifier, so the root must
  // have it before it issues any.
  addExtension(cert, cert, NID_subject_key_identifier, "hash");
  // The signature covers the extensions, so signing comes after all of them.
  X509_sign(cert, key, EVP_sha256());
  key_ = key;
  cert_ = cert;
  // The name is part of the file name, so CAs with different names can share a folder: "test"
  // gives "test-ca.pem".
  caFile_ = (folder_ / (name + "-ca.pem")).string();
  writePem(caFile_, cert, nullptr);
}

TestCa::~TestCa() {
  X509_free(static_cast<X509*>(cert_));
  EVP_PKEY_free(static_cast<EVP_PKEY*>(key_));
}

// Each call makes a new key. The first name also becomes the common name, and the files outlive
// the OpenSSL objects, which are freed here.
CertFiles TestCa::issue(const std::string& fileStem, const std::vector<std::string>& names) const {
  auto* caCert = static_cast<X509*>(cert_);
  EVP_PKEY* key = newKey();
  X509* cert = newCert(key, names.empty() ? "server" : names.front());
  X509_set_issuer_name(cert, X509_get_subject_name(caCert));
  std::string san;
  for (const auto& n : names) san += (san.empty() ? "" : ",") + std::string(isAddress(n) ? "IP:" : "DNS:") + n;
  addExtension(cert, caCert, NID_basic_constraints, "critical,CA:FALSE");
  addExtension(cert, caCert, NID_ext_key_usage, "serverAuth");
  addExtension(cert, caCert, NID_authority_key_identifier, "keyid");
  if (!san.empty()) addExtension(cert, caCert, NID_subject_alt_name, san);
  X509_sign(cert, static_cast<EVP_PKEY*>(key_), EVP_sha256());
  CertFiles files{(folder_ / (fileStem + "-cert.pem")).string(), (folder_ / (fileStem + "-key.pem")).string()};
  writePem(files.cert, cert, nullptr);
  writePem(files.key, nullptr, key);
  X509_free(cert);
  EVP_PKEY_free(key);
  return files;
}

LoopbackGiftService::LoopbackGiftService(const TestCa& ca, ServiceLimits limits, const std::string& database,
                                         SyncLimits syncLimits)
    : book(database) {
  CertFiles files = ca.issue("gift-service", {"127.0.0.1", "localhost"});
  // The log callback holds its own shared pointers to the lines and the mutex. Those members are
  // declared after the server and so destroyed before it, yet a line logged during shutdown still
  // has somewhere to go.
  server = std::make_unique<GiftCodeServer>(
      book, files.cert, files.key,
      [lines = lines, m = linesMutex](const std::string& line) {
        std::lock_guard lock(*m);
        lines->push_back(line);
      },
      limits, syncLimits);
  // Port 0 lets the system choose; the server starts only if the bind gave a port.
  port = server->bind("127.0.0.1", 0);
  if (port > 0) server->start();
}

std::vector<std::string> LoopbackGiftService::log() const {
  // Returns a copy made under the lock, as the server may be adding lines meanwhile.
  std::lock_guard lock(*linesMutex);
  return *lines;
}

ScriptedPeer::ScriptedPeer(const CertFiles& files, httplib::Server::Handler handler)
    : server(files.cert.c_str(), files.key.c_str()) {
  server.Post("/check", [this, handler](const httplib::Request& req, httplib::Response& res) {
    {
      // The lock ends before the handler runs, so a slow handler does not hold it, and the code is
      // stored before the count rises.
      std::lock_guard lock(mutex);
      lastCode = req.get_param_value("code");
    }
    ++requests;
    handler(req, res);
  });
  // Binding before the thread starts makes the port known to the caller at once.
  port = server.bind_to_any_port("127.0.0.1");
  thread = std::thread([this] { server.listen_after_bind(); });
  // Waits up to about 5 s for the listener, so that a test's first request or an early stop()
  // meets a running server.
  for (int waited = 0; !server.is_running() && waited < 5000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ScriptedPeer::~ScriptedPeer() {
  server.stop();
  // stop() makes the listening call return. The thread must be joined before its members go, since
  // destroying a joinable std::thread ends the program.
  thread.join();
}

RawTlsClient::RawTlsClient(const std::string& caFile, int port, const std::string& from) : caFile_(caFile) {
  // A write to a connection the service cut must fail, not end the test.
  std::signal(SIGPIPE, SIG_IGN);
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The source port stays 0, so the system picks one while the address is fixed to `from`.
  sockaddr_in source{};
  source.sin_family = AF_INET;
  inet_pton(AF_INET, from.c_str(), &source.sin_addr);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(static_cast<uint16_t>(port));
  target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
      ::connect(fd_, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
    if (fd_ >= 0) ::close(fd_);
    // Any failure leaves -1, which connected() and the other methods test for.
    fd_ = -1;
  }
}

RawTlsClient::~RawTlsClient() {
  if (ssl_) SSL_free(static_cast<SSL*>(ssl_));
  if (ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
  if (fd_ >= 0) ::close(fd_);
}

bool RawTlsClient::handshake(std::chrono::milliseconds limit) {
  if (fd_ < 0) return false;
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  ctx_ = ctx;
  SSL_CTX_load_verify_locations(ctx, caFile_.c_str(), nullptr);
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  SSL* ssl = SSL_new(ctx);
  ssl_ = ssl;
  SSL_set_fd(ssl, fd_);
  // Splits the limit into seconds and microseconds: 2500 ms becomes 2 s and 500000 us. It bounds
  // each blocking receive, not the handshake as a whole, and stays set for later reads.
  timeval t{static_cast<time_t>(limit.count() / 1000), static_cast<suseconds_t>(limit.count() % 1000 * 1000)};
  ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
  return SSL_connect(ssl) == 1;
}

bool RawTlsClient::send(std::string_view bytes) {
  if (fd_ < 0) return false;
  // Before a handshake the bytes go out as they are, so a test can send something that is not TLS.
  if (!ssl_) return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  return SSL_write(static_cast<SSL*>(ssl_), bytes.data(), static_cast<int>(bytes.size())) > 0;
}

bool RawTlsClient::closedByService() {
  if (fd_ < 0) return true;
  pollfd p{fd_, POLLIN, 0};
  // A zero timeout only asks: nothing waiting means the connection is still open and quiet.
  if (::poll(&p, 1, 0) <= 0) return false;
  if (!ssl_) return true;
  // Readable may be no more than TLS's own messages (session tickets): read them without waiting.
  const int flags = ::fcntl(fd_, F_GETFL);
  ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  char byte;
  const int n = SSL_read(static_cast<SSL*>(ssl_), &byte, 1);
  // Wanting more input means only TLS's own messages had arrived. A data byte, a close or an error
  // counts as true, and a data byte read here is gone for later reads.
  const bool quiet = n < 0 && SSL_get_error(static_cast<SSL*>(ssl_), n) == SSL_ERROR_WANT_READ;
  ::fcntl(fd_, F_SETFL, flags);
  return !quiet;
}

std::string RawTlsClient::readUntilClosed(std::chrono::milliseconds limit) {
  std::string got;
  if (fd_ < 0) return got;
  const auto end = std::chrono::steady_clock::now() + limit;
  char buffer[4096];
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd_, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    // At least 1 ms: zero would spin, and a negative timeout, possible if the deadline passes just
    // after the loop's check, would make poll wait forever.
    if (::poll(&p, 1, static_cast<int>(std::max<long long>(1, left.count()))) <= 0) continue;
    const int n = ssl_ ? SSL_read(static_cast<SSL*>(ssl_), buffer, sizeof buffer)
                       : static_cast<int>(::recv(fd_, buffer, sizeof buffer, 0));
    // A close or a failed read ends the loop, and what was gathered so far is still returned.
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

}  // namespace testtls
