#include "utils/graphics/ColorExtensions.h"

#include "utils/graphics/HsbColor.h"
#include "runtime/NumberExtensions.h"

#include <cmath>
#include <cstdint>

namespace Vexlings::Game::Utils::ExtensionMethods {

namespace {

float ByteToChannel(std::uint32_t packed, int shift) {
    return static_cast<float>(static_cast<std::uint8_t>(packed >> shift)) / 255.0f;
}

// Truncated toward zero; values the integer cannot hold saturate and NaN gives 0.
std::uint32_t ChannelToBits(float channel) { return static_cast<std::uint32_t>(ToIntSaturated(channel * 255.0f)); }

int ChannelToHexByte(float channel) {
    const float rounded = std::nearbyint(channel * 255.0f);
    if (!(rounded > 0.0f)) return 0; // NaN as well
    return rounded >= 255.0f ? 255 : static_cast<int>(rounded);
}

// Lower bound first, so reversed bounds give a defined result instead of std::clamp's undefined one.
float ClampTo(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// The colour converted to HSB, changed by `change` and converted back.
template <class Change>
Engine::Color WithHsb(Engine::Color color, Change change) {
    HsbColor hsb = HsbColor::FromColor(color);
    change(hsb);
    return hsb.ToColor();
}

} // namespace

Engine::Color ToColor(std::int32_t value, std::uint8_t alphaOverride) {
    const auto packed = static_cast<std::uint32_t>(value);
    const float alpha = alphaOverride != 0 ? static_cast<float>(alphaOverride) / 255.0f : ByteToChannel(packed, 0);
    return Engine::Color(ByteToChannel(packed, 24), ByteToChannel(packed, 16), ByteToChannel(packed, 8), alpha);
}

std::int32_t ToInt(Engine::Color color) {
    // Added, not or-ed, with 32-bit wrap-around, so an out-of-range channel carries into the next.
    const std::uint32_t sum = (ChannelToBits(color.r) << 24) + (ChannelToBits(color.g) << 16) +
                              (ChannelToBits(color.b) << 8) + ChannelToBits(color.a);
    return static_cast<std::int32_t>(sum);
}

std::string ToHex(Engine::Color color) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(8);
    for (float channel : {color.r, color.g, color.b, color.a}) {
        const int byte = ChannelToHexByte(channel);
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 0xF]);
    }
    return text;
}

Engine::Color SetBrightness(Engine::Color color, float brightness) {
    return WithHsb(color, [&](HsbColor& hsb) { hsb.b = brightness; });
}

Engine::Color AddBrightness(Engine::Color color, float brightnessIncrease) {
    return WithHsb(color, [&](HsbColor& hsb) { hsb.b += brightnessIncrease; });
}

Engine::Color SetSaturation(Engine::Color color, float saturation) {
    return WithHsb(color, [&](HsbColor& hsb) { hsb.s = saturation; });
}

Engine::Color AddSaturation(Engine::Color color, float saturationIncrease) {
    return WithHsb(color, [&](HsbColor& hsb) { hsb.s += saturationIncrease; });
}

Engine::Color SetHue(Engine::Color color, float hue) {
    return WithHsb(color, [&](HsbColor& hsb) { hsb.h = hue; });
}

Engine::Color SetSameHue(Engine::Color color, Engine::Color sourceColor) {
    return SetHue(color, HsbColor::FromColor(sourceColor).h);
}

Engine::Color EnsureSaturationRange(Engine::Color color, float minSaturation, float maxSaturation) {
    return WithHsb(color, [&](HsbColor& hsb) { hsb.s = ClampTo(hsb.s, minSaturation, maxSaturation); });
}

Engine::Color EnsureBrightnessRange(Engine::Color color, float minBrightness, float maxBrightness) {
    return WithHsb(color, [&](HsbColor& hsb) { hsb.b = ClampTo(hsb.b, minBrightness, maxBrightness); });
}

Engine::Color EnsureEnoughContrast(Engine::Color color, Engine::Color referenceColor, float minBrightnessGap) {
    HsbColor hsb = HsbColor::FromColor(color);
    const float reference = HsbColor::FromColor(referenceColor).b;
    if (std::abs(hsb.b - reference) >= minBrightnessGap) return color;

    const float side = hsb.b >= reference ? 1.0f : -1.0f;
    float brightness = reference + side * minBrightnessGap;
    // The other side is taken as it is: with a gap above 0.5 it may leave 0..1 too, and the
    // conversion then clamps each channel.
    if (brightness > 1.0f || brightness < 0.0f) brightness = reference - side * minBrightnessGap;
    hsb.b = brightness;
    return hsb.ToColor();
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
