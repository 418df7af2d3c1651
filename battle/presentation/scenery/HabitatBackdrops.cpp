#include "battle/presentation/scenery/HabitatBackdrops.h"

#include "assets/database/RaceAssets.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"

#include "base/errors/Exception.h"
#include "engine/assets/AssetFields.h"
#include "engine/core/Debug.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield {

namespace {

void Dress(const vx::ObjectRef<Engine::SpriteRenderer>& backdrop, const vx::ObjectRef<Core::Opponent>& side) {
    if (!backdrop.alive() || !side.alive() || !side->RaceAssets) return;
    try {
        const auto details = side->RaceAssets->SetHabitat(backdrop);
        if (details.alive() && !details->children().empty()) Engine::Instantiate(*details, backdrop->gameObjectPtr());
    } catch (const vx::Exception& e) {
        // Scenery that cannot be shown is no reason to stop a battle.
        Engine::Debug::LogWarning("A habitat backdrop stays empty: " + e.Message());
    }
}

} // namespace

void HabitatBackdrops::ReadAssetFields(Engine::AssetFields& fields) {
    const auto backdrop = [](vx::ObjectRef<Engine::SpriteRenderer>& target) {
        return [&target](const Engine::AssetField& v) {
            v.AsObject<Engine::SpriteRenderer>([&target](vx::ObjectRef<Engine::SpriteRenderer> found) { target = std::move(found); });
        };
    };
    fields.Read("LeftHabitat", backdrop(LeftHabitat));
    fields.Read("RightHabitat", backdrop(RightHabitat));
}

void HabitatBackdrops::Start() {
    if (!Core::Match::IsCurrentlyInstanced()) return;
    Core::Match::Singleton()->MatchReady += VX_BIND(this, &HabitatBackdrops::ShowSides);
    _listening = true;
}

void HabitatBackdrops::ShowSides() {
    if (!Core::Match::IsCurrentlyInstanced()) return;
    const Core::Match& match = *Core::Match::Singleton();
    Dress(LeftHabitat, match.LeftOpponent());
    Dress(RightHabitat, match.RightOpponent());
}

void HabitatBackdrops::OnDestroy() {
    if (_listening && Core::Match::IsCurrentlyInstanced()) Core::Match::Singleton()->MatchReady -= VX_BIND(this, &HabitatBackdrops::ShowSides);
    _listening = false;
}

void HabitatBackdrops::RemapReferences(const Engine::ReferenceMap& map) {
    map.Remap(LeftHabitat);
    map.Remap(RightHabitat);
}

} // namespace Vexlings::Game::Battlefield
