// The rules the message bodies answer with: which inputs are the same action, which messages the
// dispatcher may handle in the current match set-up, how two synchronisation snapshots differ, and
// a recorded attack turned into a player input, through its frame and back.

#include "lobby/messages/BattlefieldStatusMessage.h"

#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "lobby/MatchSetup.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/messages/IngameChatMessage.h"
#include "lobby/messages/InvitationMessage.h"
#include "lobby/messages/MatchCreationMessage.h"
#include "lobby/messages/RunningMatchRelatedMessage.h"
#include "lobby/messages/ShootMessage.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "lobby/messages/SpecialMoveMessage.h"
#include "lobby/messages/VocalMessage.h"
#include "models/match/Attack.h"
#include "models/notifications/GameInvitationNotification.h"
#include "models/player/Player.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogCapture.h"
#include "battle/core/TurnExtensions.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/prefs/PreferenceStores.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Messages::BinaryMessagesExtensions;
using Messages::BinaryMessageType;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Models::AnimalType;
using Vexlings::Models::BattlefieldAspect;

// The match is fixed at 4242, the animal at Fat and the angle at 30, so a case that needs another
// value there changes the shot after building it. The defaults leave the sync check at 0.0 and the
// next player unset. Both of these match anything in a comparison, so a test about either field
// must pass a real value.
std::shared_ptr<Messages::ShootMessage> Shot(std::int16_t turn, std::uint8_t power, double syncCheck = 0.0,
                                             std::optional<std::int32_t> next = std::nullopt, bool bot = false) {
    auto shot = std::make_shared<Messages::ShootMessage>(4242, turn);
    shot->ShootingAnimal = AnimalType::Fat;
    shot->Angle = 30;
    shot->Power = power;
    shot->SetPhysicsSyncCheck(syncCheck);
    shot->SetNextPlayerInTurnId(next);
    shot->SetIsBot(bot);
    return shot;
}

TEST(MessageRulesTest, InputsAreTheSameActionByThePartsRules) {
    // The base carries a real sync check (12.5) and a real next player (7). A case that leaves one
    // of them out therefore shows the value being ignored, not two equal defaults.
    const auto base = Shot(3, 100, 12.5, 7);
    struct Case {
        const char* Name;
        // Held through the interface, so that a skip can stand in the same table as the shots and
        // a null pointer can stand for a missing input.
        std::shared_ptr<Messages::IPlayerInput> Other;
        bool Same;
    };
    // The action id and the flag about notifying the server are bookkeeping: two inputs that
    // differ in nothing else still count as one action.
    auto otherAction = Shot(3, 100, 12.5, 7);
    otherAction->SetActionId(99);
    otherAction->SetAvoidNotifyingServer(true);
    // A copy of the base, because Shot() cannot take a match id; changing the copy leaves the base
    // as it was for the other cases.
    auto otherMatch = std::make_shared<Messages::ShootMessage>(*base);
    otherMatch->SetMatchId(4243);
    auto otherAngle = Shot(3, 100, 12.5, 7);
    otherAngle->Angle = 31;
    auto otherAnimal = Shot(3, 100, 12.5, 7);
    otherAnimal->ShootingAnimal = AnimalType::Small;
    // Each case that expects false, apart from the missing input, departs from the base in one
    // respect, so a failure points at one rule. The skip has the match and turn of the base, 4242
    // and 3, which leaves the type to tell them apart.
    const Case cases[] = {
        {"itself", base, true},
        {"another action id and local flag", otherAction, true},
        {"power one more", Shot(3, 101, 12.5, 7), false},
        {"another angle", otherAngle, false},
        {"another animal", otherAnimal, false},
        {"another turn", Shot(4, 100, 12.5, 7), false},
        {"another match", otherMatch, false},
        {"another type", std::make_shared<Messages::SkipTurnMessage>(4242, 3), false},
        {"sync check of 0 on the other side", Shot(3, 100, 0.0, 7), true},
        {"another sync check", Shot(3, 100, 12.75, 7), false},
        {"a bot's", Shot(3, 100, 12.5, 7, true), false},
        {"no next player on the other side", Shot(3, 100, 12.5, std::nullopt), true},
        {"another next player", Shot(3, 100, 12.5, 8), false},
        {"missing", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(base->IsSameMessage(c.Other.get()), c.Same);
        // The comparison has to be symmetric. Asked the other way round, the shot with sync check
        // 0.0 is the one that compares itself with 12.5. The missing input has no object to ask,
        // so it is checked in one direction.
        if (c.Other) {
            EXPECT_EQ(c.Other->IsSameMessage(base.get()), c.Same) << "both ways";
        }
    }
    // A sync check of 0 on this side matches anything too; skips and special moves have no own fields.
    EXPECT_TRUE(Shot(3, 100, 0.0)->IsSameMessage(Shot(3, 100, 55.0).get()));
    // One skip gets action id 1 and the other keeps its initial id, yet they are the same action,
    // as with shots.
    Messages::SkipTurnMessage skip(4242, 3);
    skip.SetActionId(1);
    EXPECT_TRUE(skip.IsSameMessage(std::make_shared<Messages::SkipTurnMessage>(4242, 3).get()));
    EXPECT_TRUE(Messages::SpecialMoveMessage(4242, 3).IsSameMessage(std::make_shared<Messages::SpecialMoveMessage>(4242, 3).get()));
    // The text shows the id as 0 because no action id was set, prints 12.5 without padding zeros,
    // and adds the bot note after the closing bracket.
    EXPECT_EQ(Shot(3, 100, 12.5, 7, true)->ToString(),
              "Shoot (Id: 0, MatchId: 4242, Turn: 3, Vexling: Fat, Angle: 30, Power: 100, Next player ID: 7, SyncCheck: 12.5)"
              " [bot issued]");
}

// A headless game with its own data folder, so that a match set-up can be made current.
class MessageRulesSetUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the folder distinct, so test processes running
        // side by side do not share data.
        dir = std::filesystem::temp_directory_path() /
              ("vx-message-rules-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name; a folder that does not
        // exist is no error here.
        std::filesystem::remove_all(dir);
        ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
        // The store is reached through a global accessor and can outlast one test. It is unloaded
        // after the variable names the new folder and before the game is created, so the order of
        // these steps matters.
        Engine::Prefs::Store().Unload();
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
    }
    void TearDown() override {
        // The current set-up is static state and would otherwise reach the next test. It is
        // cleared while the game still exists, and the game is destroyed before its folder is
        // deleted.
        MatchSetup::SetCurrent(nullptr);
        game.reset();
        ::unsetenv("VEXLINGS_DATA_DIR");
        std::filesystem::remove_all(dir);
    }
    // Replaces the current set-up with a new one between players 1 and 2. No battle controller is
    // created, so the status reads as Configuring.
    static void SetUpMatch(std::optional<std::int32_t> matchId) {
        auto left = std::make_shared<Vexlings::Models::Player>();
        left->SetId(1);
        auto right = std::make_shared<Vexlings::Models::Player>();
        right->SetId(2);
        auto setup = std::make_shared<MatchSetup>(left, right);
        setup->MatchId = matchId;
        MatchSetup::SetCurrent(setup);
    }

    std::filesystem::path dir;
    // Owned through a pointer so that TearDown can end the game at a chosen moment, ahead of the
    // removal of its folder.
    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

// Without a battle controller the set-up of a match is being configured: messages about that
// match pass unless their class wants another status; messages about another match never pass.
TEST_F(MessageRulesSetUpTest, RunningMatchMessagesPassForTheCurrentMatchInTheirStatuses) {
    struct Case {
        const char* Name;
        // An empty value means that no set-up is current at all, not a set-up without a match id;
        // the loop below clears the current one for it.
        std::optional<std::int32_t> CurrentMatch;
        std::shared_ptr<Messages::RunningMatchRelatedMessage> Message;
        bool Passes;
        std::string Reason;
    };
    // Built from the base class itself, so it shows the rule that holds when a derived class asks
    // for no particular status. All four messages are about match 5, and the cases vary the
    // current match around that.
    const auto surrender = std::make_shared<Messages::RunningMatchRelatedMessage>(BinaryMessageType::OpponentSurrended, 5);
    const auto shot = std::make_shared<Messages::ShootMessage>(5, 1);
    const auto chat = std::make_shared<Messages::IngameChatMessage>(5, Vexlings::IngameChatMessages::WellPlayed, 2);
    const auto vocal = std::make_shared<Messages::VocalMessage>(5, "voice");
    const Case cases[] = {
        {"no match set up", std::nullopt, surrender, false,
         "Server just sent a OpponentSurrended message for match 5, but current match being played is null."},
        {"another match", 6, surrender, false,
         "Server just sent a OpponentSurrended message for match 5, but current match being played is 6."},
        {"the current match, any status", 5, surrender, true, ""},
        {"a shot while configuring", 5, shot, false,
         "Server just sent a Shoot message for match 5, but current match status is Configuring."},
        {"chat while configuring", 5, chat, true, ""},
        {"a vocal message while configuring", 5, vocal, true, ""},
        {"chat for another match", 7, chat, false,
         "Server just sent a IngameChatMessage message for match 5, but current match being played is 7."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The set-up is replaced or cleared for every case, so none depends on the case before it.
        if (c.CurrentMatch) SetUpMatch(c.CurrentMatch);
        else MatchSetup::SetCurrent(nullptr);
        // Starts with text in it, because the passing cases expect an empty reason: the check must
        // clear the string on success, not just fill it on failure.
        std::string reason = "stale";
        EXPECT_EQ(c.Message->CanBeProcessedNow(reason), c.Passes);
        EXPECT_EQ(reason, c.Reason);
        // These two answers do not depend on whether the message passes now: a message refused for
        // its match or status is not kept for later.
        EXPECT_FALSE(c.Message->CanIncompatibleProcessingBePostponed());
        EXPECT_FALSE(c.Message->IgnoreConcurrentMessages());
    }
    MatchSetup::SetCurrent(nullptr);
    EXPECT_EQ(MatchSetup::Status(), Vexlings::Game::ApiProxy::MatchSetupStatus::NotPlaying);
}

TEST_F(MessageRulesSetUpTest, MatchStartsWaitForNoOtherMatchAndInvitationsForTheDialog) {
    // Both messages are built from the same numbers, so the type alone accounts for their
    // different answers about waiting.
    Messages::MatchCreationMessage found(BinaryMessageType::MatchFound, 9, 2, 9);
    Messages::MatchCreationMessage resumed(BinaryMessageType::MatchResumed, 9, 2, 9);
    std::string reason;
    EXPECT_TRUE(found.CanBeProcessedNow(reason));
    EXPECT_EQ(reason, "");
    // Match 5 is now current while the messages are about match 9. It stays current to the end of
    // the test, so the invitation below passes in spite of it.
    SetUpMatch(5);
    EXPECT_FALSE(found.CanBeProcessedNow(reason));
    EXPECT_EQ(reason, "Cannot start a new match right now");
    EXPECT_FALSE(found.CanIncompatibleProcessingBePostponed()) << "a found match is dropped";
    EXPECT_TRUE(resumed.CanIncompatibleProcessingBePostponed()) << "a resumed one waits";
    EXPECT_FALSE(resumed.IgnoreConcurrentMessages());

    // No invitation dialog is on screen: an invitation passes, and does not wait for other messages.
    Vexlings::Models::GameInvitationNotification notification("Friend", 31, true, Vexlings::Models::MatchType::Skirmish);
    Messages::InvitationMessage invitation(notification);
    EXPECT_EQ(invitation.MessageType(), BinaryMessageType::MatchInvitation);
    EXPECT_EQ(invitation.PlayerId, 31);
    EXPECT_EQ(invitation.MatchType, Vexlings::Models::MatchType::Skirmish);
    EXPECT_EQ(invitation.Status, Vexlings::Models::MatchInvitationStatus::FriendAck);
    // Only the kind of the time is checked, not its value.
    EXPECT_EQ(invitation.LastAckTime.Kind(), vx::DateTimeKind::Utc);
    EXPECT_TRUE(invitation.CanBeProcessedNow(reason));
    EXPECT_TRUE(invitation.CanIncompatibleProcessingBePostponed());
    EXPECT_TRUE(invitation.IgnoreConcurrentMessages());
}

// The comparison of the local snapshot with the remote one: a turn of its own is not compared;
// each other aspect is a flag of its own, the weapons and numbers also a warning.
TEST(MessageRulesTest, SnapshotsDifferInTheAspectsThePartNames) {
    Messages::BattlefieldStatusMessage local;
    local.Positions = "P";
    local.Rotations = "R";
    local.HitPoints = "H";
    // Each weapon's value equals its index, so the warning for weapon #4 must report 4 as the
    // local value; a wrong index would show up in the text.
    local.WeaponsCooldownTime = {0, 1, 2, 3, 4, 5};
    local.LastRandom = 0.5f;
    local.CurrentTurn = 4;
    local.PlayerIdInTurn = 1;
    local.TotalDamage = 1000.0;
    local.PhysicsTime = 800;

    struct Case {
        const char* Name;
        // Receives a fresh copy of the local snapshot and alters the fields the case is about.
        std::function<void(Messages::BattlefieldStatusMessage&)> Change;
        BattlefieldAspect Expected;
        // Null means that the log is not looked at, not that it must stay empty: the last case
        // differs in everything and leaves its warnings unchecked.
        const char* Warning;
    };
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The near misses are chosen by float precision. Adding 2.0e-7 to 0.5 gives a float about
    // three steps away, which is different but within tolerance. Floats near 1000 lie about
    // 0.00006 apart, so 1000.00001 becomes exactly 1000 once narrowed, while 1000.5 stays
    // distinct.
    const Case cases[] = {
        {"the same", [](auto&) {}, BattlefieldAspect::None, nullptr},
        {"another turn, all else different too",
         [](auto& m) {
             // A different turn ends the comparison with no flags, even though the positions and
             // physics time differ as well.
             m.CurrentTurn = 5;
             m.Positions = "x";
             m.PhysicsTime = 1;
         },
         BattlefieldAspect::None, nullptr},
        {"positions", [](auto& m) { m.Positions = "x"; }, BattlefieldAspect::BlocksPositions, nullptr},
        {"rotations", [](auto& m) { m.Rotations = "x"; }, BattlefieldAspect::BlocksRotations, nullptr},
        {"hit points", [](auto& m) { m.HitPoints = "x"; }, BattlefieldAspect::BlocksHealth, nullptr},
        {"a weapon of the right side", [](auto& m) { m.WeaponsCooldownTime[4] = 255; }, BattlefieldAspect::WeaponsAvailability,
         "Sync issue: Weapon #4: unknown Opponent, unknown, unknown. Local: 4 - Remote: 255"},
        {"random number within a millionth", [](auto& m) { m.LastRandom = 0.5f + 2.0e-7f; }, BattlefieldAspect::None, nullptr},
        {"random number", [](auto& m) { m.LastRandom = 0.5001f; }, BattlefieldAspect::RandomGenerator,
         "Sync issue: RandomGenerator. Local: 0.5. Remote: 0.5001"},
        {"player in turn", [](auto& m) { m.PlayerIdInTurn = 2; }, BattlefieldAspect::PlayerInTurn,
         "Sync issue: PlayerInTurn. Local: 1. Remote: 2"},
        {"damage as floats the same", [](auto& m) { m.TotalDamage = 1000.00001; }, BattlefieldAspect::None, nullptr},
        {"damage", [](auto& m) { m.TotalDamage = 1000.5; }, BattlefieldAspect::TotalDamage,
         "Sync issue: TotalDamage. Local: 1000. Remote: 1000.5"},
        {"physics time", [](auto& m) { m.PhysicsTime = 801; }, BattlefieldAspect::PhysicsTime,
         "Sync issue: PhysicsTime. Local: 800. Remote: 801"},
        {"all of them",
         [](auto& m) {
             // Positions, rotations and hit points each have their own flag; together they must
             // equal the combined Blocks value expected below.
             m.Positions = m.Rotations = m.HitPoints = "x";
             m.WeaponsCooldownTime[0] = 9;
             m.LastRandom = 0.0f;
             m.PlayerIdInTurn = 2;
             m.TotalDamage = 0.0;
             m.PhysicsTime = 0;
         },
         BattlefieldAspect::Blocks | BattlefieldAspect::WeaponsAvailability | BattlefieldAspect::RandomGenerator |
             BattlefieldAspect::PlayerInTurn | BattlefieldAspect::TotalDamage | BattlefieldAspect::PhysicsTime,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Copied anew for each case, so changes do not add up.
        Messages::BattlefieldStatusMessage remote = local;
        c.Change(remote);
        // The capture lives for one case and begins before the comparison, so the count of 1
        // covers this comparison alone. The local snapshot is the one asked, which decides which
        // value the warning calls Local.
        Vexlings::Testing::ScopedLogCapture log;
        EXPECT_EQ(local.Compare(remote), c.Expected);
        if (c.Warning != nullptr) {
            EXPECT_EQ(log->Count(c.Warning), 1) << ::testing::PrintToString(log->Messages());
        }
    }
    // Near zero, a few of the smallest floats are still the same number.
    Messages::BattlefieldStatusMessage zero = local;
    zero.LastRandom = 0.0f;
    Messages::BattlefieldStatusMessage almost = zero;
    almost.LastRandom = 4 * tiny;
    EXPECT_EQ(zero.Compare(almost), BattlefieldAspect::None);
    // Multiples of the smallest float are exact, so these are distances of 4 and 9 steps from
    // zero. The first passes and the second does not, which puts the limit between them.
    almost.LastRandom = 9 * tiny;
    EXPECT_EQ(zero.Compare(almost), BattlefieldAspect::RandomGenerator);
    EXPECT_THROW(Messages::BattlefieldStatusMessage(nullptr), vx::ArgumentNullException);
}

// A stored attack becomes the input of its turn, travels as a frame, and becomes the same attack.
TEST_F(MessageRulesSetUpTest, ARecordedAttackBecomesAPlayerInputAndBack) {
    using Vexlings::Models::AttackType;
    // This side has player id 2, the attacker's id below, and is given first to the turn details.
    // The other side has id 1, so mixing up the two would show in the attack that comes back.
    auto side = Engine::SceneObject::Create("Right side")->AddComponent<Vexlings::Game::Battlefield::Core::Opponent>();
    side->PlayerInfo = std::make_shared<Vexlings::Models::Player>();
    side->PlayerInfo->SetId(2);
    auto otherSide = Engine::SceneObject::Create("Left side")->AddComponent<Vexlings::Game::Battlefield::Core::Opponent>();
    otherSide->PlayerInfo = std::make_shared<Vexlings::Models::Player>();
    otherSide->PlayerInfo->SetId(1);
    for (const AttackType type : {AttackType::Shoot, AttackType::Skip, AttackType::SpecialMove}) {
        SCOPED_TRACE(ToString(type));
        Vexlings::Models::Attack attack;
        attack.SetId(808);
        attack.Type = type;
        attack.Turn = 7;
        attack.AttackingPlayerId = 2;
        // Skips and special moves keep the initial angle, power and animal of an attack. The
        // comparison at the end of the loop then shows that the way back adds no values of its
        // own.
        if (type == AttackType::Shoot) {
            // A negative angle and a power above 127 test the signs in the frame: 201 read as a
            // signed byte would come back as -55.
            attack.Angle = -12;
            attack.Power = 201;
            attack.ShootingAnimal = AnimalType::Small;
        }
        // The match id is passed beside the attack and must appear in the input, while the
        // attack's own id becomes the action id.
        const auto input = BinaryMessagesExtensions::ToPlayerInput(attack, 4242);
        EXPECT_EQ(input->ActionId(), 808);
        EXPECT_EQ(input->Turn(), 7);
        EXPECT_EQ(input->MatchId(), 4242);
        EXPECT_FALSE(input->IsBot());
        // A stored attack yields no sync check and no next player. By the comparison rules these
        // match anything, so such an input can equal one that carries real values.
        EXPECT_EQ(input->PhysicsSyncCheck(), 0.0);
        EXPECT_EQ(input->NextPlayerInTurnId(), std::nullopt);
        // Kept in a named variable because the span below only refers to the bytes and does not
        // own them.
        const auto frame = BinaryMessagesExtensions::ToBytes(input.get());
        const auto received = std::dynamic_pointer_cast<Messages::IPlayerInput>(
            BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(frame)));
        // The cast gives null if the frame decodes to something other than a player input, so the
        // test stops here before using it.
        ASSERT_NE(received, nullptr);
        EXPECT_TRUE(received->IsSameMessage(input.get()));
        // Checked separately, because the comparison above ignores action ids and would not notice
        // a lost one.
        EXPECT_EQ(received->ActionId(), 808);

        Vexlings::Game::Battlefield::Core::TurnDetails turn(7, side, otherSide);
        // Uses the input read from the frame, not the one built from the attack, so the final
        // attack has passed through every conversion.
        turn.ActionPerformed = received;
        const Vexlings::Models::Attack back = Vexlings::Game::Utils::ExtensionMethods::GetAttack(turn);
        EXPECT_EQ(back.Type, type);
        EXPECT_EQ(back.Turn, 7);
        EXPECT_EQ(back.AttackingPlayerId, 2);
        EXPECT_EQ(back.Angle, attack.Angle);
        EXPECT_EQ(back.Power, attack.Power);
        EXPECT_EQ(back.ShootingAnimal, attack.ShootingAnimal);
    }
    Vexlings::Models::Attack unknown;
    // A value outside the three types converted above must raise an exception, not fall back to
    // one of them.
    unknown.Type = static_cast<AttackType>(9);
    EXPECT_THROW(BinaryMessagesExtensions::ToPlayerInput(unknown, 1), vx::NotSupportedException);
}

} // namespace
