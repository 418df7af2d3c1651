#include "battle/core/RecordedMatch.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/fighters/Animal.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "tests/support/battle/BattlePace.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/battle/OnlineBattle.h"
#include "tests/support/data/SampleData.h"
#include "tests/support/data/SampleStaticData.h"
#include "tests/support/servers/TestBackend.h"

#include "base/errors/Exception.h"
#include "base/io/TextFile.h"
#include "base/text/Format.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::RecordedMatch;
using Vexlings::Models::AnimalType;
using Vexlings::Models::Attack;
using Vexlings::Models::AttackType;
using Vexlings::Testing::BattlePace;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::SameMatchLog;

std::filesystem::path SampleMatchFile() { return Vexlings::Testing::SampleDataDirectory() / "RecordedMatch.json"; }

std::size_t CountLines(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

// A match record played headless with the sample static data and content, until it ended (and
// GameEnded came) or, when its attacks ran out first, until the next turn waits for live input.
struct Played {
    // Ended, or waiting for the next live turn.
    bool settled = false;
    bool ended = false;
    RecordedMatch::Outcome outcome;
    std::vector<std::string> log;
    // The turn's damage to the attacked side, per turn.
    std::vector<float> damageToAttacked;
    std::vector<AnimalType> leftAlive;
    std::vector<AnimalType> rightAlive;
    // The blocks each side's fortress still holds.
    std::size_t leftBlocks = 0;
    std::size_t rightBlocks = 0;
};

std::size_t BlocksOf(const Vexlings::Game::Battlefield::Core::Opponent& side) {
    return side.Fortress.alive() ? side.Fortress->GetComponentsInChildren<Vexlings::Game::Battlefield::Core::BuildingBlock>(true).size() : 0;
}

Played Play(std::shared_ptr<Vexlings::Models::Match> record, HeadlessBattle::Options options = {}, int maxFrames = 400000) {
    HeadlessBattle battle(options);
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    const int nextTurn = static_cast<int>(record->AttacksPerformed.size()) + 1;
    battle.Start(std::move(record));
    Played played;
    played.settled = battle.RunUntilServed(
        [&] {
            if (RecordedMatch::IsOver()) return true;
            const auto* match = battle.Match();
            return match && match->FullyInitialized() && match->Status()->Current() == MatchStatuses::Turn && match->CurrentTurn() &&
                   match->CurrentTurn()->TurnNumber == nextTurn;
        },
        maxFrames);
    played.ended = RecordedMatch::IsOver();
    played.outcome = RecordedMatch::CurrentOutcome();
    played.log = battle.MatchLogLines();
    if (const auto* match = battle.Match()) {
        for (const auto& turn : match->PlayedTurns())
            played.damageToAttacked.push_back(turn->GetDamageReceived(turn->AttackedPlayer).TotalAmount());
        for (const auto& [type, animal] : match->LeftOpponent()->Animals)
            if (animal.alive() && !animal->IsDead()) played.leftAlive.push_back(type);
        for (const auto& [type, animal] : match->RightOpponent()->Animals)
            if (animal.alive() && !animal->IsDead()) played.rightAlive.push_back(type);
        played.leftBlocks = BlocksOf(*match->LeftOpponent());
        played.rightBlocks = BlocksOf(*match->RightOpponent());
    }
    return played;
}

// The sample match's set-up: Newcomer's chameleons in Ironwood Keep on the left against Veteran's
// pigs in the Training Hut, the left player first.
std::shared_ptr<Vexlings::Models::Match> SampleSetUp() {
    auto record = std::make_shared<Vexlings::Models::Match>();
    record->SetId(5001);
    const auto player = [](std::int32_t id, const char* name) {
        auto made = std::make_shared<Vexlings::Models::Player>();
        made->SetId(id);
        made->SetName(name);
        return made;
    };
    const auto designs = Vexlings::Models::Extensions::ParseJson<std::vector<std::shared_ptr<Vexlings::Models::FortressFull>>>(
        Vexlings::Testing::ReadSampleFile("FortressFull"));
    const auto composition = [&](std::int32_t race, std::int32_t skin, std::int32_t fortress, std::map<AnimalType, std::int32_t> weapons) {
        auto made = std::make_shared<Vexlings::Models::Composition>();
        made->RaceId = race;
        made->SkinId = skin;
        made->FortressId = fortress;
        for (const auto& design : designs)
            if (design->Id() == fortress) made->Fortress = design;
        made->WeaponsIds = std::move(weapons);
        return made;
    };
    record->LeftPlayer = player(1001, "Newcomer");
    record->RightPlayer = player(1002, "Veteran");
    record->LeftPlayerId = 1001;
    record->RightPlayerId = 1002;
    // The left side's tall animal has the coconut mortar, whose coconut explodes where it stops.
    record->LeftComposition = composition(1, 10, 9001, {{AnimalType::Small, 1}, {AnimalType::Fat, 2}, {AnimalType::Tall, 4}});
    record->RightComposition = composition(7, 70, 9002, {{AnimalType::Small, 9}, {AnimalType::Fat, 1}, {AnimalType::Tall, 2}});
    record->StartingMatchId = 5001;
    record->PlayerInTurn = 1001;
    record->OpponentType = Vexlings::Models::OpponentType::FriendUponInvite;
    record->MatchType = Vexlings::Models::MatchType::Skirmish;
    return record;
}

Attack Shot(const Vexlings::Models::Match& record, std::uint16_t turn, AnimalType animal, std::int16_t angle, std::uint8_t power) {
    Attack attack;
    attack.SetId(static_cast<std::int32_t>(70000 + turn));
    attack.Turn = turn;
    attack.Type = AttackType::Shoot;
    attack.AttackingPlayerId = turn % 2 == 1 ? record.LeftPlayerId : record.RightPlayerId;
    attack.ShootingAnimal = animal;
    attack.Angle = angle;
    attack.Power = power;
    return attack;
}

// The lines of the log that mark what the shots did.
constexpr const char* kJointBreak = "breaks (health";
constexpr const char* kExplosion = "Explosion performing";
constexpr const char* kBlockDestroyed = "DESTROYED: destructionDelay is over, GameObject.Destroy(gameObject)<br/>[BB_";

// The sample match, played again from its file: every attack is a shot; the left side wins at the
// rest after its last shot, once four joints of the fortresses broke and a coconut exploded.
TEST(RecordedMatchTest, TheSampleMatchPlaysToItsEnd) {
    const auto record = RecordedMatch::Read(SampleMatchFile());
    const std::size_t attacks = record->AttacksPerformed.size();
    ASSERT_GE(attacks, 8u);
    for (const auto& attack : record->AttacksPerformed) EXPECT_EQ(attack.Type, AttackType::Shoot);
    const Played played = Play(RecordedMatch::PlayedHere(*record));
    ASSERT_TRUE(played.ended) << "GameEnded was raised";
    EXPECT_EQ(played.outcome.Turns, attacks);
    ASSERT_EQ(played.outcome.Winner, Vexlings::Models::ScreenSide::LeftSide);
    EXPECT_EQ(played.outcome.WinnerName, "Newcomer");
    EXPECT_TRUE(played.rightAlive.empty()) << "the defeated side has no animal left";
    EXPECT_FALSE(played.leftAlive.empty());
    EXPECT_GT(played.outcome.RightDamageReceived, played.outcome.LeftDamageReceived);
    EXPECT_GT(played.outcome.LeftDamageReceived, 0.0f);
    // The replay's scene change is announced like any other: nothing along the way is an error.
    const auto error = std::find_if(played.log.begin(), played.log.end(),
                                    [](const std::string& line) { return line.find("ERROR]") != std::string::npos; });
    EXPECT_TRUE(error == played.log.end()) << *error;
    const auto lines = RecordedMatch::LinesToTheEnd(played.log);
    EXPECT_TRUE(lines.back().ends_with(vx::Format("MATCH ENDED. Total damage: {0}", played.outcome.TotalDamage))) << lines.back();
    EXPECT_EQ(CountLines(lines, kJointBreak), 4u);
    EXPECT_EQ(CountLines(lines, kExplosion), 1u) << "the coconut explodes";
    EXPECT_EQ(CountLines(lines, kBlockDestroyed), 6u) << "blocks destroyed by their damage";
    // Before the first shot the defeated side's fortress held five blocks and none still stands; the
    // winner's fortress lost one of its three.
    auto unplayed = RecordedMatch::PlayedHere(*record);
    unplayed->AttacksPerformed.clear();
    const Played start = Play(unplayed);
    EXPECT_EQ(start.rightBlocks, 5u);
    EXPECT_EQ(played.rightBlocks, 0u);
    EXPECT_EQ(start.leftBlocks, 3u);
    EXPECT_EQ(played.leftBlocks, 2u);
}

// A file that is no recorded match is an error naming the file and what is wrong.
TEST(RecordedMatchTest, AFileThatIsNoRecordedMatchIsAnError) {
    const auto dir = std::filesystem::temp_directory_path() / ("vx-recorded-bad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string sample = Vexlings::Testing::ReadSampleFile("RecordedMatch");
    auto withoutAttacks = nlohmann::json::parse(sample);
    withoutAttacks["attacksPerformed"] = nlohmann::json::array();
    auto withoutRight = nlohmann::json::parse(sample);
    withoutRight.erase("rightComposition");
    struct Case {
        const char* name;
        std::optional<std::string> content;
        const char* message;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "could not be read"},
        {"not JSON", std::string("{\"id\": 5001, "), "could not be read"},
        {"a list", std::string("[]"), "could not be read"},
        {"no attacks", withoutAttacks.dump(), "holds no performed attacks"},
        {"one composition", withoutRight.dump(), "holds not both compositions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (std::string(c.name) + ".json");
        if (c.content) std::ofstream(file, std::ios::binary) << *c.content;
        try {
            RecordedMatch::Read(file);
            ADD_FAILURE() << "read";
        } catch (const vx::InvalidOperationException& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(dir);
}

// The sample match as its two players played it online, on the left player's device: the record
// comes from the development backend, the recorded attacks catch up, and at the end the report
// reaches the backend with the match, the winner and the damage total of the whole match.
TEST(RecordedMatchTest, TheOnlineSampleMatchReportsItsEndToTheBackend) {
    Vexlings::Testing::OnlineBattle online("recorded");
    auto& backend = online.backend;
    auto& battle = online.battle;
    ASSERT_TRUE(online.LogInWithSampleData());
    const auto& newcomer = backend.Account(0);

    battle.Start(RecordedMatch::Read(SampleMatchFile()));
    ASSERT_TRUE(battle.RunUntilServed([] { return RecordedMatch::IsOver(); }, 400000));
    const auto outcome = RecordedMatch::CurrentOutcome();
    EXPECT_FALSE(battle.Match()->Hotseat());
    EXPECT_EQ(outcome.Winner, Vexlings::Models::ScreenSide::LeftSide);
    ASSERT_TRUE(battle.RunUntilServed([&] {
        auto lock = backend.State().Lock();
        return !backend.State().EndgameReports.empty();
    }, 300));
    auto lock = backend.State().Lock();
    ASSERT_EQ(backend.State().EndgameReports.size(), 1u);
    const auto& received = backend.State().EndgameReports[0];
    EXPECT_EQ(received["PlayerId"], newcomer.PlayerId);
    const auto& report = received["Report"];
    EXPECT_EQ(report["MatchId"], 5001);
    EXPECT_EQ(report["WinningPlayerId"], newcomer.PlayerId);
    EXPECT_EQ(report["TotalDamageInflicted"].get<double>(), outcome.TotalDamage);
    EXPECT_GT(outcome.TotalDamage, 0.0);
    EXPECT_EQ(report["MissionProgress"], nlohmann::json::array()) << "the player's side tracks no missions here";
    EXPECT_FALSE(backend.State().FindMatch(5001)->Playing);
    AuthenticationManager::SetLoggedInPlayer(nullptr);
}

// Only the physics steps decide the simulation: the frame rate, frames far shorter than a step and
// the time scale change how many steps a frame runs, never which ones happen, so the recorded
// match writes the same log to the byte, up to its end.
TEST(RecordedMatchTest, TheSampleMatchLogIsTheSameAtAnyFrameRateAndTimeScale) {
    const auto record = RecordedMatch::Read(SampleMatchFile());
    const auto reference = RecordedMatch::LinesToTheEnd(Play(RecordedMatch::PlayedHere(*record)).log);
    ASSERT_GT(reference.size(), 1000u);
    for (const BattlePace& pace : BattlePace::Others()) {
        SCOPED_TRACE(pace.name);
        HeadlessBattle::Options options;
        options.frameDuration = pace.frameDuration;
        options.forcedTimeScale = pace.forcedTimeScale;
        const Played played = Play(RecordedMatch::PlayedHere(*record), options);
        ASSERT_TRUE(played.ended);
        EXPECT_TRUE(SameMatchLog(reference, RecordedMatch::LinesToTheEnd(played.log)));
    }
}

// Records the sample match again by playing aimed shots: each turn the attacking side tries its
// candidate aims (a replay of the turns so far and the candidate) and keeps the one that hurts the
// other side most (the left side) or a middling one (the right side), until the left side wins.
// Run it by hand (--gtest_also_run_disabled_tests) with VEXLINGS_SAMPLE_DATA naming the
// repository's data/sample; it rewrites RecordedMatch.json there.
TEST(RecordedMatchTest, DISABLED_RecordsTheSampleMatch) {
    auto record = SampleSetUp();
    std::vector<AnimalType> leftAlive{AnimalType::Small, AnimalType::Fat, AnimalType::Tall};
    std::vector<AnimalType> rightAlive = leftAlive;
    for (std::uint16_t turn = 1; turn <= 40; ++turn) {
        const bool left = turn % 2 == 1;
        const auto& alive = left ? leftAlive : rightAlive;
        ASSERT_FALSE(alive.empty());
        // The right side's animals take turns, and the next living one shoots when the one whose turn
        // it is cannot (its weapon still reloading); the left side tries each of its own.
        std::vector<AnimalType> shooters;
        for (std::size_t i = 0; i < alive.size(); ++i) shooters.push_back(alive[(turn / 2 + i) % alive.size()]);
        struct Trial {
            Attack attack;
            float damage;
            Played played;
        };
        std::vector<Trial> trials;
        std::vector<std::pair<int, int>> aims;
        for (int angle = left ? 5 : 95; angle <= (left ? 85 : 175); angle += 10)
            for (int power = 95; power <= 255; power += 32) aims.emplace_back(angle, power);
        for (const AnimalType animal : shooters) {
        if (!left && !trials.empty()) break;
        for (const auto& [angle, power] : aims) {
            auto candidate = RecordedMatch::PlayedHere(*record);
            candidate->AttacksPerformed.push_back(Shot(*record, turn, animal, static_cast<std::int16_t>(angle), static_cast<std::uint8_t>(power)));
            Played played = Play(candidate, {}, 20000);
            const float damage = played.damageToAttacked.size() >= turn ? played.damageToAttacked[turn - 1] : 0.0f;
            // A weapon still reloading refuses the shot: no such attack goes into the record.
            if (played.settled && CountLines(played.log, "cannot shoot because") == 0)
                trials.push_back({candidate->AttacksPerformed.back(), damage, std::move(played)});
        }
        }
        std::sort(trials.begin(), trials.end(), [](const Trial& a, const Trial& b) { return a.damage > b.damage; });
        // The left side takes its strongest shot, though not one that ends the match before its tenth
        // turn; the right side never ends it and takes a shot of about a third of its strongest.
        const Trial* chosen = nullptr;
        for (const auto& trial : trials) {
            const bool mayEnd = left && turn >= 11;
            if (trial.played.ended && !mayEnd) continue;
            if (left) {
                chosen = &trial;
                break;
            }
            const float wanted = trials.front().damage / 3.0f;
            if (trial.damage > 0.0f && (!chosen || std::abs(trial.damage - wanted) < std::abs(chosen->damage - wanted))) chosen = &trial;
        }
        // A right side whose every hurting shot would end the match misses on purpose.
        if (!chosen && !left)
            for (const auto& trial : trials)
                if (!trial.played.ended) {
                    chosen = &trial;
                    break;
                }
        ASSERT_NE(chosen, nullptr);
        record->AttacksPerformed.push_back(chosen->attack);
        leftAlive = chosen->played.leftAlive;
        rightAlive = chosen->played.rightAlive;
        std::fprintf(stderr, "turn %d: %s kept angle %d power %d (%g), alive %zu / %zu\n", turn, ToString(chosen->attack.ShootingAnimal).c_str(),
                     chosen->attack.Angle, chosen->attack.Power, static_cast<double>(chosen->damage), leftAlive.size(), rightAlive.size());
        if (chosen->played.ended) break;
    }
    // Member names as the server writes them, as in the other sample files.
    const std::function<nlohmann::json(const nlohmann::json&)> serverForm = [&](const nlohmann::json& value) {
        if (value.is_array()) {
            nlohmann::json list = nlohmann::json::array();
            for (const auto& item : value) list.push_back(serverForm(item));
            return list;
        }
        if (!value.is_object()) return value;
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [name, member] : value.items())
            object[std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])))) + name.substr(1)] = serverForm(member);
        return object;
    };
    const auto json = serverForm(nlohmann::json::parse(Vexlings::Models::Extensions::ToJson(record)));
    std::ofstream(SampleMatchFile(), std::ios::binary | std::ios::trunc) << json.dump(2) << '\n';
}

} // namespace
