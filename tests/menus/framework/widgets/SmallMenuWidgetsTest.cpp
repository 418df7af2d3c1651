// The small menu widgets: the flares behind a banner, the trigger a scene holds its arrival actions
// in, the object that joins a parent found by name and the panel's hint provider.
#include "menus/framework/widgets/BackgroundFlares.h"
#include "menus/framework/widgets/BasicHintProvider.h"
#include "menus/framework/widgets/DynamicParenting.h"
#include "menus/framework/widgets/PausableEventTrigger.h"

#include "models/player/Player.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Vexlings::Game::Menu::BackgroundFlares;
using Vexlings::Game::Menu::BasicHintProvider;
using Vexlings::Game::Menu::DynamicParenting;
using Vexlings::Game::Menu::PausableEventTrigger;
namespace Colors = Vexlings::Game::Utils::ExtensionMethods;

class SmallMenuWidgetsTest : public Vexlings::Testing::ToolkitTestScene {};

TEST_F(SmallMenuWidgetsTest, FlaresTakeThePlayersColoursAndTheArtsAlpha) {
    struct Row {
        const char* name;
        float midAlpha;      // the middle flare's alpha in the art
        float expectedAlpha; // the secondary flares' alpha afterwards
    };
    // Colours pass through 8-bit channels: 0.5 x 255 = 127.5 is kept as 128, so the first row
    // expects 128/255, about 0.502. In the second row an art alpha of 0 gives way to the alpha of
    // the player's secondary colour, 0.8, which is exactly 204/255.
    const Row rows[] = {
        {"the art's alpha", 0.5f, 128.0f / 255.0f},
        {"an art alpha of 0 keeps the player's", 0.0f, 0.8f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto flares = Element("Flares")->gameObject()->AddComponent<BackgroundFlares>();
        flares->_mainFlare = Panel("Main", flares->gameObjectPtr());
        flares->_mainFlare->SetColor({1, 1, 1, 0.3f});
        flares->_midFlare = Panel("Mid", flares->gameObjectPtr());
        flares->_midFlare->SetColor({1, 1, 1, row.midAlpha});
        // This flare's colour is not set here, yet it is expected to end with the same alpha as
        // the middle one: the middle flare's art decides for both.
        flares->_topmostFlare = Panel("Top", flares->gameObjectPtr());
        Vexlings::Models::Player player;
        player.MainColor = Colors::ToInt(Engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
        player.SecondaryColor = Colors::ToInt(Engine::Color(1.0f, 0.6f, 0.2f, 0.8f));
        flares->SetColors(&player);
        // The expected colours are unpacked from the player's integers instead of repeating the
        // literals above, so any rounding in the packing is the same on both sides.
        const Engine::Color main = Colors::ToColor(player.MainColor), secondary = Colors::ToColor(player.SecondaryColor);
        EXPECT_EQ(flares->_mainFlare->color(), Engine::Color(main.r, main.g, main.b, 0.3f)) << "the main flare keeps its alpha";
        for (const auto& flare : {flares->_midFlare, flares->_topmostFlare}) {
            EXPECT_FLOAT_EQ(flare->color().r, secondary.r);
            EXPECT_FLOAT_EQ(flare->color().b, secondary.b);
            EXPECT_NEAR(flare->color().a, row.expectedAlpha, 1e-3f);
        }
    }
    // None of the flares is linked and the player is null. The call has to end in a log entry,
    // without an exception and without touching the missing images.
    auto flares = Element("Unbound")->gameObject()->AddComponent<BackgroundFlares>();
    flares->SetColors(nullptr);
    EXPECT_TRUE(game->Log().Contains("Player cannot be null"));
}

TEST_F(SmallMenuWidgetsTest, APausedTriggerHoldsActionsUntilUnpausedAndRunsLaterOnesAtOnce) {
    // Constructed paused, so the first two actions are held and the string stays empty until the
    // trigger is released.
    PausableEventTrigger trigger(true);
    std::string ran;
    trigger.CallWhenPossible(PausableEventTrigger::Action::FromCallable("a", [&ran] { ran += "a"; }));
    trigger.CallWhenPossible(PausableEventTrigger::Action::FromCallable("b", [&ran] { ran += "b"; }));
    EXPECT_EQ(ran, "");
    trigger.SetIsPaused(true);
    EXPECT_EQ(ran, "") << "only a change counts";
    trigger.SetIsPaused(false);
    // Only the number of actions run is checked: "ab" and "ba" would both pass, so the order among
    // held actions is not fixed by this test.
    EXPECT_EQ(ran.size(), 2u);
    trigger.CallWhenPossible(PausableEventTrigger::Action::FromCallable("c", [&ran] { ran += "c"; }));
    EXPECT_EQ(ran.back(), 'c') << "unpaused: at once";

    // A failing held action keeps the others from nothing; the failure reaches the caller after.
    PausableEventTrigger failing(true);
    // Counts the action held behind the failing one. It must reach 1 even though SetIsPaused
    // throws, which means the exception is kept back until the remaining held actions have run.
    int others = 0;
    failing.CallWhenPossible(PausableEventTrigger::Action::FromCallable("fails", [] { throw std::runtime_error("held action failed"); }));
    failing.CallWhenPossible(PausableEventTrigger::Action::FromCallable("counts", [&others] { ++others; }));
    EXPECT_ANY_THROW(failing.SetIsPaused(false));
    EXPECT_EQ(others, 1);
}

TEST_F(SmallMenuWidgetsTest, AnObjectJoinsTheParentNamedInItsSceneDataOrStaysWhereItIs) {
    auto holder = Element("IslandHolder");
    struct Row {
        const char* name;
        std::string parent;
        bool joins;
    };
    const Row rows[] = {{"found", "IslandHolder", true}, {"missing", "NoSuchHolder", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto object = Engine::SceneObject::Create(std::string("Moved ") + row.name);
        // Joining happens when the object wakes. It is kept inactive until the parent's name and
        // the coordinates are set; added to an active object, the component would wake with both
        // still at their initial values.
        object->SetActive(false);
        auto parenting = object->AddComponent<DynamicParenting>();
        parenting->_objectToBecomeChildOf = row.parent;
        parenting->_localCoordinates = {3.0f, -2.0f, 0.0f};
        object->SetActive(true);
        // Compares addresses, so only this very holder counts as the parent. The missing row must
        // leave the object outside it and name the parent it looked for in the log.
        const bool joined = object->transform().parent() == &holder->gameObject()->transform();
        EXPECT_EQ(joined, row.joins);
        // The coordinates are local to the new parent, so they are checked against localPosition
        // and not the position in the world.
        if (row.joins) EXPECT_EQ(object->transform().localPosition(), Engine::Vector3(3.0f, -2.0f, 0.0f));
        else EXPECT_TRUE(game->Log().Contains("Cannot find desired parent: NoSuchHolder"));
    }
}

TEST_F(SmallMenuWidgetsTest, AHintProviderOffersItsCollectionOrTheFirstOneBelowIt) {
    auto panel = Element("AccountPanel");
    auto provider = panel->gameObject()->AddComponent<BasicHintProvider>();
    EXPECT_FALSE(provider->Hints().alive()) << "no collection anywhere";
    // The collection is added after the provider has already answered with nothing. Finding it now
    // shows that the search runs again on a later call and that the empty answer was not kept.
    auto below = Element("Help", panel->gameObjectPtr())->gameObject()->AddComponent<Vexlings::Game::Battlefield::GUI::HintCollection>();
    EXPECT_EQ(provider->Hints().get(), below.get());
    auto assigned = Element("Assigned")->gameObject()->AddComponent<Vexlings::Game::Battlefield::GUI::HintCollection>();
    // The assigned collection lies outside the panel, while the one below it is still there.
    // Getting the assigned one back shows that it takes precedence over the search.
    provider->_hints = assigned;
    EXPECT_EQ(provider->Hints().get(), assigned.get());
}

} // namespace
