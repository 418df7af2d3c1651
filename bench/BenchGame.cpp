/*
 * Brings the game up in a headless driver and prepares a seeded computer match in which both sides
 * sit in grids of crates. The constructor does the loading; CrateFortressRecord takes the seed's
 * record and puts crate fortresses in place of its own, and BeginComputerMatch hands such a record
 * to the game and asks for the battle scene. The battle then unfolds in the frames the caller runs
 * through the driver.
 */
#include "bench/BenchGame.h"

#include "assets/ResourceManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/BattlefieldScene.h"
#include "data/StaticDataFolder.h"
#include "lobby/MatchSetup.h"
#include "menus/framework/FirstScene.h"
#include "models/fortress/BuildingElement.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "utils/settings/RemoteConfig.h"

namespace Vexlings::Bench {

namespace {

// The splash scene's name, once the game's scenes are registered: the driver starts there.
std::string RegisteredFirstScene() {
    Game::Utils::FirstScene::Register(false);
    Game::Battlefield::Core::BattlefieldScene::Register();
    return Game::Utils::ToString(Game::Utils::Scene::QuarnetSplashScreen);
}

} // namespace

std::shared_ptr<Models::FortressFull> CrateFortress(std::int32_t id, CrateGrid grid) {
    using Models::BuildingElement;
    using Models::BuildingElementType;
    auto fortress = std::make_shared<Models::FortressFull>();
    fortress->SetId(id);
    fortress->SetName("Crates");
    fortress->Elements.emplace();
    // One counter numbers crates and animals alike, so no id repeats within a fortress: a grid of
    // 10 by 6 gives the crates 1 to 60 and the animals 61 to 63.
    std::int32_t next = 1;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            BuildingElement crate;
            crate.SetId(next++);
            crate.ElementId = 102;
            // Centres each row on x = 0: ten columns run from -4.5 to 4.5.
            crate.OffsetX = static_cast<float>(column) - static_cast<float>(grid.columns - 1) * 0.5f;
            crate.OffsetY = static_cast<float>(row) + 0.5f;
            fortress->Elements->push_back(crate);
        }
    }
    for (std::int32_t animal = 1; animal <= 3; ++animal) {
        BuildingElement fighter;
        fighter.SetId(next++);
        fighter.ElementId = animal;
        fighter.Type = BuildingElementType::Animal;
        fighter.OffsetX = static_cast<float>(animal - 2) * 3.0f;
        fighter.OffsetY = static_cast<float>(grid.rows) + 1.0f;
        fortress->Elements->push_back(fighter);
    }
    return fortress;
}

std::shared_ptr<Models::Match> CrateFortressRecord(std::int32_t seed, CrateGrid grid) {
    auto record = Game::Battlefield::Core::AiVsAiMatch::Record(seed);
    // The pairs copy the pointers, not the compositions, so the writes below land in the record
    // that is returned.
    for (const auto& [composition, id] : {std::pair{record->LeftComposition, 9901}, std::pair{record->RightComposition, 9902}}) {
        composition->Fortress = CrateFortress(id, grid);
        composition->FortressId = id;
    }
    return record;
}

BenchGame::BenchGame() : _driver(RegisteredFirstScene()) {
    _driver.SetFrameDuration(1.0 / 30.0);
    _driver.RunUntil([] { return Game::Utils::RemoteConfig::IsLoadingCompleted(); }, 300);
    Game::Data::StaticDataFolder::Load(VX_SAMPLE_DATA_DIR);
    Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
}

void BenchGame::BeginComputerMatch(std::int32_t seed, std::shared_ptr<Models::Match> record) {
    auto setup = std::make_shared<Game::ApiProxy::MatchSetup>(std::move(record));
    // Begin takes the setup through the pointer, so it has to come before the move into
    // SetCurrent, which leaves the pointer null.
    Game::Battlefield::Core::AiVsAiMatch::Begin(seed, *setup);
    Game::ApiProxy::MatchSetup::SetCurrent(std::move(setup));
    Game::Utils::ExecutionFlow::Load(Game::Utils::Scene::Battlefield, true);
}

} // namespace Vexlings::Bench
