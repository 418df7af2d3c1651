#pragma once
// The colour family of the program-wide helpers: the packed 0xRRGGBBAA integers the model stores,
// engine colours and RRGGBBAA hexadecimal text, and shades derived in the HSB model.

#include "engine/core/math/Color.h"

#include <cstdint>
#include <string>

namespace Vexlings::Game::Utils::ExtensionMethods {

// Red from the highest byte, alpha from the lowest unless `alphaOverride` is not 0.
Engine::Color ToColor(std::int32_t value, std::uint8_t alphaOverride = 0);
// Each channel times 255 truncated toward zero; a channel outside 0..1 spills into its neighbours.
std::int32_t ToInt(Engine::Color color);
// Eight upper-case digits, RRGGBBAA, each channel rounded half to even and limited to 0..255;
// without the "#".
std::string ToHex(Engine::Color color);

Engine::Color SetBrightness(Engine::Color color, float brightness);
Engine::Color AddBrightness(Engine::Color color, float brightnessIncrease);
Engine::Color SetSaturation(Engine::Color color, float saturation);
Engine::Color AddSaturation(Engine::Color color, float saturationIncrease);
Engine::Color SetHue(Engine::Color color, float hue);
// The hue of `sourceColor` (0 for a grey) with the colour's own saturation and brightness.
Engine::Color SetSameHue(Engine::Color color, Engine::Color sourceColor);
Engine::Color EnsureSaturationRange(Engine::Color color, float minSaturation, float maxSaturation);
Engine::Color EnsureBrightnessRange(Engine::Color color, float minBrightness, float maxBrightness);
// The colour unchanged when its brightness is at least `minBrightnessGap` from the reference's;
// otherwise moved to that gap on its own side of the reference, or on the other side when its own
// side would leave 0..1.
Engine::Color EnsureEnoughContrast(Engine::Color color, Engine::Color referenceColor, float minBrightnessGap = 0.25f);

} // namespace Vexlings::Game::Utils::ExtensionMethods
