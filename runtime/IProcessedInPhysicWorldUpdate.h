#pragma once
// A simulation entity updated by the physics world once per physics step, in ascending processing id.

#include "runtime/IInitializedInPhysicWorldUpdate.h"

#include <atomic>
#include <cstdint>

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
    bool IsDormant() const noexcept { return _dormant.value.load(std::memory_order_seq_cst); }

    // True while the entity, switched on or not, would change nothing in its update: the world passes
    // it by, without a call, and still drops it at once when it is gone. The entity raises it in an
    // update that finds nothing to do and lowers it wherever it is given work. Main thread only.
    bool IsIdle() const noexcept { return _dormant.idle; }

    // Whether the entity also lowers its dormancy whenever its component is switched on and when it is
    // destroyed. The world may then set it aside while it is dormant and look at it again only once it
    // wakes, instead of checking it at every step.
    virtual bool WakesWhenSwitchedOnOrDestroyed() const noexcept { return false; }

    // For the world. Marks the dormant entity as set aside; false, with nothing marked, when it is no
    // longer dormant. A wake takes the mark off and counts in SetAsideWakes.
    bool SetAside() noexcept {
        _dormant.setAside.store(true, std::memory_order_seq_cst);
        if (_dormant.value.load(std::memory_order_seq_cst)) return true;
        _dormant.setAside.store(false, std::memory_order_seq_cst);
        return false;
    }
    bool IsSetAside() const noexcept { return _dormant.setAside.load(std::memory_order_acquire); }
    void TakeBack() noexcept { _dormant.setAside.store(false, std::memory_order_release); }
    // The wakes of entities set aside so far, in the whole process: the world looks for the woken ones
    // only when this has moved.
    static std::uint64_t SetAsideWakes() noexcept { return s_setAsideWakes.load(std::memory_order_acquire); }

    // For the world. Marks the idle entity as set aside while idle: lowering its idleness takes the
    // mark off and counts in IdleWakes. Main thread only, like the idleness.
    void SetAsideWhileIdle() noexcept { _dormant.idleAside = true; }
    bool IsSetAsideWhileIdle() const noexcept { return _dormant.idleAside; }
    void TakeBackFromIdle() noexcept { _dormant.idleAside = false; }
    // The wakes of idle entities set aside so far, in the whole process.
    static std::uint64_t IdleWakes() noexcept { return s_idleWakes; }

protected:
    void SetIdle(bool idle) noexcept {
        _dormant.idle = idle;
        if (!idle && _dormant.idleAside) {
            _dormant.idleAside = false;
            ++s_idleWakes;
        }
    }
    void SetDormant(bool dormant) noexcept {
        _dormant.value.store(dormant, std::memory_order_seq_cst);
        if (!dormant && _dormant.setAside.load(std::memory_order_seq_cst) &&
            _dormant.setAside.exchange(false, std::memory_order_seq_cst))
            s_setAsideWakes.fetch_add(1, std::memory_order_release);
    }

private:
    // Work may be queued from another thread (damage). A copy starts awake, not idle and not set
    // aside: it has its own registration and its own work.
    struct Flag {
        std::atomic<bool> value{false};
        std::atomic<bool> setAside{false};
        bool idle = false;
        bool idleAside = false;
        Flag() = default;
        Flag(const Flag&) noexcept {}
        Flag& operator=(const Flag&) noexcept { return *this; }
    };
    Flag _dormant;
    static inline std::atomic<std::uint64_t> s_setAsideWakes{0};
    static inline std::uint64_t s_idleWakes = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
