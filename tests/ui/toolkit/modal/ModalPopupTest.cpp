/*
 * Checks the modal window: showing content over an overlay, refusing a second window, and the ways
 * it closes or declines to close. The tests show a panel through the static ShowPopup, wait for
 * the fade, act with real UI clicks or direct calls, wait again and then ask IsVisible. Window
 * state lives in a singleton, so a window has to be closed before the next can show.
 */
#include "ui/toolkit/modal/ModalPopup.h"

#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/modal/ModalOverlay.h"
#include "assets/ResourceManager.h"
#include "utils/audio/AudioPlayer.h"
#include "engine/audio/AudioSource.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/core/Time.h"
#include "engine/ui/automation/UiAutomation.h"
#include "engine/ui/controls/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Battlefield::GUI::IClosable;
using Vexlings::Game::Battlefield::GUI::ModalOverlay;
using Vexlings::Game::Battlefield::GUI::ModalPopup;

class ModalPopupTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // Makes a 300 by 200 panel to serve as window content. Its name matters, because the popup's
    // log message identifies windows by it.
    vx::ObjectRef<Engine::RectTransform> Content(const std::string& name) {
        auto content = Panel(name, nullptr, {300, 200});
        content->SetColor(Engine::Color(0.9f, 0.8f, 0.6f, 1.0f));
        return content->GetComponent<Engine::RectTransform>();
    }
    // A click on the dimmed area, far from the window.
    void ClickOutside() {
        Engine::UiAutomation::QueueClick({15.0f, 15.0f});
        // The click is only queued, so frames must pass before it has any effect.
        ui->Settle(2);
    }
    void ClickOn(const Engine::RectTransform& element) {
        ui->Click(*element.gameObjectPtr());
        ui->Settle(2);
    }
    // Visibility is checked after this wait, including where no change is expected: a close that
    // began wrongly would have time to finish and be noticed.
    void WaitForFades() { RunSeconds(0.4); }
};

TEST_F(ModalPopupTest, OneWindowAtATimeOverADimmedBackgroundClosingOnAClickOutside) {
    auto content = Content("Shop");
    auto callbacks = std::make_shared<Callbacks<void>>();
    int started = 0, succeeded = 0;
    // The handlers count calls rather than set flags, so a callback that runs twice fails the test
    // too.
    callbacks->AddStartHandler([&] { ++started; });
    callbacks->AddSuccessHandler([&] { ++succeeded; });
    ModalPopup::Options options;
    options.WindowCallbacks = callbacks;
    options.Title = "Gem Shop";
    ModalPopup::ShowPopup(content.get(), options);
    WaitForFades();
    EXPECT_TRUE(ModalPopup::IsVisible());
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(content->gameObject()->activeInHierarchy());
    auto overlay = ModalPopup::Singleton()->ModalOverlay;
    ASSERT_TRUE(overlay.alive());
    EXPECT_GT(overlay->OverlaidImage()->color().a, 0.0f) << "the background is dimmed";
    EXPECT_TRUE(ModalPopup::Singleton()->TitleContainer()->activeSelf());

    // A second window is refused while this one is open.
    auto second = Content("Rating");
    ModalPopup::ShowPopup(second.get());
    // The names in the message are those of the content objects: the open window appears as Shop,
    // not under its title "Gem Shop".
    EXPECT_TRUE(game->Log().Contains("A new modal popup wanted to show up (Rating), but another one was in place (Shop)"));
    // The overload that takes a name is refused as well and answers with an empty reference.
    EXPECT_EQ(ModalPopup::ShowPopup("GemPurchasePanel"), vx::ObjectRef<Engine::SceneObject>());

    // A click on the content keeps the window; a click outside closes it and completes its callbacks.
    ClickOn(*content);
    WaitForFades();
    EXPECT_TRUE(ModalPopup::IsVisible());
    ClickOutside();
    WaitForFades();
    EXPECT_FALSE(ModalPopup::IsVisible());
    EXPECT_EQ(succeeded, 1);
}

TEST_F(ModalPopupTest, TheClickHandlerAndPreventClosingKeepTheWindowButCloseAlwaysCloses) {
    auto content = Content("Invitation");
    int asked = 0;
    bool allow = false;
    ModalPopup::Options options;
    // Both variables are captured by reference, so the test can change the handler's answer while
    // the window stays open.
    options.HandleOverlayClick = [&] {
        ++asked;
        return allow;
    };
    ModalPopup::ShowPopup(content.get(), options);
    WaitForFades();
    ClickOutside();
    WaitForFades();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ModalPopup::IsVisible()) << "the handler said no";

    allow = true;
    // The handler now agrees to close, so PreventClosing alone must be what keeps the window open.
    ModalPopup::Singleton()->PreventClosing = true;
    ClickOutside();
    WaitForFades();
    EXPECT_TRUE(ModalPopup::IsVisible()) << "closing is prevented";

    // What sits inside the window finds it as the closable window around it.
    allow = false;
    IClosable* closable = nullptr;
    // Walks from the content up through its parents and stops at the nearest object with a
    // closable component. This works only if the popup places the content beneath itself in the
    // hierarchy.
    for (Engine::SceneObject* o = content->gameObjectPtr(); o && !closable; o = o->parentPtr())
        for (const auto& c : o->components())
            if (auto* found = dynamic_cast<IClosable*>(c.get()); found && !closable) closable = found;
    ASSERT_EQ(closable, static_cast<IClosable*>(ModalPopup::Singleton()));
    // The handler refuses again and the test has not cleared PreventClosing, yet a direct Close
    // must still get through.
    closable->Close();
    WaitForFades();
    EXPECT_FALSE(ModalPopup::IsVisible()) << "Close closes whatever the handler says";

    // Outside clicks do not close a window that is not meant to.
    auto other = Content("Rules");
    ModalPopup::Options sticky;
    sticky.CloseWhenClickingOutside = false;
    ModalPopup::ShowPopup(other.get(), sticky);
    WaitForFades();
    ClickOutside();
    WaitForFades();
    EXPECT_TRUE(ModalPopup::IsVisible());
    // HidePopup works where the outside click did not: the option restricts clicks, not closing
    // from code.
    ModalPopup::HidePopup();
    WaitForFades();
    EXPECT_FALSE(ModalPopup::IsVisible());
}

// However the window closes (its Close, HidePopup, or a click outside), its closing sound plays
// once.
TEST_F(ModalPopupTest, ClosingPlaysTheCloseSoundOnce) {
    Vexlings::Game::Utils::AudioPlayer::Singleton();
    const auto closeSound = Vexlings::Game::AssetsDatabase::ResourceManager::Singleton()->DefaultPopupCloseSound;
    ASSERT_TRUE(closeSound.alive());
    // Counts the audio sources playing this clip at the moment, so a sound started twice on two
    // sources gives 2 and fails.
    const auto playing = [&] {
        int n = 0;
        for (const auto& source : Engine::FindObjectsOfType<Engine::AudioSource>())
            if (source->clip() == closeSound && source->isPlaying()) ++n;
        return n;
    };
    for (const char* way : {"Close", "HidePopup", "click outside"}) {
        SCOPED_TRACE(way);
        ModalPopup::ShowPopup(Content(way).get());
        WaitForFades();
        ASSERT_TRUE(ModalPopup::IsVisible());
        // Sounds played before are silenced, so that only this closing counts.
        for (const auto& source : Engine::FindObjectsOfType<Engine::AudioSource>()) source->Stop();
        ASSERT_EQ(playing(), 0);
        if (std::string(way) == "Close") ModalPopup::Singleton()->Close();
        else if (std::string(way) == "HidePopup") ModalPopup::HidePopup();
        else Engine::UiAutomation::QueueClick({15.0f, 15.0f});
        // Two frames let the queued click be handled, and the count is taken early, while the
        // sound is still playing.
        game->RunFrames(2);
        EXPECT_EQ(playing(), 1);
        // The window must be completely gone before the next round, since ShowPopup refuses a
        // second one.
        RunSeconds(3.0);
        EXPECT_FALSE(ModalPopup::IsVisible());
    }
}

TEST_F(ModalPopupTest, ANonBlockingOverlayLetsClicksThroughToWhatLiesBehind) {
    // The button sits away from the centre, clear of the content, so the overlay is what could
    // stop the click.
    auto behind = Panel("Behind", nullptr, {60, 60}, {-440, -230});
    int clicks = 0;
    auto button = behind->gameObject()->AddComponent<Engine::Button>();
    button->onClick().AddListener([&] { ++clicks; });
    auto content = Content("Balance");
    ModalPopup::Options options;
    options.BlockBackground = false;
    // Closing on outside clicks is turned off too, so the click on the button is not also a
    // request to close the window.
    options.CloseWhenClickingOutside = false;
    ModalPopup::ShowPopup(content.get(), options);
    WaitForFades();
    ui->Click(*behind->gameObjectPtr());
    ui->Settle(2);
    EXPECT_EQ(clicks, 1);
}

} // namespace
