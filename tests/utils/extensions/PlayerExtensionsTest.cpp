/*
 * Checks the helpers that answer questions about players, turns, hub messages, resistances,
 * version texts, directories and user permissions. Many answers depend on shared state, namely the
 * current match set-up, the logged-in player, the stored preferences and the permission service,
 * so the fixture gives each test its own data folder and clears the rest afterwards. The
 * permission tests build on that fixture with a logged-in player, a connected lobby and scripted
 * answers. They drive the flow as a user would, from the explanation through the request to the
 * callback, then to the delayed error and status update.
 */
#include "lobby/MatchSetupPlayers.h"
#include "battle/core/TurnExtensions.h"
#include "lobby/hub/HubMessageExtensions.h"
#include "ui/toolkit/advisor/PermissionRequests.h"
#include "utils/extensions/PlayerExtensions.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "lobby/hub/HubMessage.h"
#include "lobby/hub/HubMessage.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/PlayerStatusTracker.h"
#include "lobby/messages/ShootMessage.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "lobby/messages/SpecialMoveMessage.h"
#include "models/match/Attack.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "models/RunningVersionInfo.h"
#include "runtime/ProgramVersion.h"
#include "tests/support/HeadlessGame.h"
#include "models/settings/ClientType.h"
#include "utils/prefs/PrefEnum.h"
#include "utils/prefs/Prefs.h"

#include "base/errors/Exception.h"
#include "engine/core/Clock.h"
#include "engine/platform/Permissions.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/prefs/PreferenceStores.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;
using Vexlings::ClientType;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::GUI::Hint;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Utils::PrefEnum;
using Vexlings::Game::Utils::PrefFloat;
using Vexlings::Game::Utils::Prefs;
using Vexlings::Game::Utils::UserPermission;
using Vexlings::Game::Utils::UserPermissionOutcome;
using Vexlings::Models::DamageType;
using Vexlings::Models::Player;
using Vexlings::Models::PlayerFull;
using Vexlings::Models::ReleaseType;
using Vexlings::Models::RunningVersionInfo;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::HeadlessGame;

// Returns a plain Player with only id and name set, which keeps it distinct in type from the
// PlayerFull objects used below.
std::shared_ptr<Player> MakePlayer(int id, std::string name) {
    auto player = std::make_shared<Player>();
    player->SetId(id);
    player->SetName(std::move(name));
    return player;
}

// A headless game over its own data folder; no match set-up and nobody logged in at the start.
class PlayerExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep runs that happen side by side out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() /
              ("vx-players-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an earlier run with the same process id and test may have left behind.
        std::filesystem::remove_all(dir);
        ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
        // Unloaded once the variable points to the new folder and before the game starts, so that
        // preferences loaded by a previous test don't carry over.
        Engine::Prefs::Store().Unload();
        game = std::make_unique<HeadlessGame>();
    }
    void TearDown() override {
        // These values are static and outlive the test; left in place they would reach the next
        // one.
        MatchSetup::SetCurrent(nullptr);
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        Engine::Permissions::SetInstance(nullptr);
        game.reset();
        ::unsetenv("VEXLINGS_DATA_DIR");
        // Removed last, when the game that worked in it is gone.
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(PlayerExtensionsTest, ScreenSideComparesEntitiesOfTheCurrentSetup) {
    const auto left = MakePlayer(10, "Left");
    const auto right = MakePlayer(20, "Right");
    const auto rightCopy = MakePlayer(20, "Right again");
    // Shares the right player's id but is of another class. The helper compares both, so this
    // object belongs to no side.
    auto rightAsFull = std::make_shared<PlayerFull>();
    rightAsFull->SetId(20);
    const auto stranger = MakePlayer(30, "Stranger");

    struct Case {
        const char* name;
        bool hasSetup;
        std::shared_ptr<Player> leftPlayer;
        std::shared_ptr<Player> rightPlayer;
        const Player* queried;
        std::optional<ScreenSide> expected;
    };
    // The second row queries the player who is on the right, yet gets no side, because a set-up
    // lacking its left player gives no answer.
    const std::vector<Case> cases = {
        {"no set-up", false, left, right, right.get(), std::nullopt},
        {"right player without a left one", true, nullptr, right, right.get(), std::nullopt},
        {"left", true, left, right, left.get(), ScreenSide::LeftSide},
        {"right", true, left, right, right.get(), ScreenSide::RightSide},
        {"another object with the right player's id", true, left, right, rightCopy.get(), ScreenSide::RightSide},
        {"same id but another type", true, left, right, rightAsFull.get(), std::nullopt},
        {"on neither side", true, left, right, stranger.get(), std::nullopt},
        {"no player", true, left, right, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaced for every row, so no row sees the set-up of the one before.
        MatchSetup::SetCurrent(c.hasSetup ? std::make_shared<MatchSetup>(c.leftPlayer, c.rightPlayer) : nullptr);
        EXPECT_EQ(ExtensionMethods::GetScreenSide(c.queried), c.expected);
        // An empty optional never equals RightSide, so rows without a side expect false here.
        EXPECT_EQ(ExtensionMethods::IsRightSidedPlayer(c.queried), c.expected == ScreenSide::RightSide);
    }
}

// The computer opponent is the side the match set-up marks, never a name: a person who calls
// himself "AI" stays a person, and the online bot is an AI but not the local one.
TEST_F(PlayerExtensionsTest, ComputerOpponentIsTheSideTheSetupMarks) {
    const auto humanNamedAi = MakePlayer(42, "AI");
    const auto computer = MakePlayer(-1, "Computer");
    const auto onlineBot = MakePlayer(Player::ONLINE_BOT_ID, "ONLINE_BOT");
    const auto user = MakePlayer(7, "User");

    struct Case {
        const char* name;
        std::shared_ptr<Player> left;
        std::shared_ptr<Player> right;
        std::optional<ScreenSide> aiSide;
        std::shared_ptr<Player> queried;
        bool isLocalAi;
        bool isAi;
    };
    // The same computer player appears both marked and unmarked: with the mark it is a local AI,
    // without it neither check holds. The mark alone decides, not the id -1 or the name.
    const std::vector<Case> cases = {
        {"human named AI against the user", user, humanNamedAi, std::nullopt, humanNamedAi, false, false},
        {"human named AI beside the marked computer", humanNamedAi, computer, ScreenSide::RightSide, humanNamedAi,
         false, false},
        {"marked computer on the right", humanNamedAi, computer, ScreenSide::RightSide, computer, true, true},
        {"marked computer on the left", computer, user, ScreenSide::LeftSide, computer, true, true},
        {"computer's player once the set-up no longer marks it", user, computer, std::nullopt, computer, false, false},
        {"online bot", user, onlineBot, std::nullopt, onlineBot, false, true},
        {"user against the computer", user, computer, ScreenSide::RightSide, user, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto setup = std::make_shared<MatchSetup>(c.left, c.right);
        // An empty side means that the set-up marks no computer opponent.
        setup->LocalAiSide = c.aiSide;
        MatchSetup::SetCurrent(setup);
        EXPECT_EQ(ExtensionMethods::IsLocalAi(c.queried.get()), c.isLocalAi);
        EXPECT_EQ(ExtensionMethods::IsAi(c.queried.get()), c.isAi);
    }

    // Without a set-up nobody can be marked, yet the online bot is still an AI because its id
    // tells.
    MatchSetup::SetCurrent(nullptr);
    EXPECT_FALSE(ExtensionMethods::IsAi(humanNamedAi.get()));
    EXPECT_TRUE(ExtensionMethods::IsAi(onlineBot.get()));
    // Both checks have the same signature, so one loop over their addresses covers the null
    // argument for each.
    for (auto check : {&ExtensionMethods::IsLocalAi, &ExtensionMethods::IsAi}) {
        try {
            check(nullptr);
            ADD_FAILURE() << "no error for a missing player";
        } catch (const vx::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), "player");
        }
    }
}

TEST_F(PlayerExtensionsTest, LoggedInUserIsRecognisedById) {
    const auto other = MakePlayer(5, "Other");
    const auto sameIdObject = MakePlayer(9, "Me, as others see me");
    EXPECT_FALSE(ExtensionMethods::IsLoggedInUser(sameIdObject.get())); // nobody logged in

    auto me = std::make_shared<PlayerFull>();
    me->SetId(9);
    AuthenticationManager::SetLoggedInPlayer(me);
    EXPECT_TRUE(ExtensionMethods::IsLoggedInUser(me.get()));
    // Here a plain Player matches a logged-in PlayerFull by id alone, unlike GetScreenSide, which
    // also compares the type.
    EXPECT_TRUE(ExtensionMethods::IsLoggedInUser(sameIdObject.get()));
    EXPECT_FALSE(ExtensionMethods::IsLoggedInUser(other.get()));
    // A missing player is simply not the user; IsAi and IsLocalAi throw for the same input.
    EXPECT_FALSE(ExtensionMethods::IsLoggedInUser(nullptr));
}

// An input whose type byte the attack record does not take.
class OtherMessage : public Vexlings::Models::Proxy::BinaryMessages::PlayerInputMessage {
public:
    explicit OtherMessage(Vexlings::Models::Proxy::BinaryMessages::BinaryMessageType type) : PlayerInputMessage(type, 0, 0) {}

protected:
    bool AreSpecificFieldsEqual(const Vexlings::Models::Proxy::BinaryMessages::IPlayerInput&) const override { return true; }
    std::string AdditionalToStringDetails() const override { return "other"; }
};

TEST_F(PlayerExtensionsTest, AttackOfEachKindOfTurn) {
    namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
    using Vexlings::Models::AnimalType;
    using Vexlings::Models::AttackType;

    auto side = Engine::SceneObject::Create("Right side")->AddComponent<Vexlings::Game::Battlefield::Core::Opponent>();
    // The ids of the two sides differ, so an attack credited to the wrong one would show.
    side->PlayerInfo = MakePlayer(4711, "Someone");
    auto otherSide = Engine::SceneObject::Create("Left side")->AddComponent<Vexlings::Game::Battlefield::Core::Opponent>();
    otherSide->PlayerInfo = MakePlayer(4712, "Someone else");
    using Vexlings::Game::Battlefield::Core::TurnDetails;
    // Builds a turn with the right side attacking, so its id 4711 is expected in each attack.
    auto turnOf = [&](std::int16_t number, std::shared_ptr<Messages::IPlayerInput> input) {
        TurnDetails turn(number, side, otherSide);
        turn.ActionPerformed = std::move(input);
        return turn;
    };

    auto shot = std::make_shared<Messages::ShootMessage>();
    shot->Angle = -37;
    shot->Power = 250;
    shot->ShootingAnimal = AnimalType::Tall;

    struct Case {
        std::shared_ptr<Messages::IPlayerInput> input;
        AttackType expected;
    };
    const Case cases[] = {
        {shot, AttackType::Shoot},
        {std::make_shared<Messages::SkipTurnMessage>(), AttackType::Skip},
        {std::make_shared<Messages::SpecialMoveMessage>(), AttackType::SpecialMove},
    };
    for (const Case& c : cases) {
        // 65000 doesn't fit a signed 16-bit number and is stored as 65000 - 65536 = -536. The
        // attack must read it as unsigned and give 65000 again.
        const TurnDetails turn = turnOf(static_cast<std::int16_t>(65000), c.input);
        const Vexlings::Models::Attack attack = ExtensionMethods::GetAttack(turn);
        EXPECT_EQ(attack.Type, c.expected);
        EXPECT_EQ(attack.AttackingPlayerId, 4711);
        EXPECT_EQ(attack.Turn, 65000);
        // The time is left at its default; GetAttack doesn't fill it in.
        EXPECT_EQ(attack.Time, vx::DateTime{});
        // Angle, power and animal belong to shots only; for the other kinds they keep their
        // default values.
        const bool isShot = c.expected == AttackType::Shoot;
        EXPECT_EQ(attack.Angle, isShot ? -37 : 0);
        EXPECT_EQ(attack.Power, isShot ? 250 : 0);
        EXPECT_EQ(attack.ShootingAnimal, isShot ? AnimalType::Tall : AnimalType{});
    }

    // An input that exists but is no attack gives NotSupportedException with the type's name in
    // front; a turn with no input at all gives ArgumentException below.
    const TurnDetails ping = turnOf(3, std::make_shared<OtherMessage>(Messages::BinaryMessageType::PingOpponent));
    try {
        ExtensionMethods::GetAttack(ping);
        ADD_FAILURE() << "a ping is no attack";
    } catch (const vx::NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "PingOpponent is not supported in GetAttack");
    }

    const TurnDetails noInput = turnOf(3, nullptr);
    EXPECT_THROW(ExtensionMethods::GetAttack(noInput), vx::ArgumentException);
    // A turn always has its attacking side: a record without one cannot be made.
    EXPECT_THROW(TurnDetails(3, nullptr, otherSide), vx::ArgumentException);
}

TEST_F(PlayerExtensionsTest, HubMessagePropertyAsTextOrDefault) {
    using Vexlings::Game::IoTHubProxy::HubMessage;
    try {
        ExtensionMethods::GetPropertyValue(nullptr, "MessageId");
        ADD_FAILURE() << "a missing message is an error";
    } catch (const vx::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "message");
    }

    // Its property map was never created, which counts like a missing key: the default is
    // returned, or nothing if none was given.
    HubMessage bare;
    EXPECT_EQ(ExtensionMethods::GetPropertyValue(&bare, "MessageId"), std::nullopt);
    EXPECT_EQ(ExtensionMethods::GetPropertyValue(&bare, "MessageId", "fallback"), "fallback");

    HubMessage message;
    // The map is optional and must be created before the entries below can be written through it.
    message.ApplicationProperties.emplace();
    (*message.ApplicationProperties)["MessageId"] = std::string("abc-1");
    (*message.ApplicationProperties)["Sequence"] = 42.0;
    (*message.ApplicationProperties)["Ratio"] = 0.5;
    EXPECT_EQ(ExtensionMethods::GetPropertyValue(&message, "MessageId", "fallback"), "abc-1");
    // A whole number stored as a double is written without decimals, so 42.0 becomes "42".
    EXPECT_EQ(ExtensionMethods::GetPropertyValue(&message, "Sequence"), "42");
    EXPECT_EQ(ExtensionMethods::GetPropertyValue(&message, "Ratio"), "0.5");
    // Keys are compared with their case, so "messageid" doesn't find "MessageId".
    EXPECT_EQ(ExtensionMethods::GetPropertyValue(&message, "messageid", "fallback"), "fallback");
}

TEST_F(PlayerExtensionsTest, ResistanceOfAMissingTypeIsOne) {
    // An empty table behaves like one that lacks the type.
    EXPECT_EQ(ExtensionMethods::Get({}, DamageType::Fire), 1.0f);
    const ExtensionMethods::ResistanceTable table{{DamageType::Fire, 0.25f}, {DamageType::Heal, 0.0f}};
    EXPECT_EQ(ExtensionMethods::Get(table, DamageType::Fire), 0.25f);
    // A stored 0 is returned as it is and not mistaken for a missing entry.
    EXPECT_EQ(ExtensionMethods::Get(table, DamageType::Heal), 0.0f);
    EXPECT_EQ(ExtensionMethods::Get(table, DamageType::Electric), 1.0f);
}

TEST_F(PlayerExtensionsTest, VersionTextByReleaseType) {
    const std::string version = Vexlings::Game::Utils::kProgramVersion.ToString();
    struct Case {
        ReleaseType type;
        bool doNotShowInProduction;
        std::string expected;
    };
    // What the device part looks like before a fingerprint or client type has been stored.
    const std::string device = " | CPU hash: NaN | Undefined";
    // The flag hides the whole text for Production but only the device part for other types. Alpha
    // and Beta combined equal no single release type, so they are reported as unknown.
    const std::vector<Case> cases = {
        {ReleaseType::Production, true, ""},
        {ReleaseType::Production, false, "v" + version + device},
        {ReleaseType::Beta, false, "BETA v" + version + device},
        {ReleaseType::Alpha, true, "ALPHA v" + version},
        {ReleaseType::OutdatedProduction, true, "OUTDATED VERSION - PLEASE UPDATE IT AS SOON AS POSSIBLE - v" + version},
        {ReleaseType::Unknown, false, "UNKNOWN RELEASE - v" + version + device},
        {ReleaseType::Alpha | ReleaseType::Beta, true,
         "UNKNOWN RELEASE - v" + version},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        RunningVersionInfo info;
        info.Type = c.type;
        EXPECT_EQ(ExtensionMethods::GetVersionText(info, c.doNotShowInProduction), c.expected);
    }

    // The stored fingerprint and client type of the device.
    Prefs::Set(PrefFloat::CpuHash, 1234.25f);
    // The client type is written by its name. The stored fingerprint 1234.25 is exact as a float,
    // so its text has no stray digits.
    Prefs::Set(PrefEnum::ClientType, ClientType::Android_Arm_64);
    RunningVersionInfo beta;
    beta.Type = ReleaseType::Beta;
    EXPECT_EQ(ExtensionMethods::GetVersionText(beta, false), "BETA v" + version + " | CPU hash: 1234.25 | Android_Arm_64");
}

TEST_F(PlayerExtensionsTest, DirectoryOfAFilePathIsCreated) {
    // None of these directories exists yet, so the helper has to create the whole chain; the last
    // part of the path is taken as the file and is not created.
    const std::string nested = (dir / "a" / "b" / "c" / "file.txt").string();
    ExtensionMethods::EnsureDirectoryExists(nested);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b" / "c"));
    EXPECT_FALSE(std::filesystem::exists(nested));
    EXPECT_NO_THROW(ExtensionMethods::EnsureDirectoryExists(nested)); // already there

    // Without a directory part there is nothing to create, and such a path is not an error.
    for (const std::string blank : {"", "   ", "file-without-directory.txt"}) EXPECT_NO_THROW(ExtensionMethods::EnsureDirectoryExists(blank));
    EXPECT_FALSE(std::filesystem::exists("file-without-directory.txt"));

    // File writers on several workers create the same directory at once.
    const std::string shared = (dir / "x" / "y" / "z" / "w" / "file.bin").string();
    std::vector<std::thread> workers;
    std::atomic<int> failures{0};
    for (int i = 0; i < 8; ++i)
        workers.emplace_back([&] {
            // An exception leaving a thread's function would end the whole program, so failures
            // are caught and counted instead.
            try {
                ExtensionMethods::EnsureDirectoryExists(shared);
            } catch (...) {
                ++failures;
            }
        });
    // All workers have to finish before the count is read, and before the locals they use by
    // reference go away.
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "x" / "y" / "z" / "w"));

    // A file in the way is a clear error.
    std::filesystem::create_directories(dir / "blocked");
    { std::ofstream(dir / "blocked" / "plain"); }
    // "plain" is a regular file, so it can't serve as a directory on the way to file.txt.
    EXPECT_THROW(ExtensionMethods::EnsureDirectoryExists((dir / "blocked" / "plain" / "file.txt").string()),
                 vx::IOException);
}

constexpr const char* kMicrophone = "android.permission.RECORD_AUDIO";

// The runtime-permission flow against the local permission service with scripted answers, with a
// logged-in player and a lobby whose presence tracker shows when the status is re-sent.
class PermissionFlowTest : public PlayerExtensionsTest {
protected:
    void SetUp() override {
        // The base fixture comes first, because the lobby and the login need the running game.
        PlayerExtensionsTest::SetUp();
        permissions = std::make_shared<Engine::LocalPermissions>();
        Engine::Permissions::SetInstance(permissions);
        auto me = std::make_shared<PlayerFull>();
        me->SetId(9);
        AuthenticationManager::SetLoggedInPlayer(me);
        // Reports the connection by hand; the tests below need the presence tracker, whose
        // existence is asserted next.
        LobbyClient::Singleton()->HandleConnected();
        ASSERT_NE(Tracker(), nullptr);
    }

    // Asked for anew on each use instead of being kept, since one test destroys the lobby that
    // holds it.
    static Vexlings::Models::Proxy::PlayerStatusTracker* Tracker() { return LobbyClient::Singleton()->PlayerStatus(); }

    void Ensure(UserPermission permission = UserPermission::RECORD_AUDIO) {
        ExtensionMethods::EnsurePermissionGranted(permission, "We need the microphone for vocal messages",
                                                  "Vocal messages need the microphone", [this](UserPermissionOutcome o) {
                                                      outcomes.push_back(o);
                                                  });
    }

    // Gives null while no hint is on the screen.
    static Hint* HintShown() { return Riruva::HintCurrentlyShown().get(); }

    std::shared_ptr<Engine::LocalPermissions> permissions;
    std::vector<UserPermissionOutcome> outcomes;
};

TEST_F(PermissionFlowTest, AlreadyGrantedCallsBackAtOnceAndShowsNothing) {
    // No state was set for this permission, and the local service reports it as granted.
    Ensure(UserPermission::WRITE_EXTERNAL_STORAGE);
    EXPECT_EQ(outcomes, std::vector{UserPermissionOutcome::AlreadyGranted});
    EXPECT_EQ(HintShown(), nullptr);
    // Run on for a while so that a request or a callback arriving late would be noticed.
    game->RunFrames(60);
    EXPECT_TRUE(permissions->Requests().empty());
    EXPECT_EQ(permissions->SettingsPagesOpened(), 0);
    EXPECT_EQ(outcomes.size(), 1u);

    // The callback is required, and leaving it out is refused at the call.
    EXPECT_THROW(ExtensionMethods::EnsurePermissionGranted(UserPermission::RECORD_AUDIO, "intro", "error", nullptr),
                 vx::ArgumentNullException);
}

TEST_F(PermissionFlowTest, FlowWaitsForTheUserThenAsksOrOpensTheSettings) {
    struct Case {
        const char* name;
        Engine::PermissionState state;
        Engine::PermissionState answer;
        UserPermissionOutcome expected;
        bool asked;
        bool settingsOpened;
        bool errorShown;
    };
    // In the last row the scripted answer would grant the permission, but the outcome is still
    // NotGranted, because after a final refusal the user is sent to the settings and not asked.
    const std::vector<Case> cases = {
        {"user grants", Engine::PermissionState::ToBeAsked, Engine::PermissionState::Granted,
         UserPermissionOutcome::JustGranted, true, false, false},
        {"user refuses", Engine::PermissionState::ToBeAsked, Engine::PermissionState::Denied,
         UserPermissionOutcome::NotGranted, true, false, true},
        {"refused for good", Engine::PermissionState::Denied, Engine::PermissionState::Granted,
         UserPermissionOutcome::NotGranted, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case starts with no recorded requests and no opened settings
        // pages, so the counts below are those of this case alone.
        permissions = std::make_shared<Engine::LocalPermissions>();
        Engine::Permissions::SetInstance(permissions);
        permissions->SetState(kMicrophone, c.state);
        permissions->SetRequestAnswer(kMicrophone, c.answer);
        outcomes.clear();

        Ensure();
        const auto intro = HintShown();
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->Type, Hint::HintType::Info);
        EXPECT_EQ(intro->Message, "We need the microphone for vocal messages");
        EXPECT_EQ(intro->Title, "Permissions required");
        EXPECT_TRUE(intro->BlockBackground);

        // Nothing happens while the user reads the explanation.
        game->RunFrames(90);
        EXPECT_TRUE(outcomes.empty());
        EXPECT_TRUE(permissions->Requests().empty());

        // Taken before the user proceeds, as the mark against which a later status update is
        // recognised.
        const vx::DateTime statusSentBefore = Tracker()->LastUpdateSent();
        // Stands for the user accepting the explanation; the request or the settings page follows
        // from here.
        Riruva::ProceedAfterExternalEvent();
        game->RunFrame();
        EXPECT_EQ(outcomes, std::vector{c.expected});
        EXPECT_EQ(permissions->Requests(), c.asked ? std::vector<std::string>{kMicrophone} : std::vector<std::string>{});
        EXPECT_EQ(permissions->SettingsPagesOpened(), c.settingsOpened ? 1 : 0);
        EXPECT_EQ(HintShown(), nullptr);

        // The error follows 0.3 s later, the status is re-sent 1 s later.
        game->Driver().RunSeconds(0.2);
        EXPECT_EQ(HintShown(), nullptr);
        game->Driver().RunSeconds(0.2);
        if (c.errorShown) {
            ASSERT_NE(HintShown(), nullptr);
            EXPECT_EQ(HintShown()->Type, Hint::HintType::Error);
            EXPECT_EQ(HintShown()->Message, "Vocal messages need the microphone");
            // The next case expects its own explanation on the screen, so the error is cleared
            // away first.
            Riruva::Close();
        } else {
            EXPECT_EQ(HintShown(), nullptr);
        }
        // Only about 0.4 s have passed, so the status must still be the old one; the next 0.7 s
        // carry the time past the full second.
        EXPECT_EQ(Tracker()->LastUpdateSent(), statusSentBefore);
        game->Driver().RunSeconds(0.7);
        EXPECT_GT(Tracker()->LastUpdateSent(), statusSentBefore);
        // Neither the error nor the status update may call back a second time.
        EXPECT_EQ(outcomes.size(), 1u);
    }
}

// The flow goes on when the user proceeds from the explanation, not when it merely leaves the screen.
TEST_F(PermissionFlowTest, TheExplanationLeavingTheScreenDoesNotMoveTheFlowOn) {
    permissions->SetState(kMicrophone, Engine::PermissionState::ToBeAsked);
    Ensure();
    // Takes the explanation off the screen without the user having proceeded.
    Riruva::Close();
    game->RunFrames(30);
    Ensure();
    // Pushes out the second explanation by showing another hint in its place, the other way it can
    // leave the screen.
    Riruva::Show("Something else", "", Hint::HintType::Info, false, nullptr, {});
    game->RunFrames(30);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(permissions->Requests().empty());
    Riruva::ProceedAfterExternalEvent(); // from the other hint: still nothing
    game->RunFrames(30);
    EXPECT_TRUE(outcomes.empty());

    Ensure();
    Riruva::ProceedAfterExternalEvent();
    // No frame runs after proceeding, so the outcome is delivered within that call. A single entry
    // also shows that the two abandoned flows didn't come back to life.
    EXPECT_EQ(outcomes, std::vector{UserPermissionOutcome::JustGranted});
}

TEST_F(PermissionFlowTest, WithoutPresenceTrackerNothingIsResent) {
    LobbyClient::Destroy();
    // Gives the destruction of the lobby a frame to complete before the flow begins.
    game->RunFrame();
    permissions->SetState(kMicrophone, Engine::PermissionState::ToBeAsked);
    Ensure();
    Riruva::ProceedAfterExternalEvent();
    game->RunFrame();
    // Long enough to pass the moment, 1 s after the outcome, when the status would have been sent.
    game->Driver().RunSeconds(1.5);
    EXPECT_EQ(outcomes, std::vector{UserPermissionOutcome::JustGranted});
    // The delayed step has to notice that the lobby is gone and must not create a new one.
    EXPECT_FALSE(LobbyClient::IsCurrentlyInstanced());
}

} // namespace
