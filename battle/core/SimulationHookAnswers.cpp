/*
 * Binds the simulation questions asked through SimulationHooks to the battle's singletons.
 * Register fills one hook table with lambdas that capture nothing, so each call looks up the
 * physics world or match of that moment and no pointer to an ended battle is kept here. Where a
 * missing match has an answer of its own, the lambda tests for an instance before touching the
 * singleton.
 */
#include "battle/core/SimulationHookAnswers.h"

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "runtime/InterfaceHooks.h"

#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core::SimulationHookAnswers {

void Register() {
    Utils::SimulationHooks hooks;
    hooks.WorldExists = [] { return PhysicWorld::IsCurrentlyInstanced(); };
    // The instance test must stay on the left: && stops there when no world exists, so Singleton()
    // is not reached.
    hooks.WorldUpdates = [] { return PhysicWorld::IsCurrentlyInstanced() && PhysicWorld::Singleton()->isActiveAndEnabled(); };
    hooks.Time = [] { return PhysicWorld::Time(); };
    hooks.EnsureAwake = [](std::int32_t frames, const std::string& responsible) { PhysicWorld::EnsureAwake(frames, responsible); };
    hooks.IsSupposedToSleep = [](const Engine::Rigidbody2D* body) { return PhysicWorld::IsSupposedToSleep(body); };
    hooks.MatchExists = [] { return Match::IsCurrentlyInstanced(); };
    hooks.MatchStarted = [] {
        if (!Match::IsCurrentlyInstanced()) return false;
        const MatchStatus* status = Match::Singleton()->Status();
        // Compares positions in the enumeration, so reordering MatchStatuses changes this answer.
        // The comparison is strict: a match still at WaitingForLoadingAnimation has not started,
        // nor has one without a status.
        return status && static_cast<int>(status->Current()) > static_cast<int>(MatchStatuses::WaitingForLoadingAnimation);
    };
    hooks.TurnNumber = []() -> std::optional<std::int16_t> {
        if (!Match::IsCurrentlyInstanced()) return std::nullopt;
        const TurnDetails* turn = Match::Singleton()->CurrentTurnInPlace();
        if (turn == nullptr) return std::nullopt;
        return static_cast<std::int16_t>(turn->TurnNumber);
    };
    hooks.RandomNumber = [](float max, vx::SourceLocation caller) { return Match::GetRandomNumber(max, caller); };
    hooks.IsDamageable = [](const Engine::SceneObject* object) {
        return object != nullptr && object->GetComponent<DamageableEntity>().has_value();
    };
    hooks.Durability = [](const IInitializedInPhysicWorldUpdate* entity) -> std::optional<float> {
        // The cast yields null for a null entity as well as for one that takes no damage. Both
        // give nullopt, which stays distinct from a durability of 0.
        if (const auto* damageable = dynamic_cast<const DamageableEntity*>(entity)) return damageable->CurrentDurability();
        return std::nullopt;
    };
    Utils::SimulationHooks::Register(std::move(hooks));
}

} // namespace Vexlings::Game::Battlefield::Core::SimulationHookAnswers
