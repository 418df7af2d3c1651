#pragma once
// The variants of one sound kind, in the order they were added, chosen at random, by intensity or
// by index. Choices draw from the engine's general random numbers: they only change what this
// device hears.

#include "assets/sounds/SoundAsset.h"

#include <optional>
#include <vector>

namespace Vexlings::Game::AssetsDatabase {

class SoundAssetVariants {
public:
    // Appends and works out the smallest intensity and the spread of intensities again.
    void AddSound(SoundAsset newSound);
    // None for an empty list; otherwise any variant with the same chance.
    std::optional<SoundAsset> GetRandom() const;
    // The first variant of that index, or none.
    std::optional<SoundAsset> GetByIndex(int index) const;
    // `intensity` in 0..1 picks a level between the smallest and the largest intensity (rounded half
    // to even); the first variant at that level or above sets the level, and one of the variants of
    // that level is drawn.
    std::optional<SoundAsset> GetByIntensity(float intensity) const;

    const std::vector<SoundAsset>& Sounds() const noexcept { return _sounds; }

private:
    std::vector<SoundAsset> _sounds;
    int _minIntensity = 0;
    int _intensityGap = 0;
};

} // namespace Vexlings::Game::AssetsDatabase
