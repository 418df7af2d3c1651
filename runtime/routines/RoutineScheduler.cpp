#include "runtime/routines/RoutineScheduler.h"

#include "runtime/routines/StepSequence.h"

#include "base/errors/Exception.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Loop.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <array>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Vexlings::Game::Utils::Coroutines {

namespace {

// Runs the three segments inside the loop phases, after every other component and right before
// the stop detector, so that the phase is still the segment's own while routines step: a routine
// started by a routine of the same segment then begins at once, as the alignment rule of routines
// expects. (The hub's CoroutinesAndAnimation stretch after the frame-update phase is the engine's
// own animation advance, not this scheduler's.)
class RoutineSchedulerComponent final : public Engine::ComponentBase<RoutineSchedulerComponent> {
public:
    static constexpr int kExecutionOrder = Engine::ExecutionOrder::Last - 1;

    void FixedUpdate() override { RoutineScheduler::RunSegment(SchedulerSegment::FixedStep); }
    void Update() override { RoutineScheduler::RunSegment(SchedulerSegment::FrameUpdate); }
    void LateUpdate() override { RoutineScheduler::RunSegment(SchedulerSegment::LateFrameUpdate); }
};

} // namespace

// One kept sequence and what its latest yield waits for.
struct SchedulerEntry {
    enum class Wait : std::uint8_t { Step, Handle, Operation };

    std::uint64_t id = 0;
    SchedulerSegment segment = SchedulerSegment::FrameUpdate;
    std::unique_ptr<IStepSequence> sequence;
    Wait wait = Wait::Step;
    std::uint64_t waitedId = 0;
    vx::ObjectRef<Engine::AsyncOperation> operation;
    // What the sequence belongs to; none for a sequence the scheduler owns until it ends.
    vx::ObjectRef<vx::Object> owner;
    // The frame (fixed step, for the fixed-step segment) in which it last stepped: a sequence steps
    // at most once per frame, so a one-step wait always ends in a later one, wherever in the frame
    // the sequence was started.
    std::int64_t steppedAt = 0;
    bool ended = false;
};

namespace {

using Entry = SchedulerEntry;

struct SchedulerState {
    std::vector<std::shared_ptr<Entry>> entries; // in start order, the order of the steps in a run
    std::unordered_map<std::uint64_t, std::shared_ptr<Entry>> running;
    // How many of the entries belong to each segment: a run of a segment that keeps none (the
    // fixed step's, mostly) has nothing to look at.
    std::array<std::size_t, 3> kept{};
    vx::ObjectRef<RoutineSchedulerComponent> component;
};

std::size_t& KeptIn(SchedulerState& state, SchedulerSegment segment) {
    return state.kept[static_cast<std::size_t>(segment)];
}

// Never destroyed: bodies left at process exit must not outlive the lock queue they stand in.
SchedulerState& State() {
    static SchedulerState& state = *new SchedulerState;
    return state;
}

// Never reused within the process, so a handle of an earlier run never names a new sequence.
std::uint64_t g_lastId = 0;

// The frame, or for the fixed-step segment the fixed step, that a run of the segment belongs to.
std::int64_t TickOf(SchedulerSegment segment) {
    return segment == SchedulerSegment::FixedStep ? Engine::Time::fixedStepCount() : Engine::Time::frameCount();
}

// The owner of the sequence has been destroyed: the sequence stops with it.
bool IsOrphaned(const Entry& entry) { return entry.owner.has_value() && entry.owner->IsDestroyed(); }

bool IsReady(const Entry& entry, std::int64_t tick) {
    if (entry.ended) return false;
    if (IsOrphaned(entry)) return true;
    if (entry.steppedAt >= tick) return false;
    switch (entry.wait) {
    case Entry::Wait::Step: return true;
    case Entry::Wait::Handle: return !State().running.contains(entry.waitedId);
    case Entry::Wait::Operation: return !entry.operation.has_value() || entry.operation->isDone();
    }
    return true;
}

void End(const std::shared_ptr<Entry>& entry) {
    entry->ended = true;
    State().running.erase(entry->id);
    // Destroying the body may release the routine object and its handlers.
    auto sequence = std::move(entry->sequence);
    entry->operation.reset();
    sequence.reset();
    entry->owner.reset();
}

void ResetForNewRun() {
    auto& state = State();
    auto entries = std::move(state.entries);
    auto running = std::move(state.running);
    state.entries.clear();
    state.running.clear();
    state.kept = {};
    state.component.reset();
    for (auto& entry : entries) entry->ended = true;
    // The bodies are destroyed here, with the handlers they hold.
}

} // namespace

bool RoutineScheduler::Advance(SchedulerEntry& entry) {
    if (!entry.sequence->MoveNext()) return false;
    const StepValue& value = entry.sequence->Current();
    entry.operation.reset();
    switch (value.kind) {
    case StepValue::Kind::Handle:
        entry.wait = Entry::Wait::Handle;
        entry.waitedId = value.handle._id;
        break;
    case StepValue::Kind::AsyncOperation:
        entry.wait = Entry::Wait::Operation;
        entry.operation = value.operation;
        break;
    default: entry.wait = Entry::Wait::Step; break;
    }
    return true;
}

void RoutineScheduler::EnsureRunning() {
    static std::once_flag hook;
    std::call_once(hook, [] { Engine::Loop::AddResetHook([] { ResetForNewRun(); }); });
    auto& state = State();
    if (state.component.alive()) return;
    auto object = Engine::SceneObject::Create("RoutineScheduler");
    Engine::DontDestroyOnLoad(object);
    state.component = object->AddComponent<RoutineSchedulerComponent>();
}

SchedulerHandle RoutineScheduler::StartSequence(SchedulerSegment segment, std::unique_ptr<IStepSequence> sequence,
                                               vx::ObjectRef<vx::Object> owner) {
    if (!sequence) throw vx::ArgumentNullException("sequence");
    if (segment != SchedulerSegment::FrameUpdate && segment != SchedulerSegment::FixedStep &&
        segment != SchedulerSegment::LateFrameUpdate)
        throw vx::ArgumentOutOfRangeException("segment", "A step sequence needs a scheduler segment to run in");
    EnsureRunning();
    auto& state = State();
    auto entry = std::make_shared<Entry>();
    entry->id = ++g_lastId;
    entry->segment = segment;
    entry->sequence = std::move(sequence);
    entry->owner = std::move(owner);
    // Its first step is this one: it steps again in a later frame (fixed step) only.
    entry->steppedAt = TickOf(segment);
    state.running.emplace(entry->id, entry);
    bool goesOn = false;
    if (!IsOrphaned(*entry)) {
        try {
            goesOn = Advance(*entry);
        } catch (...) {
            End(entry);
            throw;
        }
    }
    if (goesOn) {
        state.entries.push_back(entry);
        ++KeptIn(state, segment);
    } else {
        End(entry);
    }
    return SchedulerHandle(entry->id);
}

bool RoutineScheduler::IsRunning(const SchedulerHandle& handle) { return State().running.contains(handle._id); }

std::size_t RoutineScheduler::RunningCount() { return State().running.size(); }

void RoutineScheduler::RunSegment(SchedulerSegment segment) {
    // Only the three scheduler segments keep sequences.
    const auto index = static_cast<std::size_t>(segment);
    if (index >= State().kept.size() || State().kept[index] == 0) return;
    RunPasses(segment);
}

void RoutineScheduler::RunPasses(SchedulerSegment segment) {
    auto& state = State();
    const std::int64_t tick = TickOf(segment);
    // A sequence whose wait ends during the run (the routine it waited for ended after it in the
    // order) still steps in this run: the passes repeat until no sequence stepped.
    bool stepped = true;
    while (stepped) {
        stepped = false;
        // By index: steps may start new sequences, which are appended and wait for the next run.
        for (std::size_t i = 0; i < state.entries.size(); ++i) {
            // Most sequences only wait: they are checked without taking a share of them.
            if (const Entry& candidate = *state.entries[i]; candidate.segment != segment || !IsReady(candidate, tick))
                continue;
            const std::shared_ptr<Entry> entry = state.entries[i];
            if (IsOrphaned(*entry)) {
                End(entry);
                continue;
            }
            entry->steppedAt = tick;
            stepped = true;
            bool goesOn = false;
            try {
                goesOn = Advance(*entry);
            } catch (...) {
                Engine::Debug::LogException(std::current_exception());
            }
            if (!goesOn) End(entry);
        }
    }
    std::erase_if(state.entries, [&state](const std::shared_ptr<Entry>& entry) {
        if (!entry->ended) return false;
        --KeptIn(state, entry->segment);
        return true;
    });
}

} // namespace Vexlings::Game::Utils::Coroutines
