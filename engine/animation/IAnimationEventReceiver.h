#pragma once
// Implemented by components that take animation events: a clip's event at its time calls
// OnAnimationEvent on every such component of the animated object, which acts on the function name.

#include <string>

namespace Engine {

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& animationEvent) = 0;
};

} // namespace Engine
