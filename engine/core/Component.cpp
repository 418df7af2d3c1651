/*
 * Carries components through their life: Attach, Awake, OnEnable, Start, the phase calls,
 * OnDisable and OnDestroy. Activate makes the first calls and queues the component;
 * RunPendingStarts calls Start and registers it for the phases in its type's mask, which RunPhase
 * then walks. Phase lists stay sorted by execution order, then sequence. During a pass a removal
 * leaves a hole and an addition waits, and MergePending settles both between passes. Torn-down
 * components rest in the graveyard until ReleaseGraveyard lets them go.
 */
#include "engine/core/Component.h"
#include "engine/core/LiveObjects.h"

#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"
#include "engine/core/ReferenceMap.h"

#include "base/errors/Exception.h"

#include <algorithm>

namespace Engine {
namespace {

bool Before(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->creationSequence() < b->creationSequence();
}

// Works on the keys copied into the entry, not on the component, so a hole with a null pointer
// still has its place in the sorting and searching.
bool EntryBefore(const detail::PhaseEntry& a, const detail::PhaseEntry& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
}

// Runs one component's callback and logs whatever it throws, so the lifecycle step around it and
// the other components carry on.
template <class F>
void Guarded(Component& c, F&& call) {
    try {
        call();
    } catch (...) {
        Debug::LogException(std::current_exception(), &c);
    }
}

// Only the newcomers are sorted; they are then merged with the entries, which are in order
// already. Entries of order 0 and 5 with a pending 3 become 0, 3, 5. Must not run during a pass,
// since it moves entries.
void MergePendingNow(detail::PhaseList& list) {
    if (list.hasHoles) {
        std::erase_if(list.entries, [](const detail::PhaseEntry& e) { return e.component == nullptr; });
        list.hasHoles = false;
    }
    if (list.pendingAdd.empty()) return;
    std::sort(list.pendingAdd.begin(), list.pendingAdd.end(), EntryBefore);
    std::size_t middle = list.entries.size();
    list.entries.insert(list.entries.end(), list.pendingAdd.begin(), list.pendingAdd.end());
    list.pendingAdd.clear();
    std::inplace_merge(list.entries.begin(), list.entries.begin() + static_cast<std::ptrdiff_t>(middle),
                       list.entries.end(), EntryBefore);
}

// Run before and after every pass of a phase, mostly with nothing to do.
inline void MergePending(detail::PhaseList& list) {
    if (list.iterating > 0 || (!list.hasHoles && list.pendingAdd.empty())) return;
    MergePendingNow(list);
}

} // namespace

Component::Component() { ++detail::g_liveComponents; }

// Only the enabled flag is taken over; attachment and lifecycle flags are not copied, so the copy
// has to be attached and activated itself. It counts as a live component, matching the decrement
// in the destructor.
Component::Component(const Component& other) : vx::Object(), _enabled(other._enabled) { ++detail::g_liveComponents; }

Component::~Component() { --detail::g_liveComponents; }

vx::ObjectRef<SceneObject> Component::gameObject() const { return _gameObject; }

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_torn;
}

// The flag is kept even when the object is missing or inactive; Activate reads it later, once the
// object becomes active.
void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (!_gameObject || _torn || !_gameObject->activeInHierarchy()) return;
    if (value) ComponentRuntime::Activate(*this);
    else ComponentRuntime::Deactivate(*this);
}

vx::ObjectRef<Component> Component::Clone() const {
    throw vx::NotSupportedException("This component cannot be copied: derive it from ComponentBase.");
}

// The type information must be in place before the component is registered, because its mask
// selects the phases. The sequence number is handed out here, so among equal execution orders the
// one attached first runs first.
void ComponentRuntime::Attach(SceneObject& object, Component& c, ComponentTypeInfo info) {
    if (c._gameObject) throw vx::InvalidOperationException("The component is already attached to an object.");
    if (object._torn) throw vx::InvalidOperationException("The object has been destroyed.");
    c._gameObject = vx::ObjectRef<SceneObject>(&object);
    c._typeInfo = info;
    c._sequence = detail::GetWorld().nextSequence++;
    object._components.emplace_back(&c);
    ++SceneObject::s_hierarchyVersion;
}

void ComponentRuntime::MarkDestroyed(Component& c) {
    c.MarkDestroyed();
    ++ObjectDestructions::s_count;
    ++SceneObject::s_hierarchyVersion;
}

void ComponentRuntime::Activate(Component& c) {
    // A callback may drop the last other reference to the component; this one keeps it valid until
    // the method ends.
    vx::ObjectRef<Component> keep(&c);
    auto active = [&] { return !c._torn && c._gameObject && c._gameObject->_activeInHierarchy; };
    if (!active()) return;
    if (!c._awoken) {
        // Set before the call, so an activation from inside Awake does not run it again. Awake
        // comes before the enabled test below, so a disabled component on an active object gets it
        // too.
        c._awoken = true;
        Guarded(c, [&] { c.Awake(); });
        // Awake can destroy the component or switch its object off, so the state is checked
        // afresh.
        if (!active()) return;
    }
    if (!c._enabled || c._enableCalled) return;
    // Pairs the two callbacks: OnEnable runs only while this is false, and Deactivate calls
    // OnDisable only while it is true.
    c._enableCalled = true;
    Guarded(c, [&] { c.OnEnable(); });
    if (!c._enableCalled) return; // disabled again inside OnEnable
    // A component that has had its Start goes straight back to its phases. Otherwise it is queued,
    // and _pendingStart keeps it from being queued twice when it is switched off and on before
    // Start.
    if (c._started) {
        Register(c);
    } else if (!c._pendingStart) {
        c._pendingStart = true;
        detail::GetWorld().pendingStart.emplace_back(&c);
    }
}

void ComponentRuntime::Deactivate(Component& c) {
    if (!c._enableCalled) return;
    c._enableCalled = false;
    // Taken off the phases before OnDisable runs, so no further phase call reaches it even if that
    // callback throws.
    Unregister(c);
    vx::ObjectRef<Component> keep(&c);
    Guarded(c, [&] { c.OnDisable(); });
}

void ComponentRuntime::ActivateAll(std::vector<vx::ObjectRef<Component>> components) {
    detail::World& w = detail::GetWorld();
    // While activation is deferred the components are only collected in the world, with no
    // callback run.
    if (w.activationDeferral > 0) {
        for (auto& c : components) w.deferredActivation.push_back(std::move(c));
        return;
    }
    // The whole batch is ordered before the first Awake, so execution order holds across the
    // components activated together.
    std::stable_sort(components.begin(), components.end(),
                     [](const auto& a, const auto& b) { return Before(a.get(), b.get()); });
    for (auto& c : components) Activate(*c);
}

void ComponentRuntime::Register(Component& c) {
    if (c._registered) return;
    c._registered = true;
    detail::World& w = detail::GetWorld();
    // Bit p of the mask stands for phase p: a mask of binary 101 enters phases 0 and 2. Entries go
    // to the waiting list, so a component registered during a pass is first called in a later one.
    for (int p = 0; p < static_cast<int>(ComponentPhase::Count); ++p)
        if (c._typeInfo.phases & (1u << p)) w.phases[p].pendingAdd.push_back({c.executionOrder(), c._sequence, &c});
}

void ComponentRuntime::Unregister(Component& c) {
    if (!c._registered) return;
    c._registered = false;
    detail::World& w = detail::GetWorld();
    detail::PhaseEntry key{c.executionOrder(), c._sequence, &c};
    for (int p = 0; p < static_cast<int>(ComponentPhase::Count); ++p) {
        if (!(c._typeInfo.phases & (1u << p))) continue;
        detail::PhaseList& list = w.phases[p];
        // The search uses the same key as registration, so it finds the entry only while
        // executionOrder() returns what it did then.
        auto it = std::lower_bound(list.entries.begin(), list.entries.end(), key, EntryBefore);
        if (it != list.entries.end() && it->component == &c) {
            // Emptied, not erased: erasing would shift the entries under a running pass and make
            // it skip one.
            it->component = nullptr;
            list.hasHoles = true;
        }
        // The component may not have been merged yet, so the waiting list is searched as well.
        std::erase_if(list.pendingAdd, [&](const detail::PhaseEntry& e) { return e.component == &c; });
    }
}

void ComponentRuntime::TearDown(Component& c) {
    if (c._torn) return;
    vx::ObjectRef<Component> keep(&c);
    MarkDestroyed(c);
    Deactivate(c);
    // OnDestroy answers Awake: a component that was never active is torn down without it.
    if (c._awoken) Guarded(c, [&] { c.OnDestroy(); });
    c._torn = true;
    // OnDisable or OnDestroy may have enabled the component again and so registered it; this
    // second removal takes out such entries.
    Unregister(c);
    // The graveyard's reference outlives the local one, so a phase pass that is calling this
    // component can finish.
    detail::GetWorld().graveyard.emplace_back(&c);
}

void Component::ReleaseReferences() { RemapReferences(ReferenceMap::DroppingDestroyed()); }

namespace detail {

void ReleaseGraveyard() {
    auto& graveyard = GetWorld().graveyard;
    // Releasing may tear nothing down, but a component's own release may run code that buries more.
    while (!graveyard.empty()) {
        // The batch is moved out first, so components buried during the release go into the
        // emptied list and are handled by the next round of the loop.
        auto batch = std::move(graveyard);
        graveyard.clear();
        for (auto& c : batch) Guarded(*c, [&] { c->ReleaseReferences(); });
    }
}

namespace {

// How many entries ahead a pass fetches the component it will call.
constexpr std::size_t kPhasePrefetch = 4;

// The phase is a template parameter, so the choice of callback is made at compile time, not per
// component. The argument reaches only the focus and pause callbacks.
template <ComponentPhase Phase>
void RunPass(PhaseList& list, bool argument) {
    // Entries are only emptied, never moved, while the pass runs; additions wait in pendingAdd. A
    // component torn down during the pass stays in memory until the end of the frame (graveyard), so
    // the raw pointer is safe for the call.
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        // The components of a phase lie apart in memory and each call first reads its object's
        // class: the object a few entries on is fetched meanwhile (a hint, which never faults on a
        // null entry).
        if (i + kPhasePrefetch < list.entries.size()) __builtin_prefetch(list.entries[i + kPhasePrefetch].component);
        Component* c = list.entries[i].component;
        // A hole left by a component unregistered since the last merge.
        if (!c) continue;
        // Caught per component, so a failing one loses only its own call and the pass goes on.
        try {
            if constexpr (Phase == ComponentPhase::FixedUpdate) c->FixedUpdate();
            else if constexpr (Phase == ComponentPhase::Update) c->Update();
            else if constexpr (Phase == ComponentPhase::LateUpdate) c->LateUpdate();
            else if constexpr (Phase == ComponentPhase::ApplicationFocus) c->OnApplicationFocus(argument);
            else if constexpr (Phase == ComponentPhase::ApplicationPause) c->OnApplicationPause(argument);
            else c->OnApplicationQuit();
        } catch (...) {
            Debug::LogException(std::current_exception(), c);
        }
    }
}

} // namespace

void RunPhase(ComponentPhase phase, bool argument) {
    PhaseList& list = GetWorld().phases[static_cast<int>(phase)];
    MergePending(list);
    // A counter, not a flag: if a callback runs the same phase again, the inner call must not
    // merge while the outer pass is still walking the list.
    ++list.iterating;
    switch (phase) {
    case ComponentPhase::FixedUpdate: RunPass<ComponentPhase::FixedUpdate>(list, argument); break;
    case ComponentPhase::Update: RunPass<ComponentPhase::Update>(list, argument); break;
    case ComponentPhase::LateUpdate: RunPass<ComponentPhase::LateUpdate>(list, argument); break;
    case ComponentPhase::ApplicationFocus: RunPass<ComponentPhase::ApplicationFocus>(list, argument); break;
    case ComponentPhase::ApplicationPause: RunPass<ComponentPhase::ApplicationPause>(list, argument); break;
    case ComponentPhase::ApplicationQuit: RunPass<ComponentPhase::ApplicationQuit>(list, argument); break;
    case ComponentPhase::Count: break;
    }
    --list.iterating;
    MergePending(list);
}

// Run at every fixed step and frame, mostly with nothing waiting.
void RunPendingStarts() {
    if (!GetWorld().pendingStart.empty()) ComponentRuntime::RunPendingStarts();
}

} // namespace detail

void ComponentRuntime::RunPendingStarts() {
    detail::World& w = detail::GetWorld();
    if (w.pendingStart.empty()) return;
    // Components queued by a Start land in the emptied list and wait for the next call, so this
    // loop works through a fixed batch.
    auto batch = std::move(w.pendingStart);
    w.pendingStart.clear();
    std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) { return Before(a.get(), b.get()); });
    for (auto& ref : batch) {
        Component& c = *ref;
        // Cleared even when the component is skipped below, so that its next activation can queue
        // it again.
        c._pendingStart = false;
        // A component switched off before its Start waits for the next OnEnable.
        if (c._torn || !c._enableCalled || c._started) continue;
        c._started = true;
        Guarded(c, [&] { c.Start(); });
        // Start may have disabled or destroyed the component. A disabled one is registered by
        // Activate when it is next enabled, without a second Start.
        if (c._enableCalled && !c._torn) Register(c);
    }
}

} // namespace Engine
