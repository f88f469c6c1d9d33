/*
 * Turns random bytes into the texts handed to clients, and checks and normalises such texts when
 * they come back. newAccountId, newSecret and newTransferCode all draw on randomBytes, which
 * throws rather than return weak bytes. readBearer ties the checks together: it splits the header,
 * tests the id with isAccountId, decodes the secret with secretBytes and passes on only its hash.
 * Nothing here keeps state, and malformed input gives false or an empty optional.
 */
#include "server/Credentials.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <stdexcept>

namespace credentials {

namespace {

constexpr std::string_view kCrockford = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t kAccountLength = 26;
constexpr std::size_t kSecretBytes = 32;
constexpr std::size_t kSecretLength = 43;

std::string randomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  // Without the generator there is no safe credential to hand out: better no answer than a guessable one.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
    throw std::runtime_error("no random bytes");
  return bytes;
}

std::string base64url(std::string_view bytes) {
  // EVP_EncodeBlock writes 4 characters for every 3 bytes begun, plus a closing NUL that its
  // result leaves out. For 32 bytes that is room for 45, a result of 44, and 43 once the one '='
  // is gone.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  while (!out.empty() && out.back() == '=') out.pop_back();
  std::replace(out.begin(), out.end(), '+', '-');
  std::replace(out.begin(), out.end(), '/', '_');
  return out;
}

}  // namespace

std::string newAccountId() {
  const std::string bytes = randomBytes(16);
  std::string id;
  unsigned buffer = 0;
  int bits = 0;
  for (unsigned char byte : bytes) {
    buffer = (buffer << 8) | byte;
    bits += 8;
    // At most 4 bits are left over from the byte before, so 12 are waiting at the most; older bits
    // shifted up in the buffer are masked away by the 31.
    while (bits >= 5) {
      id += kCrockford[(buffer >> (bits - 5)) & 31];
      bits -= 5;
    }
  }
  // 128 bits fill 25 characters and leave 3 bits; these are moved up by 2 zero bits to make the
  // 26th.
  if (bits > 0) id += kCrockford[(buffer << (5 - bits)) & 31];
  return id;
}

std::string newSecret() {
  return base64url(randomBytes(kSecretBytes));
}

std::string newTransferCode() {
  std::string code;
  // Only bytes below 240 (8 × 30), so every letter of the alphabet is equally likely.
  while (code.size() < 8) {
    // A round of 16 bytes usually yields more than 8 usable ones and the surplus is dropped; if
    // too many were 240 or above, the outer loop draws another round.
    for (unsigned char byte : randomBytes(16)) {
      if (byte < 240 && code.size() < 8) code += kTransferAlphabet[byte % kTransferAlphabet.size()];
    }
  }
  return code;
}

bool isAccountId(std::string_view text) {
  return text.size() == kAccountLength && std::all_of(text.begin(), text.end(), [](char c) {
           return kCrockford.find(c) != std::string_view::npos;
         });
}

std::optional<std::string> secretBytes(std::string_view text) {
  if (text.size() != kSecretLength) return std::nullopt;
  std::string standard(text);
  for (char& c : standard) {
    if (c == '-') {
      c = '+';
    } else if (c == '_') {
      c = '/';
    } else if (!std::isalnum(static_cast<unsigned char>(c))) {
      return std::nullopt;
    }
  }
  standard += '=';
  // 44 characters decode to 33 bytes, because EVP_DecodeBlock counts the padding as a zero byte.
  // The buffer needs room for that byte, which the resize then cuts off.
  std::string bytes(kSecretBytes + 1, '\0');
  if (EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                      reinterpret_cast<const unsigned char*>(standard.data()),
                      static_cast<int>(standard.size())) < 0)
    return std::nullopt;
  bytes.resize(kSecretBytes);
  // Only the one spelling of each secret: stray low bits in the last character would make others.
  if (base64url(bytes) != text) return std::nullopt;
  return bytes;
}

std::optional<std::string> transferCode(std::string_view typed) {
  if (typed.size() != 8) return std::nullopt;
  std::string code(typed);
  for (char& c : code) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (kTransferAlphabet.find(c) == std::string_view::npos) return std::nullopt;
  }
  return code;
}

std::string sha256Hex(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char d : digest) {
    hex += kHex[d >> 4];
    hex += kHex[d & 15];
  }
  return hex;
}

bool sameHash(const std::string& a, const std::string& b) {
  // CRYPTO_memcmp takes the same time wherever the first difference lies; it needs equal lengths,
  // so those are compared first.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<Bearer> readBearer(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  if (header.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  header.remove_prefix(kScheme.size());
  // Neither alphabet contains a dot, so the first one is the separator, and a second one makes
  // secretBytes refuse the rest.
  const std::size_t dot = header.find('.');
  if (dot == std::string_view::npos || !isAccountId(header.substr(0, dot))) return std::nullopt;
  const auto secret = secretBytes(header.substr(dot + 1));
  if (!secret) return std::nullopt;
  return Bearer{std::string(header.substr(0, dot)), sha256Hex(*secret)};
}

}  // namespace credentials
