/*
 * Wraps OpenSSL's random, digest, HMAC and key-stretching calls in functions that take and return
 * strings. Binary results leave as text: digests and salts as hexadecimal through Hex, signatures
 * and tokens through Base64Encode. HashPassword and VerifyPassword have to derive their digest in
 * exactly the same way, and SameSecret does the final comparison. The functions share no mutable
 * state.
 */
#include "tools/devserver/security/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Vexlings::DevServer {

namespace {

// Enough stretching to make a leaked digest useless for guessing, few enough rounds that a test
// suite logging in hundreds of times stays quick.
constexpr int kPasswordRounds = 4096;

// The high half of each byte comes first, so 0x3f becomes "3f" and the text is twice as long as
// the data.
std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 0x0f];
    }
    return text;
}

// A generator failure throws, so a buffer still full of zeros is never handed out as random.
std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("The secure random generator failed");
    return bytes;
}

} // namespace

// 32 bytes give 44 Base64 characters, one of them padding, so the default token has 43. Swapping
// '+' and '/' and dropping '=' lets it stand in a URL or form without escaping.
std::string RandomToken(std::size_t bytes) {
    std::string text = Base64Encode(RandomBytes(bytes));
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    text.erase(std::remove(text.begin(), text.end(), '='), text.end());
    return text;
}

// Unsalted, so the same token gives the same 64 characters each time and the digest can serve as a
// map key.
std::string DigestOf(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return Hex(digest, sizeof digest);
}

// The 32-byte result makes 44 characters that can include '+', '/' and '=', so it needs UrlEncode
// before it goes into a query.
std::string Signature(std::string_view key, std::string_view text) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), mac, &length);
    return Base64Encode(std::string_view(reinterpret_cast<const char*>(mac), length));
}

// CRYPTO_memcmp reads the same number of bytes from both sides, so unequal lengths have to be
// turned away first.
bool SameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The salt fed to the derivation is its 32 hexadecimal characters, not the 16 raw bytes;
// VerifyPassword relies on that. A fresh salt makes two hashes of one password differ.
PasswordDigest HashPassword(std::string_view password) {
    PasswordDigest result;
    result.Salt = Hex(reinterpret_cast<const unsigned char*>(RandomBytes(16).data()), 16);
    unsigned char digest[32];
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(result.Salt.data()), static_cast<int>(result.Salt.size()),
                      kPasswordRounds, EVP_sha256(), sizeof digest, digest);
    result.Digest = Hex(digest, sizeof digest);
    return result;
}

// The round count is not stored with the digest, so changing kPasswordRounds makes earlier digests
// fail here.
bool VerifyPassword(std::string_view password, const PasswordDigest& expected) {
    unsigned char digest[32];
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(expected.Salt.data()),
                      static_cast<int>(expected.Salt.size()), kPasswordRounds, EVP_sha256(), sizeof digest, digest);
    return SameSecret(Hex(digest, sizeof digest), expected.Digest);
}

// Every started group of three bytes takes four characters: 5 bytes give 8. EVP_EncodeBlock also
// writes a closing zero, which falls on the string's own terminator.
std::string Base64Encode(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::string Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw std::invalid_argument("Not Base64 text");
    std::string bytes(text.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0) throw std::invalid_argument("Not Base64 text");
    std::size_t size = static_cast<std::size_t>(written);
    // The block decoder counts the padding as zero bytes.
    if (!text.empty() && text.back() == '=') --size;
    // "TQ==" decodes to three bytes, and the two padding checks cut them to the single byte "M".
    if (text.size() > 1 && text[text.size() - 2] == '=') --size;
    bytes.resize(size);
    return bytes;
}

std::string UrlEncode(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    // The unsigned type matters: a negative char would be invalid for isalnum and would index
    // outside kDigits. Text is escaped byte by byte, so a two-byte UTF-8 letter becomes two
    // escapes.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kDigits[c >> 4];
            encoded += kDigits[c & 0x0f];
        }
    }
    return encoded;
}

std::string UrlDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%') {
            // Both digits must be present and hexadecimal before stoi runs, as stoi alone would
            // also take a sign or a leading space, such as "+4".
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
                throw std::invalid_argument("Malformed percent escape");
            decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace Vexlings::DevServer
