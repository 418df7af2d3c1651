#pragma once
// A headless game on a 960x540 screen with the interface driven as a player drives it, for the
// toolkit's tests.

#include "tests/support/HeadlessGame.h"
#include "tests/support/UiDriver.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Vexlings::Testing {

class ToolkitTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>([] { Engine::Screen::SetResolution(960, 540, false); });
        ui = std::make_unique<UiDriver>(*game);
        game->RunFrames(2);
    }
    void TearDown() override {
        ui.reset();
        game.reset();
    }

    // An overlay canvas of the scene, in screen pixels.
    vx::ObjectRef<Engine::SceneObject> SceneCanvas() {
        if (!_canvas.alive()) {
            _canvas = Engine::SceneObject::Create("Canvas");
            _canvas->AddComponent<Engine::RectTransform>();
            _canvas->AddComponent<Engine::Canvas>();
        }
        return _canvas;
    }
    vx::ObjectRef<Engine::RectTransform> Element(const std::string& name, Engine::SceneObject* parent = nullptr,
                                                 Engine::Vector2 size = {200, 60}, Engine::Vector2 position = {}) {
        auto rt = Engine::SceneObject::Create(name, parent ? parent : SceneCanvas().get())->AddComponent<Engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    vx::ObjectRef<Engine::Image> Panel(const std::string& name, Engine::SceneObject* parent = nullptr,
                                       Engine::Vector2 size = {200, 60}, Engine::Vector2 position = {}) {
        return Element(name, parent, size, position)->gameObject()->AddComponent<Engine::Image>();
    }
    // Frames covering `seconds` of real time at the driver's frame duration.
    void RunSeconds(double seconds) { game->Driver().RunSeconds(seconds); }

    std::unique_ptr<HeadlessGame> game;
    std::unique_ptr<UiDriver> ui;

private:
    vx::ObjectRef<Engine::SceneObject> _canvas;
};

} // namespace Vexlings::Testing
