#pragma once
// A headless engine with one overlay canvas on a 400x300 screen (canvas units are pixels; the root
// rect spans -200..200 by -150..150 around the screen's centre), element builders, and input driven
// through the engine's input queue the way the windowed driver feeds it.

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/automation/UiAutomation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Engine::UiTest {

class UiTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(400, 300, false);
        canvasObject = SceneObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        driver.RunFrame();
    }

    // A rectangle of `size` at `position` from its parent's centre.
    vx::ObjectRef<RectTransform> Element(const std::string& name, SceneObject* parent, Vector2 size = {100, 40},
                                         Vector2 position = {}) {
        auto rt = SceneObject::Create(name, parent ? parent : canvasObject.get())->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    vx::ObjectRef<Image> Panel(const std::string& name, SceneObject* parent, Vector2 size = {100, 40},
                               Vector2 position = {}) {
        return Element(name, parent, size, position)->gameObject()->AddComponent<Image>();
    }

    // Screen pixels of a point given in the root canvas's units (origin at the screen's centre).
    static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2(200, 150); }

    Vector2 CenterOf(const SceneObject& o) {
        auto c = UiAutomation::ScreenCenter(o);
        EXPECT_TRUE(c.has_value()) << o.name() << " is on no canvas";
        return c.value_or(Vector2{});
    }

    // Runs frames until the input queue has been taken, then one more so that handlers ran.
    void Flush(int extra = 1) {
        driver.RunUntil([] { return UiAutomation::QueuedInput() == 0; }, 100);
        driver.RunFrames(extra);
    }
    void Click(const SceneObject& o) {
        UiAutomation::QueueClick(CenterOf(o));
        Flush();
    }
    void ClickAt(Vector2 screenPoint) {
        UiAutomation::QueueClick(screenPoint);
        Flush();
    }

    HeadlessDriver driver;
    vx::ObjectRef<SceneObject> canvasObject;
    vx::ObjectRef<Canvas> canvas;
};

} // namespace Engine::UiTest
