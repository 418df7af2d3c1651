/*
 * Hashes bytes in one OpenSSL call and, for text, passes the digest on to Base64Encode.
 */
#include "base/codec/Sha256.h"

#include "base/codec/Base64.h"
#include "base/errors/Exception.h"

#include <openssl/evp.h>

namespace vx {

std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, 32> digest{};
    unsigned int length = 0;
    // EVP_Digest returns 1 on success.
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size())
        throw InvalidOperationException("SHA-256 is not available.");
    return digest;
}

std::string Sha256Base64(std::string_view text) {
    auto digest = Sha256({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    // 32 bytes always give 44 characters, the last one '='.
    return Base64Encode(digest);
}

} // namespace vx
