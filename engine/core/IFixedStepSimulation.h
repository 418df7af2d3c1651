#pragma once
// A simulation stepped by the frame loop once per fixed step, after every component's FixedUpdate:
// first Simulate, then DeliverReports (contacts and triggers found during the step).

namespace Engine {

class IFixedStepSimulation {
public:
    virtual ~IFixedStepSimulation() = default;
    virtual void Simulate(float dt) = 0;
    virtual void DeliverReports() = 0;
};

} // namespace Engine
