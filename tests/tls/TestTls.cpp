#include "tests/tls/TestTls.h"

#include <openssl/evp.h>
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

// Either pointer may be null, and only what is given is written. A path that cannot be opened
// leaves no file and reports nothing.
void writePem(const std::string& path, X509* cert, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return;
  if (cert) PEM_write_X509(f, cert);
  if (key) PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
}

// Both certificates go into the context because "hash" is computed from the subject's key and
// "keyid" is taken from the issuer. X509_add_ext stores a copy, so ext is freed here.
void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (ext) X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// The result has no issuer or signature yet: the caller sets the issuer, adds extensions, signs
// last and frees it.
X509* newCert(EVP_PKEY* key, const std::string& commonName) {
  X509* cert = X509_new();
  // The field counts from zero, so 2 means X.509 v3, which extensions require.
  X509_set_version(cert, 2);
  static thread_local std::mt19937_64 serials{std::random_device{}()};
  // The shift clears the top bit, so the serial fits in 63 bits.
  ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert), serials() >> 1);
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
  path = std::filesystem::temp_directory_path() / ("huruf-tls-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

TestCa::TestCa(const std::filesystem::path& folder, const std::string& name) : folder_(folder) {
  EVP_PKEY* key = newKey();
  X509* cert = newCert(key, name);
  X509_set_issuer_name(cert, X509_get_subject_name(cert));
  addExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
  // issue refers to this identifier through "keyid", so it has to be on the authority's
  // certificate first.
  addExtension(cert, cert, NID_subject_key_identifier, "hash");
  X509_sign(cert, key, EVP_sha256());
  key_ = key;
  cert_ = cert;
  caFile_ = (folder_ / (name + "-ca.pem")).string();
  writePem(caFile_, cert, nullptr);
}

TestCa::~TestCa() {
  X509_free(static_cast<X509*>(cert_));
  EVP_PKEY_free(static_cast<EVP_PKEY*>(key_));
}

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

LoopbackGiftService::LoopbackGiftService(const TestCa& ca) {
  CertFiles files = ca.issue("gift-service", {"127.0.0.1", "localhost"});
  server = std::make_unique<GiftCodeServer>(book, files.cert, files.key,
                                            [lines = lines, m = linesMutex](const std::string& line) {
                                              std::lock_guard lock(*m);
                                              lines->push_back(line);
                                            });
  // Port 0 lets the system choose a free port. The server starts only if the result is positive.
  port = server->bind("127.0.0.1", 0);
  if (port > 0) server->start();
}

std::vector<std::string> LoopbackGiftService::log() const {
  std::lock_guard lock(*linesMutex);
  return *lines;
}

ScriptedPeer::ScriptedPeer(const CertFiles& files, httplib::Server::Handler handler)
    : server(files.cert.c_str(), files.key.c_str()) {
  server.Post("/check", [this, handler](const httplib::Request& req, httplib::Response& res) {
    {
      // The lock ends before the handler runs, so a slow handler does not block readers of
      // lastCode.
      std::lock_guard lock(mutex);
      lastCode = req.get_param_value("code");
    }
    ++requests;
    handler(req, res);
  });
  port = server.bind_to_any_port("127.0.0.1");
  thread = std::thread([this] { server.listen_after_bind(); });
  // Waits about five seconds at most for the listening thread, because a stop() before the server
  // runs would not end it.
  for (int waited = 0; !server.is_running() && waited < 5000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ScriptedPeer::~ScriptedPeer() {
  server.stop();
  // Destroying a thread that is still joinable would terminate the program.
  thread.join();
}

}  // namespace testtls
