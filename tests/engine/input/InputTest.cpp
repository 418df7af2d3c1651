#include "engine/input/Input.h"

#include "engine/core/Application.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "base/errors/Exception.h"

#include "tests/engine/render/RenderTestHelpers.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using RenderTestHelpers::kRed;

// What a component saw of the mouse in its Update.
struct MouseWatcher : ComponentBase<MouseWatcher> {
    std::vector<std::string> seen;
    void Update() override {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "down ";
        if (Input::GetMouseButton(0)) s += "held ";
        if (Input::GetMouseButtonUp(0)) s += "up ";
        seen.push_back(s);
    }
};

TEST(InputTest, QueuedMouseEventsTakeEffectAtTheNextFrameOneChangePerFrame) {
    HeadlessDriver driver;
    auto watcher = SceneObject::Create("Watcher")->AddComponent<MouseWatcher>();
    Input::QueueMouseMove({10, 20});
    Input::QueueMouseButton(0, true);
    EXPECT_FALSE(Input::GetMouseButton(0));  // not before the frame starts
    EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0));
    driver.RunFrame();
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));

    // A click inside one frame shows as a press and then a release; the move behind the release waits.
    Input::QueueMouseButton(0, false);
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    Input::QueueMouseMove({30, 40});
    Input::QueueMouseWheel({0, 2});
    driver.RunFrames(4);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down held ", "up ", "down held ", "up ", ""}));
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
    EXPECT_EQ(Input::queuedEvents(), 0u);

    // The wheel counts for one frame; unknown buttons are ignored.
    Input::QueueMouseWheel({0, 1});
    Input::QueueMouseWheel({0, 0.5f});
    Input::QueueMouseButton(9, true);
    driver.RunFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1.5f));
    EXPECT_FALSE(Input::GetMouseButton(9));
    driver.RunFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST(InputTest, TouchesGoThroughTheirPhasesFrameByFrame) {
    HeadlessDriver driver;
    Input::QueueTouch(0, TouchPhase::Began, {100, 100});
    Input::QueueTouch(1, TouchPhase::Began, {300, 100});
    driver.RunFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    // Moves within a frame merge; an untouched finger is stationary.
    Input::QueueTouch(0, TouchPhase::Moved, {110, 100});
    Input::QueueTouch(0, TouchPhase::Moved, {130, 95});
    driver.RunFrame();
    Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.position, Vector2(130, 95));
    EXPECT_EQ(moved.deltaPosition, Vector2(30, -5));
    EXPECT_GT(moved.deltaTime, 0.0f);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    // Ended shows for one frame, then the touch is gone; a tap in one frame takes two.
    Input::QueueTouch(1, TouchPhase::Canceled, {300, 100});
    Input::QueueTouch(0, TouchPhase::Ended, {130, 95});
    Input::QueueTouch(2, TouchPhase::Began, {5, 5});
    Input::QueueTouch(2, TouchPhase::Ended, {5, 5});
    Input::QueueTouch(7, TouchPhase::Moved, {1, 1});  // never began: ignored
    driver.RunFrame();
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
    driver.RunFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    driver.RunFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), vx::ArgumentOutOfRangeException);
}

TEST(InputTest, ShutdownDropsInputStateAndTheNextRunStillGetsEvents) {
    {
        HeadlessDriver driver;
        Input::QueueMouseButton(1, true);
        Input::QueueTouch(3, TouchPhase::Began, {1, 1});
        driver.RunFrame();
        EXPECT_TRUE(Input::GetMouseButton(1));
        Input::QueueMouseMove({5, 5});
    }
    HeadlessDriver driver;
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::queuedEvents(), 0u);
    Input::QueueMouseButton(1, true);
    driver.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

// The windowed driver on SDL's dummy video driver: no display needed, the events are pushed into
// SDL's queue as the platform would deliver them.
class WindowedDriverInputTest : public ::testing::Test {
protected:
    void SetUp() override { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
};

TEST_F(WindowedDriverInputTest, SdlEventsBecomeInputFocusAndQuitRequests) {
    Screen::SetResolution(200, 100, false);
    WindowedDriver driver;
    auto camera = SceneObject::Create("Camera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<Camera>()->SetBackgroundColor(Color::red());

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.state = SDL_PRESSED;
    e.button.x = 20;
    e.button.y = 10;  // from the top
    Push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 4;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Push(e);
    ASSERT_TRUE(driver.RunFrame());
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), Vector3(20.5f, 89.5f, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 75));
    EXPECT_EQ(driver.presentedFrames(), 1);
    EXPECT_TRUE(RenderTestHelpers::Near(Renderer::screenTexture()->GetPixel32(5, 5), kRed));

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    driver.RunFrame();
    EXPECT_FALSE(Application::isFocused());

    // Closing asks the quit hooks: refused once, then accepted.
    int asked = 0;
    Application::wantsToQuit.Add([&] { return ++asked > 1; });
    e = {};
    e.type = SDL_QUIT;
    Push(e);
    EXPECT_TRUE(driver.RunFrame());
    EXPECT_EQ(asked, 1);
    Push(e);
    EXPECT_FALSE(driver.RunFrame());
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(Application::hasQuit());
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

// Opens a real window for about two seconds with whatever video driver the environment names (run by
// hand under a display, e.g. DISPLAY=:99 SDL_VIDEODRIVER=x11 with Xvfb).
TEST(WindowedDriverManualTest, DISABLED_OpensARealWindow) {
    WindowedDriver driver;
    Application::SetTargetFrameRate(30);
    auto camera = SceneObject::Create("Camera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<Camera>()->SetBackgroundColor({0.1f, 0.2f, 0.4f, 1.0f});
    // Red, green, blue from left to right, and white above them: the picture must not come out mirrored.
    const Color32 colours[] = {RenderTestHelpers::kRed, RenderTestHelpers::kGreen, RenderTestHelpers::kBlue,
                               RenderTestHelpers::kWhite};
    const Vector3 places[] = {{-4, 0, 0}, {0, 0, 0}, {4, 0, 0}, {0, 3, 0}};
    for (int i = 0; i < 4; ++i) {
        auto o = SceneObject::Create("Sprite");
        o->transform().SetPosition(places[i]);
        o->transform().SetLocalScale({2, 2, 1});
        o->AddComponent<SpriteRenderer>()->SetSprite(RenderTestHelpers::SolidSprite(colours[i]));
    }
    auto canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto label = SceneObject::Create("Label", canvas);
    auto rt = label->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({400, 60});
    rt->SetAnchoredPosition({20, -20});
    auto text = label->AddComponent<Text>();
    text->SetText("Top left");
    text->SetFontSize(40);
    text->SetColor(Color::white());
    EXPECT_EQ(driver.RunFrames(60), 60);
    EXPECT_EQ(driver.presentedFrames(), 60);
    std::printf("video driver: %s\n", SDL_GetCurrentVideoDriver());
}

} // namespace
} // namespace Engine
