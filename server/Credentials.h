// Credentials: account ids, device secrets and transfer codes, made from OpenSSL's random generator, and
// their checks. The service keeps only SHA-256 hashes of secrets and codes, compared in constant time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace credentials {

// 26 characters of Crockford base32: 128 random bits.
std::string newAccountId();
// 43 characters of base64url (no padding): 32 random bytes.
std::string newSecret();
// 8 characters from the transfer alphabet; the first 4 name the code, the last 4 check it.
std::string newTransferCode();
inline constexpr std::string_view kTransferAlphabet = "23456789ABCDEFGHJKMNPQRSTVWXYZ";
inline constexpr std::size_t kTransferNameLength = 4;

bool isAccountId(std::string_view text);
// The 32 bytes of a secret in base64url, or nothing when it is not one.
std::optional<std::string> secretBytes(std::string_view text);
// A typed code made canonical (upper case), or nothing when it cannot be a transfer code.
std::optional<std::string> transferCode(std::string_view typed);

// The hex SHA-256 of the bytes.
std::string sha256Hex(std::string_view bytes);
bool sameHash(const std::string& a, const std::string& b);

struct Bearer {
  std::string account;
  // SHA-256 of the secret's bytes, in hex.
  std::string secretHash;
};
// Reads "Bearer <account>.<secret>".
std::optional<Bearer> readBearer(std::string_view header);

}  // namespace credentials
