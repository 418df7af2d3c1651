/*
 * Samples colours from sorted key lists and picks start colours from a random number. SetKeys
 * sorts both lists by time, which the binary search in EvaluateKeys depends on; Gradient::Evaluate
 * runs that search separately for colour and alpha, and MinMaxGradient draws on it for random
 * gradient colours.
 */
#include "engine/particles/Gradient.h"

#include <algorithm>

namespace Engine {
namespace {

// The keys must be sorted and not empty. With keys at 0, 0.5 and 1, t = 0.3 finds the key at 0.5:
// Fixed returns that key, Blend mixes it with the one at 0 by 0.3 / 0.5 = 0.6.
template <class Key, class Get, class Lerp>
auto EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Lerp lerp) {
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    auto next = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; });
    // A NaN t passes both range checks and lands on the first key, which has no predecessor to
    // blend with.
    if (mode == GradientMode::Fixed || next == keys.begin()) return get(*next);
    const Key& a = *(next - 1);
    float span = next->time - a.time;
    return lerp(get(a), get(*next), span > 0.0f ? (t - a.time) / span : 1.0f);
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : _mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    // Stable, because two keys at the same time make a hard step and their given order decides
    // which colour comes first.
    std::stable_sort(_colorKeys.begin(), _colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    Color c = Color::white();
    if (!_colorKeys.empty())
        c = EvaluateKeys(_colorKeys, time, _mode, [](const GradientColorKey& k) { return k.color; },
                         [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); });
    // Replaces whatever alpha the colour keys carried.
    c.a = _alphaKeys.empty() ? 1.0f
                             : EvaluateKeys(_alphaKeys, time, _mode, [](const GradientAlphaKey& k) { return k.alpha; },
                                            [](float a, float b, float t) { return a + (b - a) * t; });
    return c;
}

MinMaxGradient MinMaxGradient::Between(Color a, Color b) {
    MinMaxGradient g;
    g.mode = Mode::TwoColors;
    g.colorMin = a;
    g.colorMax = b;
    return g;
}

MinMaxGradient MinMaxGradient::RandomFrom(Gradient gradient) {
    MinMaxGradient g;
    g.mode = Mode::RandomColor;
    g.gradient = std::move(gradient);
    return g;
}

Color MinMaxGradient::Evaluate(float random) const {
    switch (mode) {
    // Unclamped, so the caller has to keep random within 0..1.
    case Mode::TwoColors: return Color::LerpUnclamped(colorMin, colorMax, random);
    case Mode::RandomColor: return gradient.Evaluate(random);
    case Mode::Color: break;
    }
    return color;
}

} // namespace Engine
