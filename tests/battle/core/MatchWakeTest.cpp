/*
 * Builds a scene whose builder creates just a connection panel, opens that panel to every source,
 * then adds a Match and checks one frame later that it accepts none and is inactive.
 */
#include "battle/core/Match.h"

#include "tests/support/HeadlessGame.h"
#include "ui/toolkit/notifications/ConnectionPanel.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::GUI::ConnectionPanel;

// A battle shows no notification strip: the controller's wake turns the scene's strip off.
TEST(MatchWakeTest, TheBattleTakesNoNotifications) {
    Vexlings::Testing::HeadlessGame game;
    Engine::SceneManager::RegisterScene("Battlefield", [](Engine::Scene) {
        Engine::SceneObject::Create("Connection panel")->AddComponent<ConnectionPanel>();
    });
    Engine::SceneManager::LoadScene("Battlefield");
    game.RunFrame();
    ConnectionPanel* panel = ConnectionPanel::Instance();
    ASSERT_NE(panel, nullptr);
    // Start from the opposite state: a panel that already accepted nothing or was inactive would
    // pass the final checks without Match doing anything.
    ConnectionPanel::SetAcceptedNotifications(ConnectionPanel::NotificationSource::All);
    ASSERT_TRUE(panel->gameObject()->activeSelf());

    // Added only after the panel exists and is active, so the change falls between the two sets of
    // checks.
    Engine::SceneObject::Create("Match")->AddComponent<Match>();
    game.RunFrame();
    EXPECT_EQ(panel->AcceptedNotifications(), ConnectionPanel::NotificationSource::None);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

} // namespace
