#pragma once
// The cooperative scheduler of step sequences: three segments (frame update, fixed physics step,
// late frame update), each run once per its loop phase between the start and stop detectors by a
// never-destroyed component. A started sequence runs its first step inside the start call; after
// that it is advanced at most once per frame (per fixed step, in the fixed-step segment), at a run
// of its segment, after the wait its latest yield asked for. So a one-step wait always ends in a
// later frame, wherever in the frame the sequence was started. Main thread only.

#include "runtime/routines/SchedulerHandle.h"
#include "runtime/routines/SchedulerSegment.h"

#include "base/types/ObjectRef.h"

#include <cstddef>
#include <memory>

namespace Vexlings::Game::Utils::Coroutines {

class IStepSequence;
struct SchedulerEntry;

class RoutineScheduler {
public:
    RoutineScheduler() = delete;

    // Makes sure the component that runs the segments exists; the start-up sequence calls it, and
    // starting a sequence does as well.
    static void EnsureRunning();

    // Runs the sequence's first step at once and keeps the sequence until it ends. A sequence
    // yields NextStep (or any other value) to wait one step, a SchedulerHandle to wait until that
    // sequence has ended (one step when it already has), an engine asynchronous operation to wait
    // until it is done. An exception of the first step reaches the caller; one of a later step is
    // logged. Both end the sequence. With an owner, the sequence ends when the owner is destroyed
    // (and does not start when it already is).
    static SchedulerHandle StartSequence(SchedulerSegment segment, std::unique_ptr<IStepSequence> sequence,
                                         vx::ObjectRef<vx::Object> owner = {});

    // The sequence of the handle is still kept (started and not ended).
    static bool IsRunning(const SchedulerHandle& handle);
    static std::size_t RunningCount();

    // Advances every sequence of the segment whose wait is over; run by the scheduler's component.
    static void RunSegment(SchedulerSegment segment);

private:
    // One step of a kept sequence; false once it has ended.
    static bool Advance(SchedulerEntry& entry);
    // The passes of a run of a segment that keeps sequences.
    static void RunPasses(SchedulerSegment segment);
};

} // namespace Vexlings::Game::Utils::Coroutines
