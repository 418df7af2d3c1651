/*
 * Duplicates a set of animation frames and fills one from stored asset fields. Both methods name
 * each field by hand, so a field added to only one of them would be lost on copying or never read.
 */
#include "assets/database/AnimationFrames.h"

#include "engine/assets/AssetFields.h"

namespace Vexlings::Game::Battlefield {

vx::ObjectRef<AnimationFrames> AnimationFrames::Copy() const {
    auto copy = vx::MakeObject<AnimationFrames>();
    copy->name = name;
    copy->Sprites = Sprites;
    copy->Fps = Fps;
    copy->RandomizedScaleX = RandomizedScaleX;
    copy->RandomizedScaleY = RandomizedScaleY;
    copy->IgnoreScaling = IgnoreScaling;
    return copy;
}

void AnimationFrames::ReadAssetFields(Engine::AssetFields& fields) {
    fields.Read("Sprites", [&](const Engine::AssetField& f) {
        // Items are appended in stored order without clearing first, so reading twice into one
        // object would repeat the frames.
        for (const auto& item : f.Items()) Sprites.push_back(item.AsAsset<Engine::Sprite>());
    });
    fields.Read("Fps", [&](const Engine::AssetField& f) { Fps = f.AsFloat(); });
    fields.Read("RandomizedScaleX", [&](const Engine::AssetField& f) { RandomizedScaleX = f.AsVector2(); });
    fields.Read("RandomizedScaleY", [&](const Engine::AssetField& f) { RandomizedScaleY = f.AsVector2(); });
    fields.Read("IgnoreScaling", [&](const Engine::AssetField& f) { IgnoreScaling = f.AsBool(); });
}

} // namespace Vexlings::Game::Battlefield
