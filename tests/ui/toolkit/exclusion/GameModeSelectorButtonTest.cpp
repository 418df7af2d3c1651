/*
 * Covers two kinds of member in an exclusion group: buttons that pick a game mode, and members
 * that slide a panel in and out through a toggle. Each fixture object is built inactive, given its
 * fields and then activated, since joining the group and taking the first look happen on waking.
 * Selection runs through the group, so selecting one member also changes the other, and the tests
 * check both sides after each step. With the toggles the influence runs both ways, from member to
 * toggle and from toggle to member.
 */
#include "ui/toolkit/exclusion/GameModeSelectorButton.h"

#include "assets/ResourceManager.h"
#include "ui/toolkit/exclusion/AppearingMutuallyExclusive.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "ui/toolkit/controls/AppearingToggle.h"

#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using GUI::AppearingMutuallyExclusive;
using GUI::GameModeSelectorButton;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Models::MatchType;

class GameModeSelectorButtonTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    static vx::ObjectRef<Engine::Sprite> Plain() {
        return Engine::Sprite::Create(vx::MakeObject<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4));
    }
    vx::ObjectRef<GameModeSelectorButton> ModeButton(const std::string& name, MatchType mode, Engine::Vector2 position) {
        auto background = Panel(name, nullptr, {120, 80}, position);
        background->gameObject()->SetActive(false);
        auto icon = Panel("Icon", background->gameObjectPtr(), {40, 40});
        // The icon lies on top of the background. With raycasts left on it would be the target of
        // a click in the middle of the button.
        icon->SetRaycastTarget(false);
        auto button = background->gameObject()->AddComponent<GameModeSelectorButton>();
        // The shared group name is what makes the buttons exclude each other.
        button->ExclusionGroup = "Modes";
        button->_mode = mode;
        button->_icon = icon;
        button->_background = background;
        button->_selectedBackground = selected;
        button->_deselectedBackground = deselected;
        button->_disabledBackground = disabled;
        // Clicks from all buttons go into one list, so a test can tell which mode was reported and
        // also that a disabled button added nothing.
        button->Clicked().Add(vx::Delegate<void(MatchType)>::FromCallable("log", [this](MatchType m) { clicks.push_back(m); }));
        background->gameObject()->SetActive(true);
        return button;
    }
    static float Scale(const GameModeSelectorButton& button) { return button.gameObjectPtr()->transform().localScale().x; }

    // Three calls make three separate sprites. Their pixels do not matter, because the tests
    // compare which object the background holds.
    vx::ObjectRef<Engine::Sprite> selected = Plain(), deselected = Plain(), disabled = Plain();
    std::vector<MatchType> clicks;
};

TEST_F(GameModeSelectorButtonTest, ClicksSelectTheModeAndTheLookFollowsSelectionAndInteractability) {
    auto brawl = ModeButton("Brawl", MatchType::Brawl, {-150, 0});
    auto battle = ModeButton("Battle", MatchType::Battle, {150, 0});
    const auto grey = ResourceManager::Singleton()->UiGrayscaleMaterial;
    EXPECT_TRUE(brawl->gameObject()->activeSelf() && battle->gameObject()->activeSelf()) << "the buttons stay visible";
    // Before any click neither mode is selected, so the button starts with the deselected
    // background and a grey icon.
    EXPECT_EQ(brawl->_background->sprite().get(), deselected.get());
    EXPECT_EQ(brawl->_icon->material().get(), grey.get());

    ui->Click(*brawl->gameObject());
    EXPECT_EQ(clicks, std::vector<MatchType>{MatchType::Brawl});
    EXPECT_TRUE(brawl->Selected());
    EXPECT_EQ(brawl->_background->sprite().get(), selected.get());
    EXPECT_FALSE(brawl->_icon->material().alive()) << "a selected mode shows its icon in its own colours";
    EXPECT_TRUE(brawl->IsPulsing());
    RunSeconds(0.5);
    // Only growth above 1 is checked, because the exact scale depends on where in the pulse the
    // half second falls.
    EXPECT_GT(Scale(*brawl), 1.0f) << "the pulse grows the button";

    battle->SetInteractable(false);
    ui->Click(*battle->gameObject());
    EXPECT_EQ(clicks.size(), 1u) << "a disabled mode ignores clicks";
    EXPECT_EQ(battle->_background->sprite().get(), disabled.get());

    // Being disabled blocks clicks but not selection from code. Selecting this mode deselects the
    // other through the group, and that button's pulse ends with its scale back at exactly 1
    // without a frame being run.
    battle->SetSelected(true);
    EXPECT_FALSE(brawl->IsPulsing());
    EXPECT_FLOAT_EQ(Scale(*brawl), 1.0f);
    EXPECT_FALSE(battle->IsPulsing());
    EXPECT_FLOAT_EQ(Scale(*battle), 1.05f) << "selected but disabled: larger, without a pulse";
    // Regaining interactability has to refresh both the background and the pulse, as the selection
    // itself does not change here and would trigger neither.
    battle->SetInteractable(true);
    EXPECT_TRUE(battle->IsPulsing()) << "made usable while selected, it starts to pulse";
    EXPECT_EQ(battle->_background->sprite().get(), selected.get());
}

TEST_F(GameModeSelectorButtonTest, AnAppearingMemberSlidesItsToggleAndFollowsTheToggleSwitchedByHand) {
    // The toggle sits on an object apart from the member's, so the panel can be switched off while
    // the member stays active.
    auto makePanel = [this](const std::string& name, bool initiallySelected) {
        auto toggleObject = Element(name + " panel");
        toggleObject->gameObject()->SetActive(false); // an appearing panel is inactive while hidden
        auto toggle = toggleObject->gameObject()->AddComponent<Vexlings::Game::Menu::AppearingToggle>();
        auto holder = Element(name);
        holder->gameObject()->SetActive(false);
        auto member = holder->gameObject()->AddComponent<AppearingMutuallyExclusive>();
        member->ExclusionGroup = "Appearing panels";
        member->InitiallySelected = initiallySelected;
        member->_animatedToggle = toggle;
        holder->gameObject()->SetActive(true);
        return member;
    };
    // The first member wakes selected and brings its panel in; the second wakes unselected and
    // leaves its panel inactive.
    auto first = makePanel("First", true);
    auto second = makePanel("Second", false);
    EXPECT_TRUE(first->_animatedToggle->Toggled());
    EXPECT_TRUE(first->_animatedToggle->gameObject()->activeSelf());
    EXPECT_FALSE(second->_animatedToggle->Toggled());
    EXPECT_FALSE(second->_animatedToggle->gameObject()->activeSelf());
    EXPECT_TRUE(second->gameObject()->activeSelf()) << "the member's own object stays as it is";

    // Both toggles switch at once, but the outgoing panel must stay active until its slide is
    // over. That is why its activity is checked only after AnimationTime plus a margin of 0.05
    // seconds.
    second->SetSelected(true);
    EXPECT_TRUE(second->_animatedToggle->Toggled());
    EXPECT_FALSE(first->_animatedToggle->Toggled());
    RunSeconds(first->_animatedToggle->AnimationTime + 0.05);
    EXPECT_FALSE(first->_animatedToggle->gameObject()->activeSelf()) << "once it has slid out";

    // This time the change starts at the toggle. The member has to pick it up and pass it on to
    // the group, which then switches the second member and its toggle off.
    first->_animatedToggle->Toggle();
    EXPECT_TRUE(first->Selected()) << "the toggle's switch becomes the member's selection";
    EXPECT_FALSE(second->Selected());
    EXPECT_FALSE(second->_animatedToggle->Toggled());
}

} // namespace
