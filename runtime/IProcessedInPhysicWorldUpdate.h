#pragma once
// A simulation entity updated by the physics world once per physics step, in ascending processing id.

#include "runtime/IInitializedInPhysicWorldUpdate.h"

#include <atomic>

namespace Vexlings::Game::Battlefield::Core {

class IProcessedInPhysicWorldUpdate : public IInitializedInPhysicWorldUpdate {
public:
    // One step of the entity's own simulation; the physics world ignores the result.
    virtual bool UpdateEntity() = 0;
    // Whether the entity is updated while the world sleeps too.
    virtual bool ProcessedWhileWorldSleeps() const = 0;

    // True while the entity, switched off, has nothing to do: the world skips its updates, without a
    // call, as long as its component stays switched off. The entity raises it when it has switched
    // itself off with nothing left to do and lowers it whenever it is given work.
    bool IsDormant() const noexcept { return _dormant.value.load(std::memory_order_acquire); }

protected:
    void SetDormant(bool dormant) noexcept { _dormant.value.store(dormant, std::memory_order_release); }

private:
    // Work may be queued from another thread (damage). A copy starts awake: it has its own
    // registration and its own work.
    struct Flag {
        std::atomic<bool> value{false};
        Flag() = default;
        Flag(const Flag&) noexcept {}
        Flag& operator=(const Flag&) noexcept { return *this; }
    };
    Flag _dormant;
};

} // namespace Vexlings::Game::Battlefield::Core
