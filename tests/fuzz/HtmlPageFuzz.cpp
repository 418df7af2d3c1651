// The REST client's reader of HTML error pages over any text. Its summary is the one the reading
// of each element as "the shortest text between an opening tag without attributes and the next
// closing tag of the same name, on one line" gives, with each part cut to the error texts' length;
// a small page is checked against that reading done the slow way, by trying every opening tag.

#include "FuzzCheck.h"

#include "backend/RestClient.h"

#include "base/text/Format.h"
#include "base/text/Utf.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kShown = 200;

// The element's inner text by trying each opening tag in turn and each closing tag after it.
std::string SlowElement(const std::string& content, const std::string& tag, const char* format) {
    std::string lower = content;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    const bool heading = tag == "h";
    const auto tagEnd = [&](std::size_t at) -> std::size_t {
        if (lower.compare(at, tag.size(), tag) != 0) return std::string::npos;
        std::size_t end = at + tag.size();
        if (heading) {
            if (end >= lower.size() || !std::isdigit(static_cast<unsigned char>(lower[end]))) return std::string::npos;
            ++end;
        }
        return end < lower.size() && lower[end] == '>' ? end + 1 : std::string::npos;
    };
    for (std::size_t open = lower.find('<'); open != std::string::npos; open = lower.find('<', open + 1)) {
        const std::size_t start = tagEnd(open + 1);
        if (start == std::string::npos) continue;
        const std::size_t lineEnd = std::min(lower.find('\n', start), lower.size());
        for (std::size_t close = lower.find("</", start); close != std::string::npos && close < lineEnd;
             close = lower.find("</", close + 1)) {
            if (tagEnd(close + 2) == std::string::npos) continue;
            std::string inner = content.substr(start, close - start);
            if (inner.size() > kShown) inner = std::string(vx::Utf8Prefix(inner, kShown)) + "...";
            return vx::Format(format, inner);
        }
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace rest = Vexlings::Game::ApiProxy::rest_detail;
    const std::string page(reinterpret_cast<const char*>(data), size);
    const std::string uri = "https://api.example/x";
    const std::string summary = rest::FormatErrorMessageFromReturnedHtmlPage(page, uri);
    const std::string head = "HTML Page returned. Details:";
    VX_FUZZ_CHECK(summary.compare(0, head.size(), head) == 0);
    VX_FUZZ_CHECK(summary.size() >= head.size() + uri.size() + 1 && summary.compare(summary.size() - uri.size() - 1, std::string::npos, "\n" + uri) == 0);
    // Three parts of a label, the shown text and its "..." at most.
    VX_FUZZ_CHECK(summary.size() <= head.size() + 3 * (12 + kShown + 3) + 1 + uri.size());
    if (size <= 4096) {
        const std::string expected = head + SlowElement(page, "title", "\nTitle: {0}") + SlowElement(page, "h", "\nHeader: {0}") +
                                     SlowElement(page, "p", "\nParagraph: {0}") + "\n" + uri;
        if (summary != expected) {
            std::fprintf(stderr, "summary:\n%s\nexpected:\n%s\n", summary.c_str(), expected.c_str());
            std::abort();
        }
        std::string upper = page;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        VX_FUZZ_CHECK(rest::IsHtmlPage(page) == (upper.find("<HTML>") != std::string::npos));
    }
    return 0;
}
