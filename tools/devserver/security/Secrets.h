#pragma once
// The server's secret-handling primitives: random tokens, keyed signatures, password hashes and the
// text encodings the protocols carry them in. Tokens and passwords are only ever kept as digests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vexlings::DevServer {

// `bytes` random bytes from the system's secure generator, in Base64url without padding.
std::string RandomToken(std::size_t bytes = 32);
// Lower-case hexadecimal SHA-256 of the text: how the server keeps tokens it issued.
std::string DigestOf(std::string_view text);
// Base64 (standard alphabet, padded) of HMAC-SHA256 of `text` under `key`.
std::string Signature(std::string_view key, std::string_view text);
// Compares in time independent of where the texts differ.
bool SameSecret(std::string_view a, std::string_view b);

// A salted, stretched password digest.
struct PasswordDigest {
    std::string Salt;
    std::string Digest;
};
PasswordDigest HashPassword(std::string_view password);
bool VerifyPassword(std::string_view password, const PasswordDigest& digest);

std::string Base64Encode(std::string_view bytes);
// Throws std::invalid_argument on text that is not Base64.
std::string Base64Decode(std::string_view text);
// Percent-encoding of everything but unreserved characters (RFC 3986).
std::string UrlEncode(std::string_view text);
// '+' reads as a space, as form bodies write it; a malformed escape throws std::invalid_argument.
std::string UrlDecode(std::string_view text);
std::string ToLower(std::string_view text);

} // namespace Vexlings::DevServer
