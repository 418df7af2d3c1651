/*
 * Builds one side of a battle in two stages. LoadOpponent makes the side's object at once and
 * resolves the composition's ids into race, skin and weapon data; LoadFortress then hangs one
 * fighter per armed animal type under that object, pausing after each. The second stage reads the
 * weapons the first one stored, so it needs an Opponent already loaded, from the same composition
 * if names and weapons are to agree.
 */
#include "assets/LoadingExtensions.h"

#include "battle/core/Opponent.h"
#include "battle/entities/Animal.h"
#include "battle/entities/DamageableEntity.h"
#include "battle/entities/Shooter.h"
#include "data/Cache.h"
#include "models/fortress/Composition.h"
#include "models/player/Player.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "utils/extensions/PlayerExtensions.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Game::Utils::LoadingExtensions {

namespace {

using Battlefield::Core::Animal;
using Battlefield::Core::DamageableEntity;
using Battlefield::Core::Opponent;
using Battlefield::Core::Shooter;

// An absent id and a cache that is not yet initialised both give null, so callers must accept a
// missing race, skin or weapon.
template <class T>
std::shared_ptr<T> Lookup(std::optional<std::int32_t> id) {
    if (!id || !Models::Caching::Cache::IsInitialized()) return nullptr;
    return Models::Caching::Cache::Manager().Get<T>(*id, false);
}

// Where a fighter stands: the left side's fighters left of the middle, the right side's mirrored,
// one unit above the ground line.
Engine::Vector3 FighterPosition(Models::ScreenSide side, int index) {
    // Index 0 stands at 8 and index 1 at 10, or at -8 and -10 on the left, so later fighters stand
    // further out.
    const float x = 8.0f + 2.0f * static_cast<float>(index);
    return Engine::Vector3(side == Models::ScreenSide::LeftSide ? -x : x, 1.0f, 0.0f);
}

} // namespace

vx::ObjectRef<Opponent> LoadOpponent(const Models::Composition& opponentInfo, std::shared_ptr<Models::Player> playerInfo,
                                     Models::ScreenSide side) {
    // Checked before anything is created, so a missing player leaves no half-built object in the
    // scene.
    if (!playerInfo) throw vx::ArgumentNullException("playerInfo");
    auto object = Engine::SceneObject::Create(vx::Format("{0} Player", side));
    auto opponent = object->AddComponent<Opponent>();
    opponent->PlayerInfo = playerInfo;
    opponent->Side = side;
    // Must be set before AssignSpecialMove below, which depends on the race.
    opponent->Race = Lookup<Models::Race>(opponentInfo.RaceId);
    opponent->SelectedSkin = Lookup<Models::Skin>(opponentInfo.SkinId);
    opponent->FortressInfo = opponentInfo.Fortress;
    if (opponentInfo.WeaponsIds)
        for (const auto& [type, weaponId] : *opponentInfo.WeaponsIds) opponent->Weapons[type] = Lookup<Models::Weapon>(weaponId);
    opponent->IsLocallyOperated = ExtensionMethods::IsLoggedInUser(playerInfo.get()) || playerInfo->IsOnlineBot();
    // No race brings a special-move template of its own yet: the move is chosen by the race's name.
    opponent->AssignSpecialMove({});
    return opponent;
}

// Both parameters are taken by value, so the coroutine keeps its own references while suspended.
// The loop over WeaponsIds stays open across the pauses, so entries must not be added or removed
// until the sequence ends. A dead opponent or null composition ends it without a step.
Coroutines::StepSequence<void> LoadFortress(vx::ObjectRef<Opponent> opponent, std::shared_ptr<Models::Composition> composition) {
    if (!opponent.alive() || !composition) co_return;
    int index = 0;
    if (composition->WeaponsIds) {
        for (const auto& [type, weaponId] : *composition->WeaponsIds) {
            auto body = Engine::SceneObject::Create(vx::Format("{0} Vexling", type));
            body->SetParent(opponent->gameObjectPtr(), false);
            body->transform().SetPosition(FighterPosition(opponent->Side, index++));
            body->AddComponent<Engine::Rigidbody2D>();
            body->AddComponent<Engine::BoxCollider2DComponent>()->SetSize(Engine::Vector2(1.0f, 1.0f));
            auto animal = body->AddComponent<Animal>();
            animal->Type = type;
            animal->OwnerSide = opponent;
            // A type missing from the map and one stored with a null weapon both leave the fighter
            // without weapon data; its weapon object is still made.
            const auto weapon = opponent->Weapons.find(type);
            animal->Weapon = weapon != opponent->Weapons.end() ? weapon->second : nullptr;
            auto weaponObject = Engine::SceneObject::Create(vx::Format("W_{0}", weaponId));
            weaponObject->SetParent(body.get(), false);
            animal->Shooter = weaponObject->AddComponent<Shooter>();
            animal->Shooter->Holder = animal;
            // A ReloadTime of 2 gives 3 turns here; without weapon data or the flag, the Shooter
            // keeps its own starting value.
            if (animal->Weapon && animal->Weapon->StartsUnloaded) animal->Shooter->TurnsNeededToReload = animal->Weapon->ReloadTime + 1;
            animal->Material = body->AddComponent<DamageableEntity>();
            // Entered last, so at each pause the map holds only fully assembled fighters.
            opponent->Animals[type] = animal;
            co_yield Coroutines::NextStep{};
        }
    }
}

} // namespace Vexlings::Game::Utils::LoadingExtensions
