#pragma once
// The features a player unlocks by levelling up, shown when the level is reached, and the feature
// that unlocks each gated scene.

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexlings::Game::AssetsDatabase {

VX_FLAGS_ENUM(FeatureType, std::int32_t, (None, 0), (Arena_QuickBrawl, 1), (Arena_Skirmish, 2), (Arena_Battle, 4),
              (Arena_Warfare, 8), (Island_Arena, 16), (Island_Friends, 32), (Island_Bazaar, 64), (Island_Workshop, 128),
              (Island_Ranked, 256));

struct FeatureDescription {
    FeatureType Type = FeatureType::None;
    std::string Title;
    std::string Description;
    vx::ObjectRef<Engine::Sprite> Image;

    bool operator==(const FeatureDescription&) const = default;
};

// The features unlocked at one level.
struct FeatureDescriptions {
    std::vector<FeatureDescription> Features;

    bool operator==(const FeatureDescriptions&) const = default;
};

} // namespace Vexlings::Game::AssetsDatabase
