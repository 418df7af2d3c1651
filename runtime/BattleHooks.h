#pragma once
// What the floors below the battle ask of the battle scene: whether a battle controller exists,
// whether a replay is playing, the physics world's frame count, which fighter and weapon fill
// one of the six weapon slots of a synchronisation snapshot, and the server's word that the
// match lost its synchronisation. The battle controller registers the
// answers when it first wakes; until then they are those of a game without a battle.

#include <cstdint>
#include <functional>
#include <string>

namespace Vexlings::Game::Utils {

struct BattleHooks {
    // One weapon slot of the battle: the side's description, the animal type and the weapon's name.
    struct FighterSlot {
        std::string Side;
        std::string AnimalType;
        std::string WeaponName;
    };

    std::function<bool()> IsBattleControllerInstanced;
    std::function<bool()> IsReplayActive;
    std::function<std::int32_t()> PhysicsFrames;
    // Slots 0 to 2 are the left side's animals in the order of its animal table, 3 to 5 the right's.
    std::function<FighterSlot(int slot)> DescribeWeaponSlot;
    std::function<void()> NeedToResync;

    // Replaces the registered hooks. Main thread.
    static void Register(BattleHooks hooks);

    // Each asks the registered hook; without one: no controller, no replay, frame 0, and a slot
    // whose texts say "unknown". Main thread.
    static bool BattleControllerExists();
    static bool ReplayIsActive();
    static std::int32_t PhysicsFrameCount();
    static FighterSlot WeaponSlot(int slot);
    // False, doing nothing, without a battle controller.
    static bool ShowOutOfSync();
};

} // namespace Vexlings::Game::Utils
