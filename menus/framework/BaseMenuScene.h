#pragma once
// Base of every menu scene's controller: the scene change that leaves the current menu scene, and
// the reference size of the interface canvas.

#include "runtime/Scene.h"

#include "base/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <functional>

namespace Vexlings::Game::Menu {

class BaseMenuScene : public Engine::Component {
public:
    // While set, no further scene is loaded: an immediate change is refused with a warning, and an
    // asynchronous load waits at 90 % until it is cleared.
    static inline bool BlockSceneLoading = false;

    // The controller of the current menu scene; none outside menu scenes.
    static vx::ObjectRef<BaseMenuScene> Current();

    // With a current menu scene and the resource manager present: asks the scene to allow leaving,
    // then loads `sceneToOpen` asynchronously (announced when the load starts and again when the new
    // scene is about to replace this one). Otherwise announces the change and loads the scene at once
    // by the name of its value, unless BlockSceneLoading is set.
    static void ChangeScene(Utils::Scene sceneToOpen);

    // The reference size of the interface canvas, in canvas units: taken from the current canvas's
    // layout size the first time it is read while still (0, 0).
    static Engine::Vector2 DefaultCanvasSize();

    // While true, a loaded scene waits before it replaces this one.
    virtual bool HoldsSceneChange() const { return false; }

protected:
    // Asked before the scene is left for `sceneToOpen`; the change goes on when `proceed` is called
    // (at once by default).
    virtual void RequestLeave(Utils::Scene sceneToOpen, std::function<void()> proceed) { proceed(); }

private:
    void LoadSceneAsync(Utils::Scene sceneToOpen);

    static inline vx::ObjectRef<BaseMenuScene> _current;
    static inline Engine::Vector2 _defaultCanvasSize;
};

} // namespace Vexlings::Game::Menu
