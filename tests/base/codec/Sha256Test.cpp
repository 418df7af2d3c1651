/*
 * Checks SHA-256 against known digests and Base64 in both directions, including text the decoder
 * must refuse.
 */
#include "base/codec/Base64.h"
#include "base/codec/Sha256.h"
#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Sha256Test, KnownVectors) {
    EXPECT_EQ(vx::Sha256Base64("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    EXPECT_EQ(vx::Sha256Base64(""), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
    auto digest = vx::Sha256(Bytes{'a', 'b', 'c'});
    EXPECT_EQ(digest[0], 0xBA);
    EXPECT_EQ(digest[31], 0xAD);
}

TEST(Sha256Test, Base64EncodesAndDecodes) {
    struct Case {
        std::string raw, encoded;
    };
    // The rows cover each padding length. FB FF splits into the six-bit values 62, 63 and 60,
    // which reaches the + and / of the standard alphabet.
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                          {"\xFB\xFF", "+/8="}};
    for (const Case& c : cases) {
        Bytes raw(c.raw.begin(), c.raw.end());
        EXPECT_EQ(vx::Base64Encode(raw), c.encoded);
        EXPECT_EQ(vx::Base64Decode(c.encoded), raw);
    }
    EXPECT_EQ(vx::Base64Decode(" Zm9v\r\nYg== "), (Bytes{'f', 'o', 'o', 'b'}));
}

TEST(Sha256Test, Base64RejectsMalformedText) {
    // Refused are missing or misplaced padding, text after the padding, a foreign character and
    // the '-' of the URL-safe alphabet.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zg==Zg==", "Z=g=", "Zm-v"})
        EXPECT_THROW(vx::Base64Decode(bad), vx::FormatException) << bad;
}

} // namespace
