/*
 * Keeps one set of hooks for the whole process and answers through it, testing a hook before the
 * call because calling an empty std::function throws.
 */
#include "runtime/BattleHooks.h"

namespace Vexlings::Game::Utils {

namespace {

BattleHooks& Registered() {
    static BattleHooks hooks;
    return hooks;
}

} // namespace

// The whole set is replaced, so a hook left empty in the new one falls back to its default answer.
void BattleHooks::Register(BattleHooks hooks) { Registered() = std::move(hooks); }

bool BattleHooks::BattleControllerExists() {
    const auto& hook = Registered().IsBattleControllerInstanced;
    return hook && hook();
}

bool BattleHooks::ReplayIsActive() {
    const auto& hook = Registered().IsReplayActive;
    return hook && hook();
}

std::int32_t BattleHooks::PhysicsFrameCount() {
    const auto& hook = Registered().PhysicsFrames;
    return hook ? hook() : 0;
}

BattleHooks::FighterSlot BattleHooks::WeaponSlot(int slot) {
    const auto& hook = Registered().DescribeWeaponSlot;
    if (hook) return hook(slot);
    return {"unknown", "unknown", "unknown"};
}

bool BattleHooks::ShowOutOfSync() {
    const auto& hook = Registered().NeedToResync;
    if (!hook || !BattleControllerExists()) return false;
    hook();
    // True means that the hook was called, not that a resync has finished.
    return true;
}

} // namespace Vexlings::Game::Utils
