/*
 * Checks reading and writing text across Unicode encodings, on real files and in memory. Strings
 * are UTF-8 inside the program; writing text produces UTF-16LE with a mark, and reading picks the
 * encoding from the mark, taking UTF-16LE when there is none. Ill-formed data becomes U+FFFD
 * instead of an error, while file system failures are thrown.
 */
#include "base/io/TextFile.h"

#include "base/errors/Exception.h"
#include "base/text/Utf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Gives each test its own empty folder, named after the process and the test so that parallel runs
// do not share files, and removes it afterwards.
class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("vx-textfile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that ended early may have left files under the same
        // name.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
};

// "Aé€😀": one, two, three and four UTF-8 bytes; the last needs a surrogate pair in UTF-16.
const std::string kText = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

TEST_F(TextFileTest, WritesUtf16LeWithByteOrderMark) {
    fs::path path = _dir / "out.txt";
    vx::TextFile::WriteAllText(path, kText);
    // U+1F600 minus 0x10000 is 0xF600; its upper ten bits give D83D and its lower ten DE00, stored
    // low byte first as 3D D8 00 DE.
    EXPECT_EQ(vx::TextFile::ReadAllBytes(path),
              (Bytes{0xFF, 0xFE, 'A', 0, 0xE9, 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(vx::TextFile::ReadAllText(path), kText);
    EXPECT_EQ(vx::TextFile::EncodeUtf16Le("Hi", false), (Bytes{'H', 0, 'i', 0}));
}

TEST_F(TextFileTest, ReadsEveryByteOrderMark) {
    struct Case {
        const char* kind;
        Bytes bytes;
    };
    // The UTF-32LE mark begins with the UTF-16LE mark FF FE, so the four-byte form has to be
    // recognised first.
    const Case cases[] = {
        {"utf-8", {0xEF, 0xBB, 0xBF, 'A', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}},
        {"utf-16le", {0xFF, 0xFE, 'A', 0, 0xE9, 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}},
        {"utf-16be", {0xFE, 0xFF, 0, 'A', 0, 0xE9, 0x20, 0xAC, 0xD8, 0x3D, 0xDE, 0x00}},
        {"utf-32le", {0xFF, 0xFE, 0, 0, 'A', 0, 0, 0, 0xE9, 0, 0, 0, 0xAC, 0x20, 0, 0, 0x00, 0xF6, 0x01, 0}},
        {"utf-32be", {0, 0, 0xFE, 0xFF, 0, 0, 0, 'A', 0, 0, 0, 0xE9, 0, 0, 0x20, 0xAC, 0, 0x01, 0xF6, 0x00}},
        {"no mark", {'A', 0, 0xE9, 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}},
    };
    for (const Case& c : cases) {
        fs::path path = _dir / c.kind;
        vx::TextFile::WriteAllBytes(path, c.bytes);
        EXPECT_EQ(vx::TextFile::ReadAllText(path), kText) << c.kind;
    }
}

TEST_F(TextFileTest, IllFormedDataBecomesReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        Bytes bytes;
        std::string expected;
    };
    // The number of replacements matters: E2 82 before 'b' is a valid start cut short and counts
    // once, but ED may not be followed by A0, so ED A0 80 yields three. The UTF-32LE row encodes
    // 0x110000, one past the last code point.
    const Case cases[] = {
        {{0xFF, 0xFE, 0x3D, 0xD8, 'x', 0}, r + "x"},           // lone high surrogate
        {{0xFF, 0xFE, 'x', 0, 'y'}, "x" + r},                    // odd byte count
        {{0xEF, 0xBB, 0xBF, 'a', 0xE2, 0x82, 'b', 0xFF}, "a" + r + "b" + r}, // truncated sequence, bad byte
        {{0xEF, 0xBB, 0xBF, 0xED, 0xA0, 0x80}, r + r + r},         // encoded surrogate
        {{0xFF, 0xFE, 0, 0, 0, 0, 0x11, 0}, r},                    // beyond U+10FFFF
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(vx::TextFile::DecodeText(c.bytes), c.expected);
    EXPECT_EQ(vx::Utf16ToUtf8(vx::Utf8ToUtf16(kText)), kText);
}

TEST_F(TextFileTest, FailuresNameThePathAndTheReason) {
    fs::path missing = _dir / "missing.txt";
    try {
        vx::TextFile::ReadAllBytes(missing);
        FAIL() << "expected FileNotFoundException";
    } catch (const vx::FileNotFoundException& e) {
        EXPECT_NE(e.Message().find(missing.string()), std::string::npos);
        EXPECT_NE(e.Message().find("No such file or directory"), std::string::npos);
    }
    EXPECT_THROW(vx::TextFile::ReadAllText(_dir / "nofolder" / "x.txt"), vx::FileNotFoundException);
    // Writing does not create the missing parent folder.
    EXPECT_THROW(vx::TextFile::WriteAllText(_dir / "nofolder" / "x.txt", "x"), vx::IOException);
    try {
        vx::TextFile::ReadAllBytes(_dir);
        FAIL() << "expected IOException";
    } catch (const vx::FileNotFoundException&) {
        FAIL() << "a folder exists";
    } catch (const vx::IOException& e) {
        EXPECT_NE(e.Message().find("directory"), std::string::npos) << e.Message();
    }
}

} // namespace
