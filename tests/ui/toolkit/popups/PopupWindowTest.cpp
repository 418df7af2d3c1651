// The pop-up in a real window: the game boots in the windowed driver and a box answers a mouse click
// that comes in as the window's own events. The first test puts the button events in the window's
// event queue (any video driver, the dummy one included); the disabled second one waits for a click
// from outside (scripts/check-window-click clicks it under Xvfb with xdotool).

#include "ui/toolkit/popups/PopupManager.h"

#include "runtime/GameScene.h"

#include "base/errors/Exception.h"
#include "engine/core/Screen.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/ui/automation/UiAutomation.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include <SDL.h>
#include "tests/support/WindowedGameTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Ostrel::MessageBoxAction;
using Ostrel::PopupManager;

constexpr const char* kProceed = "PopupManager/Panel/Content/Buttons/ProceedButton";

class PopupWindowTest : public Vexlings::Testing::WindowedGameTest {
protected:

    // Shows the box and lets it settle; the window point (origin top-left) of its Proceed button.
    SDL_Point ShowBox() {
        PopupManager::Singleton()->ShowPopupWithButtons("Do you want to rematch?", "Rematch", "Yes", "No",
                                                        [this](MessageBoxAction a) { answer = a; });
        driver->RunFrames(20);
        auto button = Engine::UiAutomation::Find(kProceed);
        EXPECT_TRUE(button) << kProceed;
        std::optional<Engine::Vector2> centre = button ? Engine::UiAutomation::ScreenCenter(*button) : std::nullopt;
        EXPECT_TRUE(centre.has_value());
        Engine::Vector2 c = centre.value_or(Engine::Vector2{});
        return {static_cast<int>(c.x), Engine::Screen::height() - 1 - static_cast<int>(c.y)};
    }
    // Runs frames (paced at 60 a second) until the box has been answered or `frames` have run.
    void RunUntilAnswered(int frames) {
        for (int i = 0; i < frames && !answer && driver->RunFrame(); ++i) {
        }
        driver->RunFrames(2);
    }

    // The scale from the element's own units to screen pixels.
    static float ScaleOf(const Engine::SceneObject& element) {
        const auto rect = element.GetComponent<Engine::RectTransform>();
        const auto onScreen = Engine::UiAutomation::ScreenRect(element);
        return rect && onScreen && rect->rect().height > 0.0f ? onScreen->height / rect->rect().height : 1.0f;
    }

    std::optional<MessageBoxAction> answer;
};

TEST_F(PopupWindowTest, ABoxAnswersAClickArrivingAsTheWindowsEvents) {
    SDL_Point point = ShowBox();
    ASSERT_TRUE(PopupManager::Singleton()->IsVisible());
    Vexlings::Testing::ClickInWindow(*driver, point.x, point.y);
    RunUntilAnswered(300);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, MessageBoxAction::Proceed);
    EXPECT_FALSE(PopupManager::Singleton()->IsVisible());
}

// Boxes of growing messages in the window, as the game shows them (the 23 characters of a question,
// 170 and 230 characters, and the generic error with its small print): each message lies whole in
// its view, between the title bar and the button row, and the panel stays on the screen. The frames
// are kept as pictures when VX_SCREENSHOT_DIR names a folder.
TEST_F(PopupWindowTest, LongMessagesStayBetweenTheTitleAndTheButtons) {
    const std::string generic = Vexlings::Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE();
    const std::vector<std::string> messages = {
        "Do you want to rematch?",
        "The fortress you picked has been changed by its designer since you bought it: play it as it is now, or pick "
        "another fortress for this match. Your choice is kept for later",
        "We could not reach the match you were invited to: the friend who invited you may have left, or the invitation "
        "has expired. Try again from the friends list, and if it keeps on happening, do send us a note from the "
        "settings screens.",
        generic,
    };
    ASSERT_EQ(messages[0].size(), 23u);
    ASSERT_EQ(messages[1].size(), 170u);
    ASSERT_EQ(messages[2].size(), 230u);
    auto* popups = PopupManager::Singleton();
    for (std::size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE(messages[i]);
        popups->ShowPopup(messages[i], "Server error");
        driver->RunFrames(20);
        const auto rectOf = [](const std::string& path) {
            auto found = Engine::UiAutomation::Find(path);
            EXPECT_TRUE(found) << path;
            return found ? Engine::UiAutomation::ScreenRect(*found).value_or(Engine::Rect{}) : Engine::Rect{};
        };
        const Engine::Rect panel = rectOf("PopupManager/Panel"), title = rectOf("PopupManager/Panel/TitleBar");
        const Engine::Rect view = rectOf("PopupManager/Panel/Content/MessageView");
        const Engine::Rect ok = rectOf(kProceed);
        EXPECT_LE(view.yMax(), title.yMin() + 0.5f) << "the message stays under the title bar";
        EXPECT_GE(view.yMin(), ok.yMax() - 0.5f) << "and above the button";
        EXPECT_GE(panel.yMin(), 0.0f);
        EXPECT_LE(panel.yMax(), static_cast<float>(Engine::Screen::height()));
        auto message = Engine::UiAutomation::Find("PopupManager/Panel/Content/MessageView/Message");
        ASSERT_TRUE(message);
        const auto text = message->GetComponent<Engine::RichText>();
        EXPECT_LE(text->GetPreferredValues(message->GetComponent<Engine::RectTransform>()->rect().width).y, view.height / ScaleOf(*message) + 0.5f)
            << "the whole message is in view";

        // The picture: the message's dark ink lies inside its view, none of it between the view and
        // the button, and the panel shows under it.
        const auto screen = Engine::Renderer::screenTexture();
        ASSERT_TRUE(screen);
        const auto ink = [&](Engine::Rect area) {
            int count = 0;
            for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
                for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
                    const Engine::Color32 c = screen->GetPixel32(x, y);
                    if (c.r < 120 && c.g < 100 && c.b < 80) ++count;
                }
            return count;
        };
        EXPECT_GT(ink(view), 100) << "the message is drawn";
        EXPECT_EQ(ink(Engine::Rect::MinMaxRect(view.xMin(), ok.yMax() + 1.0f, view.xMax(), view.yMin() - 1.0f)), 0);
        EXPECT_EQ(ink(title), 0) << "nothing dark on the title bar";
        KeepScreenshot("message-" + std::to_string(i) + "-" + std::to_string(messages[i].size()));
        popups->HidePopup();
        driver->RunFrames(10);
    }
}

// Writes the button's window point ("x y") to the file named by VX_WINDOW_CLICK_FILE and waits up to
// 30 seconds for a real click there.
TEST_F(PopupWindowTest, DISABLED_ABoxAnswersARealMouseClick) {
    const char* file = std::getenv("VX_WINDOW_CLICK_FILE");
    ASSERT_NE(file, nullptr) << "set VX_WINDOW_CLICK_FILE";
    SDL_Point point = ShowBox();
    {
        std::ofstream out(std::string(file) + ".part");
        out << point.x << ' ' << point.y << '\n';
    }
    std::rename((std::string(file) + ".part").c_str(), file);
    RunUntilAnswered(1800);
    ASSERT_TRUE(answer.has_value()) << "no click came";
    EXPECT_EQ(*answer, MessageBoxAction::Proceed);
    EXPECT_FALSE(PopupManager::Singleton()->IsVisible());
    std::printf("video driver: %s; clicked at window point %d %d, answered %s\n", SDL_GetCurrentVideoDriver(),
                point.x, point.y, ToString(*answer).c_str());
}

} // namespace
