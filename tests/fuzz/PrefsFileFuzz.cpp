// The preference store's file text over any bytes: every line is either read or set aside, and
// the values read, written again, read back the same with nothing set aside.

#include "FuzzCheck.h"

#include "engine/prefs/PrefsFile.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <variant>

namespace {

bool SameValue(const Engine::PrefsFile::Value& a, const Engine::PrefsFile::Value& b) {
    if (a.index() != b.index()) return false;
    // Bit for bit, but for the payload of a NaN, which its text does not carry.
    if (const auto* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        return std::isnan(*f) ? std::isnan(g) && std::signbit(*f) == std::signbit(g) : std::memcmp(f, &g, sizeof g) == 0;
    }
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Engine::PrefsFile::Contents contents = Engine::PrefsFile::Parse(text);
    std::size_t setAside = 0;
    for (const auto& line : contents.badLines) setAside += line.size() + 1;
    VX_FUZZ_CHECK(setAside <= size + 1);

    const Engine::PrefsFile::Contents again = Engine::PrefsFile::Parse(Engine::PrefsFile::Format(contents.values));
    VX_FUZZ_CHECK(again.badLines.empty());
    VX_FUZZ_CHECK(again.values.size() == contents.values.size());
    for (auto a = again.values.begin(), b = contents.values.begin(); a != again.values.end(); ++a, ++b)
        VX_FUZZ_CHECK(a->first == b->first && SameValue(a->second, b->second));
    return 0;
}
