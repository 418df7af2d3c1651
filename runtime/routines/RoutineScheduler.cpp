#include "runtime/routines/RoutineScheduler.h"

#include "runtime/routines/StepSequence.h"

#include "base/Exception.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"

#include <array>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Vexlings::Game::Utils::Coroutines {

namespace {

// Runs the three segments inside the loop phases, after every other component and right before
// the stop detector, so that the phase is still the segment's own while routines step.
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
    // The run of its segment in which it last stepped: a sequence steps at most once per run.
    std::uint64_t steppedInRun = 0;
    bool ended = false;
};

namespace {

using Entry = SchedulerEntry;

struct SchedulerState {
    std::vector<std::shared_ptr<Entry>> entries; // in start order, the order of the steps in a run
    std::unordered_map<std::uint64_t, std::shared_ptr<Entry>> running;
    std::array<std::uint64_t, 3> runs{};
    vx::ObjectRef<RoutineSchedulerComponent> component;
};

// Never destroyed: bodies left at process exit must not outlive the lock queue they stand in.
SchedulerState& State() {
    static SchedulerState& state = *new SchedulerState;
    return state;
}

// Never reused within the process, so a handle of an earlier run never names a new sequence.
std::uint64_t g_lastId = 0;

std::size_t IndexOf(SchedulerSegment segment) { return static_cast<std::size_t>(segment); }

bool IsReady(const Entry& entry, std::uint64_t run) {
    if (entry.ended || entry.steppedInRun >= run) return false;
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
}

void ResetForNewRun() {
    auto& state = State();
    auto entries = std::move(state.entries);
    auto running = std::move(state.running);
    state.entries.clear();
    state.running.clear();
    state.runs = {};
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

SchedulerHandle RoutineScheduler::StartSequence(SchedulerSegment segment, std::unique_ptr<IStepSequence> sequence) {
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
    // Started during a run of its segment, it waits for the next one like every sequence that
    // stepped in this run; started elsewhere, the next run of its segment is the next run anyway.
    entry->steppedInRun = state.runs[IndexOf(segment)];
    state.running.emplace(entry->id, entry);
    bool goesOn = false;
    try {
        goesOn = Advance(*entry);
    } catch (...) {
        End(entry);
        throw;
    }
    if (goesOn) state.entries.push_back(entry);
    else End(entry);
    return SchedulerHandle(entry->id);
}

bool RoutineScheduler::IsRunning(const SchedulerHandle& handle) { return State().running.contains(handle._id); }

std::size_t RoutineScheduler::RunningCount() { return State().running.size(); }

void RoutineScheduler::RunSegment(SchedulerSegment segment) {
    auto& state = State();
    const std::uint64_t run = ++state.runs[IndexOf(segment)];
    // A sequence whose wait ends during the run (the routine it waited for ended after it in the
    // order) still steps in this run: the passes repeat until no sequence stepped.
    bool stepped = true;
    while (stepped) {
        stepped = false;
        // By index: steps may start new sequences, which are appended and wait for the next run.
        for (std::size_t i = 0; i < state.entries.size(); ++i) {
            const std::shared_ptr<Entry> entry = state.entries[i];
            if (entry->segment != segment || !IsReady(*entry, run)) continue;
            entry->steppedInRun = run;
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
    std::erase_if(state.entries, [](const std::shared_ptr<Entry>& entry) { return entry->ended; });
}

} // namespace Vexlings::Game::Utils::Coroutines
