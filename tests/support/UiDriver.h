#pragma once
// Drives the interface of a headless game the way a player does: elements found by their path of
// names, pressed, dragged and typed into through the engine's input queue (what the windowed driver
// feeds), frames run until the input has been taken. An element that is missing, hidden or covered
// where a click would land is an error, since a player could not press it either.

#include "tests/support/HeadlessGame.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Vector2.h"
#include "engine/input/KeyCode.h"

#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Testing {

class UiDriver {
public:
    explicit UiDriver(HeadlessGame& game) : _game(game) {}

    // The element at `path` (see UiAutomation); InvalidOperationException when there is none.
    vx::ObjectRef<Engine::SceneObject> Find(std::string_view path, bool includeInactive = false) const;
    // Runs frames until the element exists and can be pressed (at most `maxFrames`).
    vx::ObjectRef<Engine::SceneObject> WaitFor(std::string_view path, int maxFrames = 120);
    bool Exists(std::string_view path) const;
    bool IsHittable(std::string_view path) const;

    void Click(std::string_view path);
    void Click(const Engine::SceneObject& element);
    // Pressed at the element's centre, moved by `delta` screen pixels over `steps` frames, released.
    void Drag(std::string_view path, Engine::Vector2 delta, int steps = 8);
    void Type(std::string_view text);
    void Press(Engine::KeyCode key);
    // Clicks the field, then types.
    void TypeInto(std::string_view path, std::string_view text);
    // The shown text (markup left out) of the first text at or below the element.
    std::string TextOf(std::string_view path) const;

    // Runs frames until the queued input has been taken, then `extra` more.
    void Settle(int extra = 1);

private:
    Engine::Vector2 PressPoint(const Engine::SceneObject& element) const;

    HeadlessGame& _game;
};

} // namespace Vexlings::Testing
