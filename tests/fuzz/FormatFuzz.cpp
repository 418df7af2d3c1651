// The composite formatter over any format text, with arguments of every kind it formats.

#include "FuzzCheck.h"

#include "base/errors/Exception.h"
#include "base/math/Decimal.h"
#include "base/text/Format.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "base/types/Guid.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <string>

// Splits the input into one value of each kind, a format text and a trailing string, then formats
// them twice: all together through the composite format, and one by one with the start of that
// same text as item format. A FormatException is an accepted outcome in both passes; any other
// exception leaves the function and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto integer = input.ConsumeIntegral<std::int64_t>();
    const auto number = input.ConsumeFloatingPoint<double>();
    const auto single = input.ConsumeFloatingPoint<float>();
    // Stays at its default value when the constructor below refuses the parts drawn.
    vx::Decimal money;
    try {
        money = vx::Decimal(input.ConsumeIntegral<std::uint32_t>(), input.ConsumeIntegral<std::uint32_t>(),
                            input.ConsumeIntegral<std::uint32_t>(), input.ConsumeBool(),
                            input.ConsumeIntegralInRange(0, 28));
    } catch (const vx::Exception&) {
    }
    // Built outside any try, so the ticks and the kind are drawn within fixed ranges.
    const vx::DateTime date(input.ConsumeIntegralInRange<std::int64_t>(0, vx::DateTime::MaxTicks),
                            static_cast<vx::DateTimeKind>(input.ConsumeIntegralInRange(0, 2)));
    const vx::TimeSpan span(input.ConsumeIntegral<std::int64_t>());
    std::array<std::uint8_t, 16> bytes{};
    for (auto& b : bytes) b = input.ConsumeIntegral<std::uint8_t>();
    const vx::Guid guid(bytes);
    const unsigned small = input.ConsumeIntegral<std::uint8_t>();
    // A format of a few hundred characters already asks for texts of megabytes (widths reach 999,999).
    const std::string format = input.ConsumeRandomLengthString(300);
    // Takes all that is left, so it has to be the last draw.
    const std::string text = input.ConsumeRemainingBytesAsString();

    try {
        // Ten arguments: {0} is the integer, {8} the text and {9} the boolean; a higher index
        // names none.
        const std::string out = vx::Format(format, integer, number, single, money, date, span, guid, small, text, true);
        // With a 300-character format and no text the bound is 301 * 1,048,576 = 315,621,376
        // bytes.
        VX_FUZZ_CHECK(out.size() <= (format.size() + 1) * (std::size_t{1} << 20) + text.size() * 8);
    } catch (const vx::FormatException&) {
    }
    // The item format alone, as ToString(format) takes it.
    const std::string itemFormat = format.substr(0, 40);
    // The try sits inside the lambda, so a format one kind rejects still reaches the kinds after
    // it.
    const auto each = [&](const auto& value) {
        try {
            (void)vx::FormatValue(vx::FormatArg(value), itemFormat);
        } catch (const vx::FormatException&) {
        }
    };
    each(integer);
    each(number);
    each(single);
    each(money);
    each(date);
    each(span);
    each(guid);
    each(small);
    return 0;
}
