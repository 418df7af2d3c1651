#pragma once
// A colour that varies over 0..1: colour keys and alpha keys, blended between keys or stepped (each
// point takes the next key at or after it). Particle colours over lifetime and random start colours.

#include "engine/core/math/Color.h"

#include <cstdint>
#include <vector>

namespace Engine {

enum class GradientMode : std::uint8_t { Blend, Fixed };

struct GradientColorKey {
    Color color; // alpha ignored
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

class Gradient {
public:
    Gradient() = default;
    // Keys in any order; kept sorted by time. No colour keys is white, no alpha keys is opaque.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }
    GradientMode mode() const { return _mode; }
    void SetMode(GradientMode value) { _mode = value; }

    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

// A particle's start colour: one colour, a random blend of two, or a random point of a gradient.
struct MinMaxGradient {
    enum class Mode : std::uint8_t { Color, TwoColors, RandomColor };

    Mode mode = Mode::Color;
    Color color = Color::white();
    Color colorMin = Color::white();
    Color colorMax = Color::white();
    Gradient gradient;

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : color(c) {}
    static MinMaxGradient Between(Color a, Color b);
    static MinMaxGradient RandomFrom(Gradient g);

    // The colour for a random number in 0..1.
    Color Evaluate(float random) const;
};

} // namespace Engine
