#pragma once
// The art, colours and sounds of the missions wherever the interface shows them: the target and
// condition sprites, the daily and weekly colours, one reference mark per active-mission slot, the
// sounds of a crate won and of an in-match row's status, and the in-match row templates per
// condition kind. The maps start empty; the content fills them.

#include "models/economy/CrateType.h"
#include "models/missions/MissionCondition.h"
#include "models/staticdata/DamageType.h"

#include "base/types/ObjectRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/math/Color.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::Menu {

// The main icon of an in-match mission row: it tells success, failure or that the match must still be won.
VX_ENUM(MissionMainIconType, std::uint8_t, Success, Fail, NeedToWin);

class MissionsResources final : public Engine::DataAsset {
public:
    vx::ObjectRef<Engine::Sprite> AnimalTarget, FortressTarget, OpponentTarget, SelfTarget, AnySpecialMoveCondition;
    std::map<Models::DamageType, vx::ObjectRef<Engine::Sprite>> ElementalCondition;
    std::map<Models::CrateType, vx::ObjectRef<Engine::AudioClip>> CompletionSounds;
    std::map<MissionMainIconType, vx::ObjectRef<Engine::AudioClip>> IngameStatusChangeSounds;
    // One per active-mission slot, in slot order; the number of active missions never exceeds them.
    std::vector<vx::ObjectRef<Engine::SceneObject>> MissionReferences;
    std::vector<vx::ObjectRef<Engine::Sprite>> MissionReferenceIcons;
    Engine::Color DailyColor{1.0f, 1.0f, 1.0f, 1.0f}, WeeklyColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The in-match row template of a condition kind, where the row needs a layout of its own.
    std::map<Models::MissionCondition, vx::ObjectRef<Engine::SceneObject>> TrackingUIs;

    // Content fields: the names above.
    void ReadAssetFields(Engine::AssetFields& fields);
};

} // namespace Vexlings::Game::Menu
