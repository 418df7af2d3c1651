/*
 * Keeps the variants of one sound kind and picks among them. AddSound maintains the lowest
 * intensity and the spread, which GetByIntensity needs to map a 0 to 1 value onto the levels
 * present.
 */
#include "assets/sounds/SoundAssetVariants.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::AssetsDatabase {

void SoundAssetVariants::AddSound(SoundAsset newSound) {
    _sounds.push_back(std::move(newSound));
    const auto [lowest, highest] = std::minmax_element(_sounds.begin(), _sounds.end(),
                                                       [](const auto& a, const auto& b) { return a.Intensity < b.Intensity; });
    _minIntensity = lowest->Intensity;
    _intensityGap = highest->Intensity - lowest->Intensity;
}

std::optional<SoundAsset> SoundAssetVariants::GetRandom() const {
    if (_sounds.empty()) return std::nullopt;
    return _sounds[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_sounds.size())))];
}

std::optional<SoundAsset> SoundAssetVariants::GetByIndex(int index) const {
    for (const auto& sound : _sounds)
        if (sound.Index == index) return sound;
    return std::nullopt;
}

std::optional<SoundAsset> SoundAssetVariants::GetByIntensity(float intensity) const {
    if (_sounds.empty()) return std::nullopt;
    // With a single level each variant qualifies, so a plain draw is enough.
    if (_intensityGap == 0) return GetRandom();
    // With intensities 1, 2 and 4 the gap is 3; an input of 0.5 gives 1.5, rounded to 2, so
    // required is 3 and the level found below is 4.
    const int required =
        _minIntensity + static_cast<int>(std::nearbyint(std::clamp(intensity, 0.0f, 1.0f) * static_cast<float>(_intensityGap)));
    int level = 0;
    // The search follows the order of adding, not of intensity, so that order decides which level
    // is met first.
    for (const auto& sound : _sounds)
        if (sound.Intensity >= required) {
            level = sound.Intensity;
            break;
        }
    std::vector<const SoundAsset*> atLevel;
    for (const auto& sound : _sounds)
        if (sound.Intensity == level) atLevel.push_back(&sound);
    // The list has at least one entry, because required never exceeds the highest intensity and
    // the level was taken from a stored variant.
    return *atLevel[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(atLevel.size())))];
}

} // namespace Vexlings::Game::AssetsDatabase
