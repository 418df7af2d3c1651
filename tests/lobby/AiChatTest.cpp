// The in-match chat's canned messages: to a person through the development backend, against the
// online bot with its personality's answers drawn from the engine's seeded generator.

#include "lobby/chat/AiChat.h"

#include "backend/AuthenticationManager.h"
#include "lobby/ChatManager.h"
#include "models/player/PlayerFull.h"
#include "lobby/MatchSetup.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Vexlings::IngameChatMessages;
using Vexlings::Game::ApiProxy::AiChat;
using Vexlings::Game::ApiProxy::AiChatResponses;
using Vexlings::Game::ApiProxy::ChatManager;
using Vexlings::Game::ApiProxy::ChatTriggeringEvent;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Models::AiChatPersonalities;

class AiChatTest : public Vexlings::Testing::BackendTest {
protected:
    void TearDown() override {
        MatchSetup::SetCurrent(nullptr);
        Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
        BackendTest::TearDown();
    }

    // A set-up of match 5001 between the logged-in player and `opponent`, with its chat.
    ChatManager* ChatAgainst(std::shared_ptr<Vexlings::Models::Player> me, std::shared_ptr<Vexlings::Models::Player> opponent,
                             Vexlings::Models::OpponentType type) {
        auto record = std::make_shared<Vexlings::Models::Match>();
        record->SetId(5001);
        record->OpponentType = type;
        record->LeftPlayer = me;
        record->RightPlayer = opponent;
        auto setup = std::make_shared<MatchSetup>(me, opponent);
        setup->SetMatch(record);
        setup->MatchId = 5001;
        MatchSetup::SetCurrent(std::move(setup));
        ChatManager* chat = MatchSetup::Chat();
        if (chat) chat->ChatMessageReceived.Add([this](IngameChatMessages message, std::int32_t sender) { shown.emplace_back(message, sender); });
        return chat;
    }

    // The seed account logged in, as the device's player.
    std::shared_ptr<Vexlings::Models::PlayerFull> Me() {
        auto me = std::make_shared<Vexlings::Models::PlayerFull>();
        me->SetId(backend->Account(0).PlayerId);
        Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(me);
        return me;
    }

    static std::shared_ptr<Vexlings::Models::Player> Bot(AiChatPersonalities personality) {
        auto bot = std::make_shared<Vexlings::Models::Player>();
        bot->SetId(Vexlings::Models::Player::ONLINE_BOT_ID);
        bot->SetName("ONLINE_BOT");
        bot->ChatPersonality = personality;
        return bot;
    }

    std::vector<std::pair<IngameChatMessages, std::int32_t>> shown;
};

// The answer is the first whose running sum of weight x attenuation reaches the draw.
TEST_F(AiChatTest, AnswersFollowTheSeededDrawThroughTheWeights) {
    AiChatResponses responses;
    responses.AddResponse(IngameChatMessages::Ahahah, 0.35f).AddResponse(IngameChatMessages::LikeIt, 0.2f).AddResponse(IngameChatMessages::TakeThis, 0.05f);
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Engine::Random::InitState(seed);
        const float draw = Engine::Random::value();
        IngameChatMessages expected = IngameChatMessages::None;
        if (draw <= 0.35f) expected = IngameChatMessages::Ahahah;
        else if (draw <= 0.55f) expected = IngameChatMessages::LikeIt;
        else if (draw <= 0.6f) expected = IngameChatMessages::TakeThis;
        Engine::Random::InitState(seed);
        EXPECT_EQ(responses.GetResponse(1.0f), expected);
    }
    EXPECT_EQ(AiChat::PersonalityOf(AiChatPersonalities::None), nullptr);
    ASSERT_NE(AiChat::PersonalityOf(AiChatPersonalities::Shy), nullptr);
    EXPECT_EQ(AiChat::PersonalityOf(AiChatPersonalities::Shy)->MessageReactions.count(IngameChatMessages::HurryUp), 0u);
}

// A bot profile without a personality: the chat is made, the player's message shows at once, and
// the bot never answers, whatever happens.
TEST_F(AiChatTest, ABotWithoutAPersonalityStaysSilent) {
    ASSERT_TRUE(LogIn(backend->Account(0)));
    auto me = Me();
    ChatManager* chat = ChatAgainst(me, Bot(AiChatPersonalities::None), Vexlings::Models::OpponentType::RandomOnlineBot);
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->HasAiChat());
    chat->SendChatMessage(IngameChatMessages::WellPlayed, std::make_shared<Callbacks<>>());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, IngameChatMessages::WellPlayed);
    for (int i = 0; i < 20; ++i) chat->NotifyChatEvent(ChatTriggeringEvent::BotAnimalDead);
    game->RunFrames(static_cast<int>(12.0 / game->Driver().frameDuration()));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(backend->Captured().Requests("POST", "/api/match/sendchat").empty()) << "nothing goes to the server against the bot";
}

// To a person the message goes to the server and shows, as this player's, only once the server
// took it.
TEST_F(AiChatTest, ToAPersonAMessageShowsOnlyOnceTheServerTookIt) {
    ASSERT_TRUE(LogIn(backend->Account(0)));
    auto me = Me();
    auto friendly = std::make_shared<Vexlings::Models::Player>();
    friendly->SetId(me->Id() + 1);
    ChatManager* chat = ChatAgainst(me, friendly, Vexlings::Models::OpponentType::RandomOnlineOpponent);
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(chat->HasAiChat());
    auto sent = std::make_shared<Callbacks<>>();
    chat->SendChatMessage(IngameChatMessages::Damn, sent);
    EXPECT_TRUE(shown.empty()) << "nothing shows before the answer";
    ASSERT_TRUE(RunUntil([&] { return sent->IsEnded(); }));
    EXPECT_FALSE(sent->HasFailed());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, IngameChatMessages::Damn);
    EXPECT_EQ(shown[0].second, me->Id());
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/match/sendchat").size(), 1u);
}

} // namespace
