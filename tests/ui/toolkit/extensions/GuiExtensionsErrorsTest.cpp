/*
 * Tests how errors reach the player and the log, and how a player's status becomes a light colour
 * and a text. DisplayErrorMessage takes an exception pointer, decides from its type whether a
 * message box is shown, which text goes in it and how the error is logged, and returns whether it
 * was shown and with what text. The first test sends several kinds of error through it in turn and
 * reads the box back from the popup manager. Each box is closed and the log cleared before the
 * next shown error, so that its checks do not find what an earlier one left behind.
 */
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "backend/Extensions.h"
#include "lobby/hub/ClientStatus.h"
#include "models/player/Player.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/exceptions/ConnectivityException.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "base/errors/Exception.h"
#include "base/errors/SocketException.h"

#include <proton/error.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vexlings::Exceptions::ConnectivityException;
using Vexlings::Game::ApiProxy::Extensions;
using Vexlings::Game::Battlefield::GUI::GuiExtensions;
using Ostrel::MessageBoxAction;
using Ostrel::PopupManager;
using Vexlings::Models::Player;

// Paths through the popup's object tree, from which the tests read the displayed texts; they must
// change along with any renamed or moved node.
constexpr const char* kMessage = "PopupManager/Panel/Content/MessageView/Message";
constexpr const char* kTitle = "PopupManager/Panel/TitleBar/Title";

class GuiExtensionsErrorsTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // The event is static and outlives the fixture, while this handler captures the fixture's
        // pointer. TearDown must therefore clear it, or an error in a later test would write into
        // a destroyed object.
        GuiExtensions::ErrorMessageShown.Add([this](std::string text, bool inAdvisor) { shown.emplace_back(std::move(text), inAdvisor); });
    }
    void TearDown() override {
        // Removes every handler, not just the one added above, and does so before the scene is
        // taken down.
        GuiExtensions::ErrorMessageShown.Clear();
        ToolkitTestScene::TearDown();
    }
    template <class E>
    static std::exception_ptr Error(E error) {
        // The pointer holds a copy with the exact type E. The type must not be lost on the way, as
        // it decides how the error is treated.
        return std::make_exception_ptr(std::move(error));
    }

    // Exception entries of the log about the error (the message box logs its own line as well).
    int ExceptionEntries(const std::string& message) const {
        int count = 0;
        for (const auto& entry : game->Log().Entries())
            if (entry.Type == Engine::LogType::Exception && entry.Message.find(message) != std::string::npos) ++count;
        return count;
    }

    std::vector<std::pair<std::string, bool>> shown;
};

TEST_F(GuiExtensionsErrorsTest, ErrorsShowInAMessageBoxAsTheirKindDecidesAndAreLoggedAccordingly) {
    // A socket error: the connection-problems text in a message box, logged only as a warning.
    auto result = GuiExtensions::DisplayErrorMessage(Error(vx::SocketException("Connection refused")), "Default", "Retry",
                                                     nullptr, false);
    EXPECT_TRUE(result.Shown);
    EXPECT_EQ(result.Text, std::string(Extensions::CONNECTION_PROBLEMS_TEXT));
    // The box is read after a few frames, not straight after the call, since the popup needs them
    // to come up with its texts.
    game->RunFrames(3);
    EXPECT_TRUE(PopupManager::Singleton()->IsVisible());
    EXPECT_EQ(ui->TextOf(kTitle), "An error has occurred");
    EXPECT_EQ(ui->TextOf(kMessage), Extensions::CONNECTION_PROBLEMS_TEXT);
    // The socket error is found as a log line but not as an exception entry, which is how the two
    // ways of logging are told apart.
    EXPECT_TRUE(game->Log().Contains("Exception raised: "));
    EXPECT_EQ(ExceptionEntries("Connection refused"), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].second);
    // Closes the box as a press on its button would, so the next error gets a box of its own.
    PopupManager::Singleton()->ButtonPressed(MessageBoxAction::Proceed);
    game->RunFrames(3);
    game->Log().Clear();

    // A plain error: the default text is shown, the error logged, the result carries its own message.
    std::optional<MessageBoxAction> answer;
    // The box and the result differ here: the player reads the default "Try later", while the
    // caller gets "The list is broken".
    result = GuiExtensions::DisplayErrorMessage(Error(vx::InvalidOperationException("The list is broken")), "Try later",
                                                "OK", [&](MessageBoxAction a) { answer = a; }, false);
    EXPECT_TRUE(result.Shown);
    EXPECT_EQ(result.Text, std::string("The list is broken"));
    game->RunFrames(3);
    EXPECT_EQ(ui->TextOf(kMessage), "Try later");
    EXPECT_EQ(ExceptionEntries("The list is broken"), 1);
    PopupManager::Singleton()->ButtonPressed(MessageBoxAction::Proceed);
    // No frame runs between the press and this check, so the callback has to be called from within
    // ButtonPressed.
    EXPECT_EQ(answer, MessageBoxAction::Proceed);
    game->RunFrames(3);
    game->Log().Clear();

    // The hub client's protocol error carries no user message: nothing is shown.
    result = GuiExtensions::DisplayErrorMessage(Error(proton::error("amqp:connection:forced")), "Default", "OK", nullptr, false);
    EXPECT_FALSE(result.Shown);
    EXPECT_FALSE(result.Text.has_value());
    EXPECT_TRUE(game->Log().Contains("Exception raised (and not displayed to the user): "));
    // Still 2, one for each of the two boxes above: an error that is not displayed raises no
    // event.
    EXPECT_EQ(shown.size(), 2u);

    // No error at all: the same, without a crash.
    result = GuiExtensions::DisplayErrorMessage(nullptr, "Default", "OK", nullptr, false);
    EXPECT_FALSE(result.Shown);
}

TEST_F(GuiExtensionsErrorsTest, UserFriendlyErrorsShowTheirOwnMessage) {
    // The exception carries two messages. The player sees the second, and the log entry has the
    // technical first one.
    auto result = GuiExtensions::DisplayErrorMessage(Error(ConnectivityException("socket closed", std::string("The hub is away"))),
                                                     "Default", "OK", nullptr, false);
    EXPECT_TRUE(result.Shown);
    EXPECT_EQ(result.Text, std::string("The hub is away"));
    game->RunFrames(3);
    EXPECT_EQ(ui->TextOf(kMessage), "The hub is away");
    EXPECT_EQ(ExceptionEntries("socket closed"), 1) << "a shown error of an ordinary kind is logged";

    // Only the exact hidden types count as hidden.
    EXPECT_FALSE(GuiExtensions::ShouldBeLogged(nullptr));
    // Timeouts, socket errors and protocol errors are expected kinds that make no exception entry,
    // and neither does a null pointer. An ordinary error such as the invalid operation below does.
    EXPECT_FALSE(GuiExtensions::ShouldBeLogged(Error(vx::TimeoutException())));
    EXPECT_FALSE(GuiExtensions::ShouldBeLogged(Error(vx::SocketException())));
    EXPECT_FALSE(GuiExtensions::ShouldBeLogged(Error(proton::error("x"))));
    EXPECT_TRUE(GuiExtensions::ShouldBeLogged(Error(vx::InvalidOperationException())));
}

TEST_F(GuiExtensionsErrorsTest, StatusLightsAndTextsFollowThePlayersStatusAndAvailability) {
    using Vexlings::ClientAvailability;
    using Vexlings::PlayerStatus;
    // One row of the table: the status and availability to set, then the colour and the text
    // expected from them.
    struct Case {
        PlayerStatus status;
        std::optional<ClientAvailability> availability;
        Engine::Color color; // outside the selection screens and the battle
        const char* text;
    };
    // Offline wins over availability: its row also says Background, yet expects grey and
    // "Offline", not "Switched app". In the menu the availability decides, orange for a problem
    // and green for none. The rows for searching, watching a replay, setting up and playing expect
    // red.
    for (const Case& c : {Case{PlayerStatus::Offline, ClientAvailability::Background, GuiExtensions::GRAY_LED_COLOR, "Offline"},
                          Case{PlayerStatus::Menu, ClientAvailability::Background, GuiExtensions::ORANGE_LED_COLOR, "Switched app"},
                          Case{PlayerStatus::Menu, ClientAvailability::ConnectionProblem, GuiExtensions::ORANGE_LED_COLOR,
                               "Connection problems"},
                          Case{PlayerStatus::Menu, ClientAvailability::WatchingVideoAds, GuiExtensions::ORANGE_LED_COLOR,
                               "Watching video ad"},
                          Case{PlayerStatus::Menu, ClientAvailability::NoIssues, GuiExtensions::GREEN_LED_COLOR, "Ready to play"},
                          Case{PlayerStatus::WaitingForAutoMatchmaking, ClientAvailability::NoIssues, GuiExtensions::RED_LED_COLOR,
                               "Looking for a game"},
                          Case{PlayerStatus::WatchingReplay, ClientAvailability::NoIssues, GuiExtensions::RED_LED_COLOR,
                               "Watching replays"},
                          Case{PlayerStatus::MatchSetup, ClientAvailability::NoIssues, GuiExtensions::RED_LED_COLOR, "Playing a game"},
                          Case{PlayerStatus::Ingame, ClientAvailability::NoIssues, GuiExtensions::RED_LED_COLOR, "Playing a game"}}) {
        auto player = std::make_shared<Player>();
        // Status and availability are set directly, so no hub connection is needed to reach each
        // combination.
        player->ManuallySetStatus(c.status, c.availability);
        EXPECT_EQ(GuiExtensions::GetStatusColor(*player), c.color) << c.text;
        EXPECT_EQ(GuiExtensions::GetStatusDescription(*player), c.text);
        // The colour is worked out even where no light is shown, so visibility is a separate
        // question that the caller has to ask.
        EXPECT_FALSE(GuiExtensions::GetStatusLedVisibility(player.get())) << "no light on this screen";
    }
    // A null player is a caller's error here, while IsFriend below answers false for one.
    EXPECT_THROW(GuiExtensions::GetStatusLedVisibility(nullptr), vx::ArgumentNullException);

    using Vexlings::Game::IoTHubProxy::ClientStatus;
    // This overload takes the state of the client's own connection. Offline is red here, whereas
    // an offline player is grey in the table above.
    EXPECT_EQ(GuiExtensions::GetStatusColor(ClientStatus::Connecting), GuiExtensions::ORANGE_LED_COLOR);
    EXPECT_EQ(GuiExtensions::GetStatusColor(ClientStatus::Connected), GuiExtensions::GREEN_LED_COLOR);
    EXPECT_EQ(GuiExtensions::GetStatusColor(ClientStatus::Disconnected), GuiExtensions::RED_LED_COLOR);
    EXPECT_EQ(GuiExtensions::GetStatusColor(ClientStatus::Offline), GuiExtensions::RED_LED_COLOR);

    auto friendToBe = std::make_shared<Player>();
    friendToBe->SetFriendship(Vexlings::Models::FriendshipStatus::InvitationSent);
    // An invitation that was sent but not yet accepted counts as friendship only when the second
    // argument is true; an accepted one counts without it.
    EXPECT_FALSE(GuiExtensions::IsFriend(friendToBe.get()));
    EXPECT_TRUE(GuiExtensions::IsFriend(friendToBe.get(), true));
    friendToBe->SetFriendship(Vexlings::Models::FriendshipStatus::Accepted);
    EXPECT_TRUE(GuiExtensions::IsFriend(friendToBe.get()));
    // Even with invitations included, a null player is no friend and does not throw.
    EXPECT_FALSE(GuiExtensions::IsFriend(nullptr, true));
}

} // namespace
