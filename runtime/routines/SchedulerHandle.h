#pragma once
// The routine scheduler's opaque handle of one started step sequence; a routine yields it to wait
// until that sequence has ended.

#include <cstdint>

namespace Vexlings::Game::Utils::Coroutines {

class SchedulerHandle {
public:
    SchedulerHandle() = default;

    friend bool operator==(const SchedulerHandle&, const SchedulerHandle&) = default;

private:
    friend class RoutineScheduler;
    explicit SchedulerHandle(std::uint64_t id) : _id(id) {}

    // 0 for a handle the scheduler never gave out; ids are never reused within the process.
    std::uint64_t _id = 0;
};

} // namespace Vexlings::Game::Utils::Coroutines
