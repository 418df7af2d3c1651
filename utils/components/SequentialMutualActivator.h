#pragma once
// Shows the elements of a list one at a time, in turn, stepping once per period of game or real
// time; the cycle wraps to the first element after the last.

#include "runtime/TimeBasedPeriodicOperation.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
// A class template: each concrete activator's copy is made where it is used.
#include "engine/core/FieldListCopy.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Vexlings::Game::Utils {

template <class T>
class SequentialMutualActivator : public Engine::Component {
public:
    using TimeMode = TimeBasedPeriodicOperation::TimeMode;

    SequentialMutualActivator() = default;
    SequentialMutualActivator(float period, std::vector<vx::ObjectRef<T>> objects, TimeMode timeMode)
        : _period(period), _objects(std::move(objects)), _timeMode(timeMode) {}

    // A copy (Instantiate) starts its own cycle, over the copies of the elements it copied with it.
    template <class V>
    static void Fields(V& v) {
        v.Value("Period", &SequentialMutualActivator::_period);
        v.Link("Objects", &SequentialMutualActivator::_objects);
        v.Value("TimeMode", &SequentialMutualActivator::_timeMode);
    }

    // The first step comes at once, so element 0 shows from the start. A period that is not
    // positive fails here, and the activator then never steps.
    void Start() override {
        _periodicOperation.emplace(_period, _timeMode, 0.0f);
        MoveToNext();
    }

    void Update() override {
        if (_periodicOperation.has_value() && _periodicOperation->IsTimeToExecute()) MoveToNext();
    }

    // Shows or hides one element; the component's own switch keeps its name too.
    virtual void SetEnabled(T& element, bool enabled) = 0;
    using Engine::Component::SetEnabled;

private:
    void MoveToNext() {
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            T* element = _objects[i].get();
            if (vx::IsNullOrFakeNull(element)) continue;
            SetEnabled(*element, static_cast<std::int32_t>(i) == _nextIndex);
        }
        // An empty list only advances the index.
        _nextIndex = _objects.empty() ? _nextIndex + 1 : (_nextIndex + 1) % static_cast<std::int32_t>(_objects.size());
    }

    float _period = 1.0f;
    std::vector<vx::ObjectRef<T>> _objects;
    TimeMode _timeMode = TimeMode::ScaledTime;
    std::int32_t _nextIndex = 0;
    std::optional<TimeBasedPeriodicOperation> _periodicOperation;
};

} // namespace Vexlings::Game::Utils
