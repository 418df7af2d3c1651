/*
 * Drives a panel with a dimming background through showing, a background click and hiding, and
 * checks what is on screen at each point. The fixture builds the control, fills in its fields and
 * returns it after three frames. The tests then call Show, let game time pass and click the object
 * that carries the background. They differ in the flag that lets such a click close the panel.
 */
#include "ui/toolkit/controls/AppearingWithBackground.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/controls/AppearingToggle.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Menu::AppearingToggle;
using Vexlings::Game::Menu::AppearingWithBackground;

// A panel sliding in over a full-screen dimming image, driven by clicks as a player gives them.
class AppearingWithBackgroundTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    vx::ObjectRef<AppearingWithBackground> MakePanel(bool closeOnBackgroundClick) {
        auto background = Panel("Dimmer", nullptr, {960, 540});
        background->SetColor({0, 0, 0, 0.6f});
        auto holder = background->gameObject();
        auto content = Element("Content", holder.get(), {300, 200});
        auto toggle = content->gameObject()->AddComponent<AppearingToggle>();
        toggle->Direction = AppearingToggle::ToggleDirection::Bottom;
        toggle->AnimationTime = 0.4f;
        auto fading = Element("Fading", content->gameObjectPtr(), {300, 200})->gameObject()->AddComponent<Engine::CanvasGroup>();
        // The object stays inactive while the control is added and its fields are filled in, so
        // the control wakes with everything it refers to in place.
        holder->SetActive(false);
        auto panel = holder->AddComponent<AppearingWithBackground>();
        panel->_background = background;
        panel->_appearingContent = toggle;
        panel->_fadingContent = fading;
        panel->_closeOnBackgroundClick = closeOnBackgroundClick;
        holder->SetActive(true);
        game->RunFrames(3);
        return panel;
    }
};

TEST_F(AppearingWithBackgroundTest, ItStartsInTheContentsStateThenFadesWithTheContentsSlide) {
    auto panel = MakePanel(true);
    EXPECT_FALSE(panel->IsVisible()) << "the content starts hidden";
    EXPECT_FALSE(panel->_background->enabled());
    EXPECT_FLOAT_EQ(panel->_animationTime, 0.4f) << "later changes take the content's slide time";

    panel->Show();
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(panel->_background->enabled());
    EXPECT_TRUE(panel->_appearingContent->Toggled());
    // 0.1 s is under half of the 0.4 s slide, so the content's fade has not begun; the further 0.8
    // s runs well past the end.
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(panel->_fadingContent->alpha(), 0.0f) << "the content fades in from half the slide on";
    RunSeconds(0.8);
    // The dimmer was built with alpha 0.6 but ends at 1: the fade does not return to the built
    // value.
    EXPECT_FLOAT_EQ(panel->_background->color().a, 1.0f);
    EXPECT_FLOAT_EQ(panel->_fadingContent->alpha(), 1.0f);

    ui->Click(*panel->gameObject());
    game->RunFrame();
    EXPECT_FALSE(panel->IsVisible()) << "a click on the background closes it";
    EXPECT_FALSE(panel->_appearingContent->Toggled());
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(panel->_fadingContent->alpha(), 0.0f);
}

TEST_F(AppearingWithBackgroundTest, ABackgroundClickIsIgnoredWhenTheSceneDataSaysSo) {
    auto panel = MakePanel(false);
    panel->Show();
    // 0.5 s outlasts the 0.4 s slide, so the click lands on a panel that is fully in.
    RunSeconds(0.5);
    ui->Click(*panel->gameObject());
    game->RunFrame();
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(panel->_appearingContent->Toggled());
}

} // namespace
