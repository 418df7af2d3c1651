#pragma once
// A snapshot of a battlefield (bodies, hit points, weapon cool-downs, the match's last random number,
// turn, player in turn, damage total and physics time) for comparing the simulations of two devices
// exactly.

#include "models/match/BattlefieldAspect.h"

#include "base/types/Event.h"

#include "engine/core/math/Vector4.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexlings::Models {
class Player;
}

namespace Vexlings::Game::Battlefield::Core {

class Animal;
class BuildingBlock;

class BattlefieldStatus {
public:
    using BattlefieldAspect = Models::BattlefieldAspect;

    static constexpr std::size_t MAX_SERIALIZED_ELEMENTS = 10000;

    std::int32_t MatchId = 0;
    // (x, y, rotation, health): the six animals (side x 3 + type - 1) first, then the blocks.
    std::vector<Engine::Vector4> Elements;
    // Per animal slot: 255 for a dead animal, else the turns its weapon still needs to reload.
    std::array<std::uint8_t, 6> WeaponsCooldownTime{};
    float LastRandom = 0.0f;
    std::int32_t CurrentTurn = 0;
    std::int32_t PhysicsTime = 0;
    std::shared_ptr<Models::Player> PlayerInTurn;
    double TotalDamage = 0.0;
    // Raised by Compare with what differs, when something does.
    vx::Event<BattlefieldAspect> ErrorsFound;

    // Takes the snapshot; past 10000 blocks only the first ones count (logged).
    void Update(const std::vector<BuildingBlock*>& blocks, const std::vector<Animal*>& animals, std::int32_t currentTurn,
                std::shared_ptr<Models::Player> playerInTurn, double totalDamage, std::int32_t matchId);
    // What differs from the other snapshot, compared exactly.
    BattlefieldAspect Compare(const BattlefieldStatus& other);
};

} // namespace Vexlings::Game::Battlefield::Core
