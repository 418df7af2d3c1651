/*
 * Plays special moves inside a full headless battle. The constructor puts the race and move under
 * test into the cache, StartAtLiveTurn brings the match to a turn that waits for input, and a test
 * can then build fortresses, act inside a world step, order the move or skip the turn. Draws reads
 * the random draws back from the match log, so it depends on the wording of those lines.
 * ASSERT_TRUE leaves only the method it stands in, so a calling test runs on after a failure
 * unless it checks for one.
 */
#include "tests/support/battle/SpecialMoveBattle.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "data/Cache.h"
#include "designer/ManipulableElement.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "lobby/messages/SpecialMoveMessage.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Race.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/BattleBodies.h"
#include "utils/geometry/Layers.h"

#include "base/text/Format.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Vexlings::Testing {

namespace {

using Game::Battlefield::Core::BaseSpecialMove;
using Game::Battlefield::Core::DamageableEntity;
using Game::Battlefield::Core::Opponent;
using Models::Caching::Cache;

// Ends up in the name of each block's object, "BB_12".
constexpr std::int32_t kStoneBlock = 12;

// By test and battle: a test may play several battles, one after the other or side by side.
std::string FolderName() {
    // Counts over the whole process, so two battles of one test get different folders, ending in
    // -1 and -2 if they are the first. Outside a running test there is no test info, and the name
    // falls back to "no-test".
    static int battles = 0;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test ? std::string(test->test_suite_name()) + "-" + test->name() : std::string("no-test");
    return vx::Format("specialmove-{0}-{1}", name, ++battles);
}

HeadlessBattle::Options InFolder(const std::filesystem::path& folder) {
    HeadlessBattle::Options options;
    options.remoteConfigFolder = folder / "remoteconfig";
    return options;
}

} // namespace

SpecialMoveBattle::SpecialMoveBattle(const std::string& race, const Models::SpecialMove& move)
    : _folder(FolderName()), _data(_folder.path), battle(InFolder(_folder.path)) {
    // The cache is filled before Start, which leaves a filled cache alone, so the changes made
    // below reach the match.
    FillCacheWithArmedWeapons();
    AddProjectileTemplates();
    // Thrown objects (a meatball) take the one cached material of their kind.
    Cache::Manager().Get<Models::Material>(1)->Type = Models::MaterialType::Organic;
    // The cached race is changed in place. HotseatRecord gives both sides this race id, so either
    // side can be ordered to play the move.
    auto armed = Cache::Manager().Get<Models::Race>(ArmedRaceId);
    armed->SetName(race);
    armed->SpecialMove = move;
}

void SpecialMoveBattle::StartAtLiveTurn(int turn, std::shared_ptr<Models::Match> record) {
    // Without a record the default hotseat match is played, whose id is 4242.
    battle.Start(record ? std::move(record) : HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(turn, 40000));
}

vx::ObjectRef<Opponent> SpecialMoveBattle::Side(Models::ScreenSide side) const { return Match().GetOpponent(side); }

std::vector<vx::ObjectRef<DamageableEntity>> SpecialMoveBattle::BuildFortress(Models::ScreenSide side, float left, int columns,
                                                                             int rows) {
    const auto owner = Side(side);
    auto root = Engine::SceneObject::Create(vx::Format("{0} fortress", side));
    auto fortress = root->AddComponent<Game::Battlefield::Core::Fortress>();
    fortress->Owner = owner;
    std::vector<vx::ObjectRef<DamageableEntity>> blocks;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto object = Engine::SceneObject::Create(vx::Format("BB_{0}", kStoneBlock));
            object->SetParent(root.get(), false);
            // Blocks are placed by their centres, one unit apart, so `left` is the fortress's
            // outer edge. With left = 3 the first block is centred at (3.5, 0.5), and the one in
            // row 1, column 2 at (5.5, 1.5).
            object->transform().SetPosition(Engine::Vector3(left + 0.5f + static_cast<float>(column), 0.5f + static_cast<float>(row), 0.0f));
            object->SetLayer(static_cast<int>(Game::Utils::Layers::Stuff));
            object->AddComponent<Engine::Rigidbody2D>();
            object->AddComponent<Engine::BoxCollider2DComponent>();
            auto building = object->AddComponent<Game::Battlefield::Core::BuildingBlock>();
            building->OwnerSide = owner;
            building->Fortress = fortress;
            // The list runs from the bottom row up and from left to right, so a block's index is
            // row × columns + column: with 4 columns, row 1, column 2 is index 6.
            blocks.push_back(object->AddComponent<DamageableEntity>());
        }
    }
    // Assigned last, so the side receives a fortress that already has its blocks.
    owner->AssignFortress(root, fortress);
    return blocks;
}

void SpecialMoveBattle::InWorldStep(const std::function<void()>& action, int awakeSteps) {
    bool done = false;
    auto probe = Engine::SceneObject::Create("Probe")->AddComponent<StepProbe>();
    // The probe stays registered while later steps run, so the flag limits the action to a single
    // call.
    probe->onUpdate = [&done, &action, awakeSteps] {
        if (done) return;
        done = true;
        action();
        // Asks for further awake steps, so that what the action did is simulated before the wait
        // for sleep below.
        Game::Battlefield::Core::PhysicWorld::EnsureAwake(awakeSteps, "a test's action");
    };
    Game::Battlefield::Core::PhysicWorld::Singleton()->RegisterNewEntity(probe.get());
    ASSERT_TRUE(battle.RunUntil([&done] { return done; }, 200));
    // The result is not checked: a world still awake after 2000 frames does not fail the test.
    battle.RunUntil([] { return !Game::Battlefield::Core::PhysicWorld::Singleton()->IsWorldAwake(); }, 2000);
    // The callback refers to this method's locals, so it is dropped before they go out of scope.
    probe->onUpdate = nullptr;
    Engine::Destroy(probe->gameObjectPtr());
}

void SpecialMoveBattle::OrderSpecialMove(Models::ScreenSide side) {
    const auto opponent = Side(side);
    ASSERT_TRUE(opponent->SpecialMove.alive());
    // Reset first, or the step of an earlier activation would end the wait below at once.
    activatedAt = -1;
    opponent->SpecialMove->Activated.Add([this](BaseSpecialMove*) { activatedAt = Game::Battlefield::Core::PhysicWorld::Time(); });
    // The order goes in as a player's input would, with the current turn's number and the match id
    // that HotseatRecord uses by default.
    opponent->NotifyInput(std::make_shared<Models::Proxy::BinaryMessages::SpecialMoveMessage>(4242, Match().CurrentTurnNumber()));
    ASSERT_TRUE(battle.RunUntil([this] { return activatedAt >= 0; }, 2000));
}

void SpecialMoveBattle::SkipTurn(Models::ScreenSide side) {
    // Only hands the message over and runs no frames; the caller must advance the battle to see
    // the turn end.
    Side(side)->NotifyInput(std::make_shared<Models::Proxy::BinaryMessages::SkipTurnMessage>(4242, Match().CurrentTurnNumber()));
}

std::vector<LoggedDraw> SpecialMoveBattle::Draws() const {
    std::vector<LoggedDraw> draws;
    const std::string requested = "Random requested by ";
    const std::string generated = ". Generated value: ";
    for (const std::string& line : battle.MatchLogLines()) {
        const auto at = line.find(requested);
        const auto value = line.rfind(generated);
        if (at == std::string::npos || value == std::string::npos) continue;
        // "{turn}.{frame}] " during a turn.
        const auto frameEnd = line.find("] ");
        // Searching back from the bracket finds the dot between turn and frame: in "3.120] " the
        // dot is at 1 and the bracket at 5, so the three characters from 2 give frame 120. A line
        // without such a prefix gets -1.
        const auto frameStart = line.rfind('.', frameEnd);
        const int frame = frameEnd == std::string::npos || frameStart == std::string::npos
                              ? -1
                              : std::stoi(line.substr(frameStart + 1, frameEnd - frameStart - 1));
        // The caller is the text between the two markers. std::stof stops at the first character
        // that cannot belong to the number, so text after the value is ignored.
        draws.push_back({line.substr(at + requested.size(), value - at - requested.size()),
                         std::stof(line.substr(value + generated.size())), frame});
    }
    return draws;
}

std::vector<LoggedDraw> SpecialMoveBattle::DrawsBy(const std::string& caller, std::size_t first) const {
    std::vector<LoggedDraw> found;
    const auto draws = Draws();
    // `first` counts the draws of all callers, not the matches. A test can note Draws().size()
    // before an action and pass it here to get only later draws: with callers A, B, A and first =
    // 1, asking for A returns just the third. A value past the end gives an empty list.
    for (std::size_t i = first; i < draws.size(); ++i)
        if (draws[i].caller.find(caller) != std::string::npos) found.push_back(draws[i]);
    return found;
}

} // namespace Vexlings::Testing
