/*
 * Checks how settings text becomes key/value pairs and a list of problems. The parser cases run on
 * bytes in memory and compare values and problems together, so a bad line must be reported without
 * costing the good lines around it. The file cases use a temporary folder and expect exceptions,
 * since there is no content to parse.
 */
#include "base/io/KeyValueFile.h"

#include "base/errors/Exception.h"
#include "base/io/TextFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Copies by length, so the zero bytes of UTF-16 text survive.
std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Settings files as editors and accidents leave them: what can be read is read, and everything
// else is named as a problem instead of turning into keys nobody asks for.
TEST(KeyValueFileTest, HostileFilesReadWhatTheyCanAndNameTheRest) {
    const std::string text = "ApiHost = dev.example\nSupportEmail=help@example\n";
    // Problem lines count from 1, comments included. Unmarked UTF-16LE is split at the 0A byte, so
    // the 00 of each newline starts the next line; two newlines leave a third line holding a
    // single 00, hence three problems. The NUL row passes the length 12 because construction from
    // the bare literal would stop at the first zero.
    const struct {
        const char* name;
        std::string bytes;
        vx::KeyValues values;
        std::vector<std::string> problems;
    } cases[] = {
        {"plain", text, {{"ApiHost", "dev.example"}, {"SupportEmail", "help@example"}}, {}},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF" + text, {{"ApiHost", "dev.example"}, {"SupportEmail", "help@example"}}, {}},
        {"CR LF line ends", "ApiHost = dev.example\r\nSupportEmail=help@example\r\n",
         {{"ApiHost", "dev.example"}, {"SupportEmail", "help@example"}}, {}},
        {"UTF-16LE with its mark", Bytes(vx::TextFile::EncodeUtf16Le("ApiHost = dév.example\n", true)),
         {{"ApiHost", "dév.example"}}, {}},
        {"UTF-16LE without a mark", Bytes(vx::TextFile::EncodeUtf16Le("ApiHost = dev.example\nAdsGameId=7\n", false)),
         {}, {"line 1 is not UTF-8 text", "line 2 is not UTF-8 text", "line 3 is not UTF-8 text"}},
        {"invalid UTF-8 in one line", "ApiHost = dev.example\nName = \xC3(\nAdsGameId=7", {{"ApiHost", "dev.example"}, {"AdsGameId", "7"}},
         {"line 2 is not UTF-8 text"}},
        {"line without '='", "# comment\nApiHost dev.example\nAdsGameId=7\n", {{"AdsGameId", "7"}}, {"line 2 has no '='"}},
        {"line without a key", " = orphan\n", {}, {"line 1 has no key"}},
        {"value holding '='", "Query = a=b\n", {{"Query", "a=b"}}, {}},
        {"later key wins", "A=1\nA=2\n", {{"A", "2"}}, {}},
        {"NUL byte inside a line", std::string("A=1\0B=2\nC=3\n", 12), {{"C", "3"}}, {"line 1 is not UTF-8 text"}},
        {"nothing", "", {}, {}},
        {"only the mark", "\xEF\xBB\xBF", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vx::KeyValueFile file = vx::ParseKeyValueFile(c.bytes);
        EXPECT_EQ(file.Values, c.values);
        EXPECT_EQ(file.Problems, c.problems);
    }
}

TEST(KeyValueFileTest, AFileThatCannotBeReadSaysWhy) {
    const auto dir = std::filesystem::temp_directory_path() / ("vx-keyvalue-" + std::to_string(::getpid()));
    // A folder with a file's name exists but cannot be read as one, which sets this failure apart
    // from a missing file.
    std::filesystem::create_directories(dir / "folder.conf");
    EXPECT_THROW(vx::ReadKeyValueFile(dir / "missing.conf"), vx::FileNotFoundException);
    try {
        vx::ReadKeyValueFile(dir / "folder.conf");
        ADD_FAILURE() << "a folder was read";
    } catch (const vx::IOException& e) {
        EXPECT_NE(e.Message().find("folder.conf"), std::string::npos) << e.Message();
    }
    std::filesystem::remove_all(dir);
}

} // namespace
