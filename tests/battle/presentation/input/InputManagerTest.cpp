#include "battle/presentation/input/InputManager.h"

#include "battle/presentation/input/Click.h"
#include "battle/presentation/input/Pinch.h"
#include "battle/presentation/input/Scroll.h"
#include "battle/presentation/input/Tap.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Click;
using Vexlings::Game::Battlefield::FingerInfo;
using Vexlings::Game::Battlefield::InputId;
using Vexlings::Game::Battlefield::InputManager;
using Vexlings::Game::Battlefield::Pinch;
using Vexlings::Game::Battlefield::Scroll;
using Vexlings::Game::Battlefield::Tap;
using Vexlings::Game::Battlefield::TwoFingersInfo;

// A headless game at 20 frames a second of game time, with the gesture layer and what its
// recognisers raised, each with the game time it came at.
class Gestures {
public:
    Gestures() {
        game.Driver().SetFrameDuration(kFrame);
        game.RunFrame();
        manager = InputManager::Singleton();
        Tap& tap = manager->Configure<Tap>();
        for (auto [event, name] : {std::pair{&tap.SingleTap, "SingleTap"}, std::pair{&tap.DoubleTap, "DoubleTap"},
                                   std::pair{&tap.TapAndHoldStarted, "TapAndHoldStarted"}, std::pair{&tap.TapAndHoldDragging, "TapAndHoldDragging"},
                                   std::pair{&tap.TapAndHoldEnded, "TapAndHoldEnded"}, std::pair{&tap.DoubleTapAndHoldStarted, "DoubleTapAndHoldStarted"},
                                   std::pair{&tap.DoubleTapAndHoldDragging, "DoubleTapAndHoldDragging"},
                                   std::pair{&tap.DoubleTapAndHoldEnded, "DoubleTapAndHoldEnded"}})
            *event += Record(name);
        Scroll& scroll = manager->Configure<Scroll>();
        scroll.ScrollStarted += Record("ScrollStarted");
        scroll.Scrolling += Record("Scrolling");
        scroll.ScrollEnded += Record("ScrollEnded");
        Pinch& pinch = manager->Configure<Pinch>();
        for (auto [event, name] : {std::pair{&pinch.PinchStarted, "PinchStarted"}, std::pair{&pinch.Pinching, "Pinching"},
                                   std::pair{&pinch.PinchEnded, "PinchEnded"}})
            *event += vx::Delegate<void(const TwoFingersInfo&)>::FromCallable(name, [this, name](const TwoFingersInfo&) {
                events.emplace_back(name, Engine::Time::time());
            });
    }

    vx::Delegate<void(const FingerInfo&)> Record(const char* name) {
        return vx::Delegate<void(const FingerInfo&)>::FromCallable(name, [this, name](const FingerInfo&) { events.emplace_back(name, Engine::Time::time()); });
    }
    void Frames(int n) { game.RunFrames(n); }
    // Runs frames until `seconds` of game time have passed.
    void Wait(float seconds) {
        const float until = Engine::Time::time() + seconds;
        game.RunUntil([until] { return Engine::Time::time() >= until - 1e-4f; }, 1000);
    }
    void Press(Engine::Vector2 at) {
        Engine::Input::QueueMouseMove(at);
        Engine::Input::QueueMouseButton(0, true);
        Frames(1);
    }
    void Move(Engine::Vector2 at) {
        Engine::Input::QueueMouseMove(at);
        Frames(1);
    }
    void Release() {
        Engine::Input::QueueMouseButton(0, false);
        Frames(1);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, time] : events) names.push_back(name);
        return names;
    }
    // The tap recogniser's (the scroll one reports every input's start and end as well).
    std::vector<std::string> Taps() const {
        std::vector<std::string> names;
        for (const auto& [name, time] : events)
            if (name.find("Tap") != std::string::npos) names.push_back(name);
        return names;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& [event, time] : events) n += event == name;
        return n;
    }
    float TimeOf(const std::string& name) const {
        for (const auto& [event, time] : events)
            if (event == name) return time;
        return -1.0f;
    }

    static constexpr double kFrame = 0.05;
    Vexlings::Testing::HeadlessGame game;
    InputManager* manager = nullptr;
    std::vector<std::pair<std::string, float>> events;
};

using Names = std::vector<std::string>;

// Pressed and released within 0.45 s without a jump, and no second press: a single tap, 0.3 s after
// the release.
TEST(InputManagerTest, APressAndAReleaseAreASingleTapOnceTheSecondTapWindowIsOver) {
    Gestures g;
    g.Press({100.0f, 100.0f});
    g.Wait(0.2f);
    g.Release();
    const float released = Engine::Time::time();
    g.Wait(0.25f);
    EXPECT_EQ(g.Count("SingleTap"), 0) << "the second tap may still come";
    g.Wait(0.2f);
    ASSERT_EQ(g.Taps(), Names{"SingleTap"});
    EXPECT_NEAR(g.TimeOf("SingleTap") - released, 0.3f, Gestures::kFrame + 1e-3);
}

// A second press and its release within 0.3 s of the first release: a double tap, no single tap; a
// second press kept beyond that window is a double tap and hold instead.
TEST(InputManagerTest, TwoQuickPressesAreADoubleTapAndASecondPressKeptIsADoubleTapAndHold) {
    Gestures g;
    g.Press({100.0f, 100.0f});
    g.Release();
    g.Frames(2);
    g.Press({100.0f, 100.0f});
    g.Release();
    g.Wait(1.0f);
    EXPECT_EQ(g.Taps(), Names{"DoubleTap"});

    g.events.clear();
    g.Press({100.0f, 100.0f});
    g.Release();
    g.Frames(2);
    g.Press({100.0f, 100.0f});
    g.Wait(0.4f);
    g.Move({140.0f, 100.0f});
    g.Release();
    g.Wait(1.0f);
    EXPECT_EQ(g.Taps(), (Names{"DoubleTapAndHoldStarted", "DoubleTapAndHoldDragging", "DoubleTapAndHoldEnded"}));
}

// Held past 0.45 s: a hold, dragging on each frame with movement, ended at the release. A slow drag
// that never jumps 35 pixels in a frame becomes a hold by time as well; a jump starts it at once.
TEST(InputManagerTest, AHeldPressIsATapAndHoldWithItsDrags) {
    struct Case {
        const char* name;
        float step;  // pixels a frame while dragging
        int frames;  // frames of dragging right after the press
        float startedBy;
    };
    for (const Case& c : {Case{"slow drag", 10.0f, 12, 0.5f}, Case{"jump", 40.0f, 2, 0.06f}}) {
        SCOPED_TRACE(c.name);
        Gestures g;
        g.Press({100.0f, 100.0f});
        const float pressed = Engine::Time::time();
        float x = 100.0f;
        for (int i = 0; i < c.frames; ++i) g.Move({x += c.step, 100.0f});
        g.Wait(0.5f);
        g.Frames(2);
        g.Release();
        g.Wait(0.5f);
        ASSERT_EQ(g.Count("TapAndHoldStarted"), 1);
        EXPECT_LE(g.TimeOf("TapAndHoldStarted") - pressed, c.startedBy);
        EXPECT_GT(g.Count("TapAndHoldDragging"), 0);
        EXPECT_EQ(g.Count("TapAndHoldEnded"), 1);
        EXPECT_EQ(g.Count("SingleTap") + g.Count("DoubleTap"), 0);
    }
}

// With one finger tapping, a second touch cancels the tap: no tap event follows for either finger.
TEST(InputManagerTest, ASecondTouchCancelsATap) {
    Gestures g;
    Engine::Input::QueueTouch(0, Engine::TouchPhase::Began, {100.0f, 100.0f});
    g.Frames(1);
    Engine::Input::QueueTouch(1, Engine::TouchPhase::Began, {300.0f, 100.0f});
    g.Frames(1);
    Engine::Input::QueueTouch(0, Engine::TouchPhase::Ended, {100.0f, 100.0f});
    Engine::Input::QueueTouch(1, Engine::TouchPhase::Ended, {300.0f, 100.0f});
    g.Frames(1);
    g.Wait(1.0f);
    EXPECT_TRUE(g.Taps().empty());
}

// Two fingers that moved 4 and 5 pixels from where they began are no pinch yet; one more pixel
// starts it; moving reports it; lifting a finger ends it.
TEST(InputManagerTest, TwoFingersPinchOnceTheyMovedTenPixelsTogether) {
    Gestures g;
    Engine::Input::QueueTouch(0, Engine::TouchPhase::Began, {100.0f, 100.0f});
    Engine::Input::QueueTouch(1, Engine::TouchPhase::Began, {300.0f, 100.0f});
    g.Frames(1);
    Engine::Input::QueueTouch(0, Engine::TouchPhase::Moved, {96.0f, 100.0f});
    Engine::Input::QueueTouch(1, Engine::TouchPhase::Moved, {305.0f, 100.0f});
    g.Frames(2);
    EXPECT_EQ(g.Count("PinchStarted"), 0);
    Engine::Input::QueueTouch(1, Engine::TouchPhase::Moved, {306.0f, 100.0f});
    g.Frames(1);
    EXPECT_EQ(g.Count("PinchStarted"), 1);
    Engine::Input::QueueTouch(1, Engine::TouchPhase::Moved, {330.0f, 100.0f});
    g.Frames(1);
    EXPECT_EQ(g.Count("Pinching"), 1);
    Engine::Input::QueueTouch(1, Engine::TouchPhase::Ended, {330.0f, 100.0f});
    g.Frames(1);
    EXPECT_EQ(g.Count("PinchEnded"), 1);
}

// The wheel is an input of its own: each turn scrolls, and it ends 0.5 s after the last turn.
TEST(InputManagerTest, TheWheelScrollsAndEndsHalfASecondAfterItsLastTurn) {
    Gestures g;
    Engine::Input::QueueMouseMove({640.0f, 360.0f});
    Engine::Input::QueueMouseWheel({0.0f, 1.0f});
    g.Frames(1);
    const auto& wheel = g.manager->Inputs().at(InputId::MouseWheel);
    EXPECT_FLOAT_EQ(wheel.FinalPosition.y, 360.0f + InputManager::SCROLL_AXIS_PER_NOTCH * InputManager::PIXELS_PER_SCROLL_STEP);
    Engine::Input::QueueMouseWheel({0.0f, 1.0f});
    g.Frames(1);
    const float last = Engine::Time::time();
    g.Wait(0.45f);
    EXPECT_EQ(g.Count("ScrollEnded"), 0);
    g.Wait(0.2f);
    EXPECT_EQ(g.Names(), (Names{"ScrollStarted", "Scrolling", "Scrolling", "ScrollEnded"}));
    EXPECT_GT(g.TimeOf("ScrollEnded") - last, InputManager::MAX_WAIT_BETWEEN_SCROLLS);
    EXPECT_FALSE(g.manager->Inputs().contains(InputId::MouseWheel));
}

// Presses and releases by input id, the mouse's and the fingers'; a button held since before the
// manager saw it is no input.
TEST(InputManagerTest, ClicksByInputId) {
    Gestures g;
    Click& click = g.manager->Configure<Click>();
    click[InputId::Mouse1].MouseDown += g.Record("right down");
    click[InputId::Mouse1].MouseUp += g.Record("right up");
    click[InputId::Touch2].MouseDown += g.Record("finger down");
    Engine::Input::QueueMouseButton(1, true);
    g.Frames(1);
    Engine::Input::QueueMouseButton(1, false);
    Engine::Input::QueueTouch(2, Engine::TouchPhase::Began, {10.0f, 10.0f});
    g.Frames(1);
    EXPECT_EQ(g.Count("right down"), 1);
    EXPECT_EQ(g.Count("right up"), 1);
    EXPECT_EQ(g.Count("finger down"), 1);
    click[InputId::Mouse1].RemoveBindings();
    Engine::Input::QueueMouseButton(1, true);
    g.Frames(1);
    EXPECT_EQ(g.Count("right down"), 1);
}

TEST(InputManagerTest, ARecogniserBelongsToOneManagerOnce) {
    Gestures g;
    auto tap = std::make_shared<Tap>();
    EXPECT_THROW(tap->Register(nullptr), vx::ArgumentNullException);
    try {
        tap->Register(g.manager);
        FAIL();
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "This InputManager is already registered with another InputAction of this type (Tap)");
    }
    Tap& configured = g.manager->Configure<Tap>();
    EXPECT_EQ(&configured, &g.manager->Configure<Tap>()) << "one a type";
    try {
        configured.Register(g.manager);
        FAIL();
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Another InputManager is already registered with this InputAction");
    }
    FingerInfo finger({1.0f, 2.0f}, InputId::Touch3, Engine::TouchPhase::Began);
    Engine::Touch other;
    other.fingerId = 4;
    try {
        finger.Update(other);
        FAIL();
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Unable to update FingerInfo (ID: 3) with provided Touch info (ID: 4)");
    }
}

} // namespace
