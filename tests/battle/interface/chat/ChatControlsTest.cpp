// The chat of a real match on the sample data and the shipped content: the person on the left
// against the computer on the right, the mouse driven through the engine's input queue, so the
// presses, moves and releases pass the real frame loop and event system. The radial menu's arcs,
// a release on an emoticon and one beside them, and the balloons that queue one side's messages.

#include "battle/interface/chat/ChatMessagesSendingControl.h"

#include "assets/ResourceManager.h"
#include "assets/looks/ChatResources.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/VersusComputerMatch.h"
#include "battle/interface/chat/ChatEmoticonSelector.h"
#include "battle/interface/chat/ChatMessagesReceiverControl.h"
#include "battle/interface/chat/BattleChatControls.h"
#include "battle/interface/chat/VocalMessagesSender.h"
#include "lobby/ChatManager.h"
#include "lobby/MatchSetup.h"
#include "models/player/PlayerFull.h"
#include "ui/toolkit/controls/AnimatedActivationControl.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace Controls = Vexlings::Game::Battlefield::GUI::Controls;
using Controls::BattleChatControls;
using Controls::ChatMessagesReceiverControl;
using Controls::ChatMessagesSendingControl;
using Engine::Vector2;
using Vexlings::IngameChatMessages;
using Vexlings::Game::ApiProxy::MatchSetup;
using M = IngameChatMessages;

// The same seed goes into both the match record and the start of the computer match, so the two
// calls agree.
constexpr std::int32_t kSeed = 1;

// Checks the placing of the menu on its own, without a battle. Messages fill the arcs in order,
// and an arc with n messages starts at centre - (n - 1) / 2 * step. Five messages 30 degrees apart
// around 90 start at 90 - 60 = 30 and end at 150; the remaining three, 20 degrees apart, start at
// 70.
TEST(ChatMenuArcsTest, EachArcTakesItsShareAndIsCentredOnTheMenusDirection) {
    const std::vector<M> eight{M::Ahahah, M::HurryUp, M::Damn, M::Wtf, M::WellPlayed, M::Ouch, M::LikeIt, M::TakeThis};
    const struct Case {
        const char* what;
        std::vector<M> messages;
        // Each tier gives the arc's distance, the most messages it takes and the degrees between
        // neighbours. In the last case the tiers take 3 and 2, so five of the eight messages are
        // placed and three are dropped.
        std::vector<ChatMessagesSendingControl::TierParameters> tiers;
        // In degrees, counted from the positive x axis towards positive y: 90 points straight up
        // and 180 to the left.
        float center;
        // Per placed message: the arc's distance and the angle.
        std::vector<std::pair<float, float>> expected;
    } cases[] = {
        {"8 messages on arcs of 5 and 5: 5 inside, 3 outside", eight, {{170, 5, 30}, {290, 5, 20}}, 90,
         {{170, 30}, {170, 60}, {170, 90}, {170, 120}, {170, 150}, {290, 70}, {290, 90}, {290, 110}}},
        {"an even count straddles the centre", {M::Ahahah, M::HurryUp}, {{100, 5, 40}}, 90, {{100, 70}, {100, 110}}},
        {"another centre turns the whole arc", {M::Ahahah, M::HurryUp, M::Damn}, {{100, 3, 45}}, 180,
         {{100, 135}, {100, 180}, {100, 225}}},
        {"messages beyond the last arc are not shown", eight, {{100, 3, 30}, {200, 2, 30}}, 90,
         {{100, 60}, {100, 90}, {100, 120}, {200, 75}, {200, 105}}},
    };
    for (const Case& c : cases) {
        const auto placed = ChatMessagesSendingControl::ArrangeOnTiers(c.messages, c.tiers, c.center);
        // A wrong count stops the test here, before the loop indexes the expected values by
        // position.
        ASSERT_EQ(placed.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].Message, c.messages[i]) << c.what;
            EXPECT_NEAR(placed[i].Angle, c.expected[i].second, 1e-4) << c.what << " #" << i;
            // The position is worked out again from the expected angle and distance, not from the
            // returned angle. For distance 170 at 30 degrees that gives about (147.2, 85).
            const float radians = c.expected[i].second * 3.14159265f / 180.0f;
            EXPECT_NEAR(placed[i].Position.x, c.expected[i].first * std::cos(radians), 1e-3) << c.what << " #" << i;
            EXPECT_NEAR(placed[i].Position.y, c.expected[i].first * std::sin(radians), 1e-3) << c.what << " #" << i;
        }
    }
}

// Gives each test a running match against the computer, already at a live turn, together with
// helpers that find the chat elements and play mouse gestures frame by frame.
class ChatControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        battle = std::make_unique<Vexlings::Testing::HeadlessBattle>();
        // The static data and the resources are filled in before the match starts, so that they
        // are there when its interface is built.
        Vexlings::Testing::FillCacheWithSampleStaticData();
        Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
        battle->Start(Core::VersusComputerMatch::Record(kSeed));
        // Begin is handed the current match setup by dereferencing it, so it comes after the
        // battle has been started with the record.
        Core::VersusComputerMatch::Begin(kSeed, *MatchSetup::Current());
        // Find gives null until the interface has made the control, so this also waits for the
        // chat to exist.
        ASSERT_TRUE(battle->RunUntil([this] { return Find<ChatMessagesSendingControl>() != nullptr; }, 2000));
        // The starring screen covers the battle until the first turn.
        ASSERT_TRUE(battle->RunToLiveTurn(1, 200000));
        battle->RunFrames(2);
    }
    void TearDown() override {
        // The battle goes first, while its player is still logged in; only then is the static
        // login cleared for the next test.
        battle.reset();
        Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
    }

    // Turns a missing object into a null pointer that callers can test. The pointer does not keep
    // the object alive, so it is good only as long as the scene holds it.
    template <class T>
    static T* Find() {
        auto found = Engine::FindObjectOfType<T>(true);
        return found.alive() ? found.get() : nullptr;
    }
    // Both sides use the same component type, so the balloon is told apart by its Sender field.
    static ChatMessagesReceiverControl* Balloon(Controls::ChatSender side) {
        for (const auto& balloon : Engine::FindObjectsOfType<ChatMessagesReceiverControl>(true))
            if (balloon.alive() && balloon->Sender == side) return balloon.get();
        return nullptr;
    }
    // Drops z and uses the transform's position unchanged as a mouse position, so the tests count
    // on canvas positions being screen pixels.
    static Vector2 ScreenOf(const Engine::Component& element) {
        const auto position = element.transform().position();
        return {position.x, position.y};
    }
    // The move is queued ahead of the button, so the press happens at the new place and not where
    // the pointer was before.
    void Press(Vector2 at) {
        Engine::Input::QueueMouseMove(at);
        Engine::Input::QueueMouseButton(0, true);
        Engine::Input::QueueFrameBreak();
        battle->RunFrame();
    }
    // The pointer moves once; further frames bring no new input and just give the interface time
    // to react.
    void MoveTo(Vector2 at, int frames = 1) {
        Engine::Input::QueueMouseMove(at);
        Engine::Input::QueueFrameBreak();
        battle->RunFrames(frames);
    }
    // Moves to the place before letting go, in the same order as a press, so the release is judged
    // at the given point.
    void Release(Vector2 at) {
        Engine::Input::QueueMouseMove(at);
        Engine::Input::QueueMouseButton(0, false);
        Engine::Input::QueueFrameBreak();
        battle->RunFrame();
    }

    // Held by pointer so that SetUp can create the battle and TearDown can destroy it before the
    // player is logged out.
    std::unique_ptr<Vexlings::Testing::HeadlessBattle> battle;
};

// Plays three gestures on one menu: a slide onto an emoticon, a slide onto one and off again, and
// a press and release in place. The list of received messages must grow to one with the first
// gesture and stay there through the other two.
TEST_F(ChatControlsTest, TheMenuOpensOnThePressAndSendsTheEmoticonReleasedOnOnly) {
    ChatMessagesSendingControl* control = Find<ChatMessagesSendingControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->gameObjectPtr()->activeInHierarchy()) << "the computer is someone to talk to";
    EXPECT_EQ(Find<Controls::VocalMessagesSender>(), nullptr) << "vocal messages are for friends only";
    auto* chat = MatchSetup::Chat();
    ASSERT_NE(chat, nullptr);
    std::vector<std::pair<M, std::int32_t>> received;
    // Listens on the chat's own event, so what is counted is the message that came through
    // together with its sender, not just a change in the menu.
    chat->ChatMessageReceived += [&received](M message, std::int32_t sender) { received.emplace_back(message, sender); };

    // The menu holds every emoticon of the content, at the places the arcs give.
    const auto& resources = Vexlings::Game::AssetsDatabase::ResourceManager::Singleton()->ChatResources;
    ASSERT_TRUE(resources.alive());
    std::vector<M> offered;
    for (const auto& [message, sprite] : resources->Emoticons) offered.push_back(message);
    // Eight emoticons are required because the gestures below pick selectors by fixed index.
    ASSERT_EQ(offered.size(), 8u);
    // Uses the control's own tiers and centre, so the check follows the layout in the content. The
    // arithmetic itself is covered with fixed numbers by the arcs test above.
    const auto expected = ChatMessagesSendingControl::ArrangeOnTiers(offered, control->_tiers, control->_angleCenter);
    ASSERT_EQ(control->Selectors().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& selector = control->Selectors()[i];
        EXPECT_EQ(selector->Message(), expected[i].Message);
        const Vector2 at = selector->gameObjectPtr()->GetComponent<Engine::RectTransform>()->anchoredPosition();
        EXPECT_NEAR(at.x, expected[i].Position.x, 1e-3);
        EXPECT_NEAR(at.y, expected[i].Position.y, 1e-3);
        EXPECT_EQ(selector->EmoticonImage().get(), Controls::ChatResources::Find(resources->Emoticons, expected[i].Message)->get());
    }
    EXPECT_FALSE(control->_emoticonsContainer->gameObjectPtr()->activeSelf()) << "closed until pressed";

    // Press, slide onto the outer arc's middle emoticon, release there.
    const Vector2 button = ScreenOf(*control);
    Press(button);
    battle->RunFrames(8);
    ASSERT_TRUE(control->_emoticonsContainer->gameObjectPtr()->activeInHierarchy());
    // With five messages inside, indexes 5 to 7 lie on the outer arc and 6 is its middle. The
    // message is checked next, so a changed order in the content fails here and not later in a
    // confusing way.
    const auto& target = control->Selectors()[6];
    ASSERT_EQ(target->Message(), M::LikeIt);
    // Stops halfway first, so the pointer slides out of the button as in a real drag instead of
    // jumping straight to the emoticon.
    MoveTo((button + ScreenOf(*target)) * 0.5f);
    MoveTo(ScreenOf(*target), 3);
    // The selection is static, shared by all selectors, so it is read from the class and not from
    // the target.
    EXPECT_EQ(Controls::ChatEmoticonSelector::SelectedEmoticon, M::LikeIt);
    EXPECT_TRUE(control->_selectedPreview->IsVisible());
    EXPECT_EQ(control->_selectedPreviewImage->sprite().get(), target->EmoticonImage().get()) << "the preview shows it enlarged";
    Release(ScreenOf(*target));
    battle->RunFrames(8);
    const std::int32_t me = Vexlings::Game::ApiProxy::AuthenticationManager::LoggedInPlayer()->Id();
    ASSERT_EQ(received.size(), 1u);
    // The sender must be the logged-in player's id, which is also why the left balloon is the one
    // expected to open.
    EXPECT_EQ(received[0], std::make_pair(M::LikeIt, me));
    EXPECT_FALSE(control->_emoticonsContainer->gameObjectPtr()->activeSelf()) << "the menu closes";
    ChatMessagesReceiverControl* mine = Balloon(Controls::ChatSender::LeftPlayer);
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->IsBeingShown());
    EXPECT_EQ(mine->_baloonText->text(), "I like it!");

    // Over an emoticon and off it again, into the gap between the arcs: nothing is sent.
    battle->RunUntil([&] { return !mine->IsBeingShown(); }, 300);
    Press(button);
    battle->RunFrames(8);
    MoveTo(ScreenOf(*control->Selectors()[2]), 2);
    EXPECT_EQ(Controls::ChatEmoticonSelector::SelectedEmoticon, control->Selectors()[2]->Message());
    // Aims midway between the two arcs; for distances of 170 and 290 that would be 230 from the
    // button. The angle of 0.52 radians is about 30 degrees.
    const float gap = (BattleChatControls::kInnerDistance + BattleChatControls::kOuterDistance) / 2.0f;
    const Vector2 between = button + Vector2(gap * std::cos(0.52f), gap * std::sin(0.52f));
    MoveTo(between, 2);
    // Leaving an emoticon must clear the shared selection, or the release would still find the
    // last one touched.
    EXPECT_EQ(Controls::ChatEmoticonSelector::SelectedEmoticon, M::None);
    EXPECT_FALSE(control->_selectedPreview->IsVisible());
    Release(between);
    // The extra frames give a message sent late the chance to show up before the count is checked.
    battle->RunFrames(10);
    EXPECT_EQ(received.size(), 1u) << "a release outside every emoticon sends nothing";
    // The balloon from the first gesture was waited out before this press, so a visible balloon
    // here would point to a new message.
    EXPECT_FALSE(mine->IsBeingShown());
    // A press and a release without moving off the button send nothing either.
    Press(button);
    battle->RunFrames(3);
    Release(button);
    battle->RunFrames(5);
    EXPECT_EQ(received.size(), 1u);
}

// Raises the chat's events directly, without the menu, to test the queue alone. Three messages for
// the left side arrive within one frame; the first is shown at once and the others must follow in
// order, each after the previous clip has ended and the pause has passed.
TEST_F(ChatControlsTest, EachBalloonShowsItsSidesMessagesOneAfterAnotherWithAPause) {
    auto* chat = MatchSetup::Chat();
    ASSERT_NE(chat, nullptr);
    ChatMessagesReceiverControl* left = Balloon(Controls::ChatSender::LeftPlayer);
    ChatMessagesReceiverControl* right = Balloon(Controls::ChatSender::RightPlayer);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ASSERT_EQ(left->RelatedPlayer(), MatchSetup::LeftPlayer());
    EXPECT_FALSE(left->IsSenderRemote());
    EXPECT_TRUE(right->IsSenderRemote());

    // Three of the person's messages at once, and one of the computer's.
    const std::int32_t me = MatchSetup::LeftPlayer()->Id();
    const std::int32_t computer = MatchSetup::RightPlayer()->Id();
    chat->ChatMessageReceived.Invoke(M::HurryUp, me);
    chat->ChatMessageReceived.Invoke(M::Damn, me);
    chat->ChatMessageReceived.Invoke(M::Ouch, me);
    // The computer's line takes no sender id from the caller, so the check below also proves that
    // it reaches the right side.
    chat->ShowAiChatMessage(M::WellPlayed);
    // Of the three messages one is already on show, which leaves two waiting.
    EXPECT_EQ(left->PendingMessages(), 2u);
    EXPECT_EQ(left->_baloonText->text(), "Hurry up!");
    EXPECT_EQ(right->_baloonText->text(), "Well played!") << "the computer's line goes to its own balloon";
    EXPECT_EQ(right->PendingMessages(), 0u);
    ASSERT_NE(computer, me);

    // When each display of the left balloon starts and ends (its clip, on game time, stops), by the
    // engine's real clock, and what it shows.
    std::vector<std::pair<double, std::string>> shown{{Engine::Time::unscaledTimeAsDouble(), left->_baloonText->text()}};
    // Starts empty while the list of displays already holds the first one, which is running. From
    // here on there are never more ends than displays.
    std::vector<double> ended;
    battle->RunUntil(
        [&] {
            const double now = Engine::Time::unscaledTimeAsDouble();
            const bool playing = left->_animation->IsPlaying(ChatMessagesReceiverControl::kAnimationName);
            // Notes one end for each display. Without the size check, every frame of the pause
            // would add another end, because the clip is stopped throughout. The lists thus grow
            // in turn: one shown, one ended, two shown, two ended.
            if (!playing && ended.size() < shown.size()) ended.push_back(now);
            // One display follows the other within a call: a new text marks the next one.
            if (left->IsBeingShown() && left->_baloonText->text() != shown.back().second) shown.emplace_back(now, left->_baloonText->text());
            // Waits for the third end as well, so the loop does not stop while the last message is
            // still on show.
            return shown.size() == 3 && ended.size() == 3 && !left->IsBeingShown();
        },
        1000);
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_EQ(shown[1].second, "Damn!");
    EXPECT_EQ(shown[2].second, "Ouch!");
    const double frame = 1.0 / 30.0;
    // Starts at 1 because each step compares a display with the end of the one before it; three
    // displays give two pauses.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GT(shown[i].first, ended[i - 1]) << "a message waits for the end of the one before";
        // Both moments are seen only when the condition runs, so the measured pause can be off by
        // a fraction of a frame or more. One and a half frames of 1/30 second allow 0.05 seconds
        // either way.
        EXPECT_NEAR(shown[i].first - ended[i - 1], ChatMessagesReceiverControl::kPauseBetweenMessages, 1.5 * frame)
            << "and follows it by the pause";
    }
    EXPECT_EQ(right->_baloonText->text(), "Well played!") << "the right balloon never showed the person's lines";
    EXPECT_EQ(left->PendingMessages(), 0u);
}

} // namespace
