// The parsers of numbers, dates, time spans, GUIDs and decimals; the first byte picks the parser.
// What one reads, written in its round-trip form, reads back as the same value.

#include "FuzzCheck.h"

#include "base/errors/Exception.h"
#include "base/math/Decimal.h"
#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "base/types/Guid.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

template <class T>
void Integer(std::string_view text) {
    T value{};
    const bool read = vx::TryParse<T>(text, value);
    try {
        VX_FUZZ_CHECK(vx::Parse<T>(text) == value && read);
    } catch (const vx::FormatException&) {
        VX_FUZZ_CHECK(!read);
    } catch (const vx::OverflowException&) {
        VX_FUZZ_CHECK(!read);
    }
    if (!read) return;
    T again{};
    VX_FUZZ_CHECK(vx::TryParse<T>(vx::Format("{0}", value), again) && again == value);
}

template <class T>
void Floating(std::string_view text) {
    T value{};
    if (!vx::TryParse<T>(text, value)) return;
    // "R" is the round-trip form: the same bits come back (every NaN stays a NaN).
    T again{};
    VX_FUZZ_CHECK(vx::TryParse<T>(vx::FormatValue(value, "R"), again));
    VX_FUZZ_CHECK(std::isnan(value) ? std::isnan(again) : std::memcmp(&value, &again, sizeof value) == 0);
}

void Decimal(std::string_view text) {
    vx::Decimal value;
    if (!vx::TryParse<vx::Decimal>(text, value)) return;
    vx::Decimal again;
    VX_FUZZ_CHECK(vx::Decimal::TryParse(value.ToString(), again) && again == value && again.Scale() == value.Scale());
}

void Date(std::string_view text) {
    vx::DateTime value;
    if (!vx::DateTime::TryParse(text, value)) return;
    vx::DateTime again;
    VX_FUZZ_CHECK(vx::DateTime::TryParse(value.ToString("o"), again));
    VX_FUZZ_CHECK(again.Ticks() == value.Ticks() && again.Kind() == value.Kind());
}

void Span(std::string_view text) {
    vx::TimeSpan value;
    if (!vx::TimeSpan::TryParse(text, value)) return;
    vx::TimeSpan again;
    VX_FUZZ_CHECK(vx::TimeSpan::TryParse(value.ToString("c"), again) && again == value);
}

void Guid(std::string_view text) {
    vx::Guid value;
    if (!vx::Guid::TryParse(text, value)) return;
    for (const char* format : {"D", "N", "B", "P"}) {
        vx::Guid again;
        VX_FUZZ_CHECK(vx::Guid::TryParse(value.ToString(format), again) && again == value);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Dates with an offset turn into local time: one fixed zone keeps the round trip exact.
    ::setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 10) {
    case 0: Integer<std::int32_t>(text); break;
    case 1: Integer<std::int64_t>(text); break;
    case 2: Integer<std::uint32_t>(text); break;
    case 3: Integer<std::uint64_t>(text); break;
    case 4: Floating<float>(text); break;
    case 5: Floating<double>(text); break;
    case 6: Decimal(text); break;
    case 7: Date(text); break;
    case 8: Span(text); break;
    case 9: Guid(text); break;
    }
    return 0;
}
