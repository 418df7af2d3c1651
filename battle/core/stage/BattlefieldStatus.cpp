/*
 * Records the state of a battlefield as plain numbers and reports how two such records differ.
 * Update writes one vector per fighter and block into fixed slots, then the turn, damage, physics
 * time and random values. Compare walks two snapshots slot by slot and gathers the differences as
 * flags. The message constructor at the end condenses the same elements into three digests, so the
 * slot order must be the same on both devices for either comparison to mean anything.
 */
#include "battle/core/stage/BattlefieldStatus.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Shooter.h"
#include "lobby/messages/BattlefieldStatusMessage.h"
#include "models/Helper.h"
#include "models/player/Player.h"
#include "runtime/events/SafeInvoke.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core {

namespace {

using Aspect = BattlefieldStatus::BattlefieldAspect;

// The sums of the positions and rotations of every body of the entity, and its hit points.
Engine::Vector4 Snapshot(const DamageableEntity& entity, float health) {
    // Health is given by the caller; the other three start at zero and grow with each body. Bodies
    // at (1, 2) and (3, 4) give x = 4 and y = 6.
    Engine::Vector4 element(0, 0, 0, health);
    for (const auto& body : entity.gameObjectPtr()->GetComponentsInChildren<Engine::Rigidbody2D>(true)) {
        const Engine::Vector2 position = body->position();
        element.x += position.x;
        element.y += position.y;
        element.z += body->rotation();
    }
    return element;
}

void Add(Aspect& flags, Aspect flag) { flags = flags | flag; }

} // namespace

void BattlefieldStatus::Update(const std::vector<BuildingBlock*>& blocks, const std::vector<Animal*>& animals,
                               std::int32_t currentTurn, std::shared_ptr<Models::Player> playerInTurn, double totalDamage,
                               std::int32_t matchId) {
    std::size_t count = blocks.size();
    if (count > MAX_SERIALIZED_ELEMENTS) {
        Engine::Debug::LogWarning(vx::Format("Unable to serialize entire BattlefieldStatus ({0} blocks); considering only first {1}",
                                             count, MAX_SERIALIZED_ELEMENTS));
        count = MAX_SERIALIZED_ELEMENTS;
    }
    MatchId = matchId;
    // Every slot starts as zeros, so a missing block or fighter leaves a zero vector and the slots
    // after it do not shift. The first 6 belong to the fighters.
    Elements.assign(count + 6, Engine::Vector4());
    for (std::size_t i = 0; i < count; ++i) {
        if (blocks[i] == nullptr) continue;
        const auto entity = blocks[i]->GetComponent<DamageableEntity>();
        // Block 0 goes to slot 6, block 1 to slot 7 and so on.
        if (entity) Elements[i + 6] = Snapshot(*entity, entity->CurrentDurability());
    }
    for (const Animal* animal : animals) {
        if (animal == nullptr || animal->IsDestroyed()) continue;
        const auto owner = animal->Owner();
        // A fighter without a living owner counts as on the left.
        const int side = owner.alive() && owner->Side == Models::ScreenSide::RightSide ? 1 : 0;
        // Types 1 to 3 become 0 to 2, and any other type is passed over, which keeps the index
        // below within 0 to 5. Type 2 on the right side gives 1 x 3 + 1 = 4.
        const int type = static_cast<int>(animal->Type) - 1;
        if (type < 0 || type > 2) continue;
        const std::size_t index = static_cast<std::size_t>(side * 3 + type);
        if (animal->Material.alive()) Elements[index] = Snapshot(*animal->Material, animal->Material->CurrentDurability());
        // 255 is kept for a fighter that is dead or has no shooter, so a real count is held to 0
        // to 254: 300 turns are stored as 254, still distinct from a dead fighter.
        WeaponsCooldownTime[index] =
            animal->IsDead() || !animal->Shooter.alive()
                ? std::uint8_t{255}
                : static_cast<std::uint8_t>(std::clamp<std::int32_t>(animal->Shooter->TurnsNeededToReload, 0, 254));
    }
    TotalDamage = totalDamage;
    CurrentTurn = currentTurn;
    PlayerInTurn = std::move(playerInTurn);
    PhysicsTime = PhysicWorld::Time();
    // Without an instanced match there is no generator to ask, so 0 is stored.
    LastRandom = Match::IsCurrentlyInstanced() ? Match::Singleton()->LastRandomNumber() : 0.0f;
}

BattlefieldStatus::BattlefieldAspect BattlefieldStatus::Compare(const BattlefieldStatus& other) {
    Aspect flags = Aspect::None;
    if (Elements.size() != other.Elements.size()) {
        // Slots of lists with different lengths are not compared at all; only the differing number
        // is reported, along with the checks further down.
        flags = Aspect::ElementsNumber;
    } else {
        for (std::size_t i = 0; i < Elements.size(); ++i) {
            // The first six slots are fighters, so the same difference raises another flag from
            // slot 6 on. Flags add up, and one differing slot is enough to set its flag.
            const bool animal = i < 6;
            const Engine::Vector4& a = Elements[i];
            const Engine::Vector4& b = other.Elements[i];
            if (a.x != b.x || a.y != b.y) Add(flags, animal ? Aspect::AnimalsPositions : Aspect::BlocksPositions);
            if (a.z != b.z) Add(flags, animal ? Aspect::AnimalsRotations : Aspect::BlocksRotations);
            if (a.w != b.w) Add(flags, animal ? Aspect::AnimalsHealth : Aspect::BlocksHealth);
        }
    }
    if (WeaponsCooldownTime != other.WeaponsCooldownTime) Add(flags, Aspect::WeaponsAvailability);
    if (LastRandom != other.LastRandom) Add(flags, Aspect::RandomGenerator);
    if (CurrentTurn != other.CurrentTurn) Add(flags, Aspect::CurrentTurn);
    if (PlayerInTurn != other.PlayerInTurn) Add(flags, Aspect::PlayerInTurn);
    if (TotalDamage != other.TotalDamage) Add(flags, Aspect::TotalDamage);
    if (PhysicsTime != other.PhysicsTime) Add(flags, Aspect::PhysicsTime);
    // Listeners get the complete set of flags in one call, after all the checks.
    if (flags != Aspect::None) Utils::ExtensionMethods::SafeInvoke(ErrorsFound, flags);
    return flags;
}

} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Models::Proxy::BinaryMessages {

// The sync message is made here, where the snapshot's elements are known: each digest stands for
// the numbers of every element in order, written with 7 significant digits and no separator.
BattlefieldStatusMessage::BattlefieldStatusMessage(const Game::Battlefield::Core::BattlefieldStatus* battlefield)
    : BattlefieldStatusMessage() {
    if (battlefield == nullptr) throw vx::ArgumentNullException("battlefield");
    std::string positions;
    std::string rotations;
    std::string hitPoints;
    // Three separate texts keep the digests independent, so a changed rotation alters only the
    // rotations digest. An element at x = 1.5, y = 2 adds "1.52" to the positions.
    for (const Engine::Vector4& element : battlefield->Elements) {
        positions += vx::Format("{0:G7}{1:G7}", element.x, element.y);
        rotations += vx::Format("{0:G7}", element.z);
        hitPoints += vx::Format("{0:G7}", element.w);
    }
    Positions = Models::Helper::GetHash(positions);
    Rotations = Models::Helper::GetHash(rotations);
    HitPoints = Models::Helper::GetHash(hitPoints);
    WeaponsCooldownTime = battlefield->WeaponsCooldownTime;
    LastRandom = battlefield->LastRandom;
    CurrentTurn = battlefield->CurrentTurn;
    TotalDamage = battlefield->TotalDamage;
    // A snapshot without a player in turn sends 0 as the id.
    PlayerIdInTurn = battlefield->PlayerInTurn ? battlefield->PlayerInTurn->Id() : 0;
    PhysicsTime = battlefield->PhysicsTime;
    SetMatchId(battlefield->MatchId);
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
