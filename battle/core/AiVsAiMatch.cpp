#include "battle/core/AiVsAiMatch.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/ai/AiRandom.h"
#include "data/Cache.h"
#include "lobby/MatchSetup.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"

#include "base/text/Format.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <map>

namespace Vexlings::Game::Battlefield::Core {

namespace {

std::shared_ptr<Models::Player> MakePlayer(std::int32_t id, const std::string& name) {
    auto player = std::make_shared<Models::Player>();
    player->SetId(id);
    player->SetName(name);
    return player;
}

// The records of a static set in id order, so that every device builds the same composition from the same data.
template <class T>
std::vector<std::shared_ptr<T>> ById(const Models::Caching::Cache& cache) {
    std::vector<std::shared_ptr<T>> records;
    for (auto& record : cache.GetAll<T>())
        if (record) records.push_back(std::move(record));
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    return records;
}

// How far along the static sets a side of a seed's match starts: the right side half a lap after
// the left one, so that ten seeds put every race on each side once and never a race against itself
// while there are two races.
std::size_t Turn(std::int32_t seed, bool right, std::size_t count) {
    const std::size_t lap = static_cast<std::size_t>(seed - 1);
    return right ? lap + count / 2 + (count % 2) : lap;
}

// The side's race, skin and weapons: the race of its turn along the races; the race's skins one
// after the other as the seeds come round to it again (the right side starting at the second); the
// weapons the race may use (its own first) three by three along the seeds.
void ChooseFighters(const Models::Caching::Cache& cache, std::int32_t seed, bool right, Models::Composition& composition) {
    const auto races = ById<Models::Race>(cache);
    if (races.empty()) return;
    const std::size_t turn = Turn(seed, right, races.size());
    const auto& race = races[turn % races.size()];
    composition.RaceId = race->Id();

    std::vector<std::int32_t> skins;
    for (const std::int32_t id : race->SkinsIds.value_or(std::vector<std::int32_t>()))
        if (cache.Get<Models::Skin>(id, false)) skins.push_back(id);
    std::sort(skins.begin(), skins.end());
    if (!skins.empty()) {
        composition.SkinId = skins[(static_cast<std::size_t>(seed - 1) / races.size() + (right ? 1 : 0)) % skins.size()];
    } else if (const auto anySkin = ById<Models::Skin>(cache); !anySkin.empty()) {
        composition.SkinId = anySkin.front()->Id();
    }

    std::vector<std::int32_t> own;
    std::vector<std::int32_t> shared;
    for (const auto& weapon : ById<Models::Weapon>(cache)) {
        if (!weapon->RestrictedToRaceId) shared.push_back(weapon->Id());
        else if (*weapon->RestrictedToRaceId == race->Id()) own.push_back(weapon->Id());
    }
    std::vector<std::int32_t> weapons = own;
    weapons.insert(weapons.end(), shared.begin(), shared.end());
    if (weapons.empty()) return;
    // The race's own weapons go to its first fighter; the others take the shared ones in turn.
    const std::size_t first = static_cast<std::size_t>(seed - 1) * 3 + (right ? 7 : 0);
    std::map<Models::AnimalType, std::int32_t> chosen;
    const Models::AnimalType types[] = {Models::AnimalType::Small, Models::AnimalType::Fat, Models::AnimalType::Tall};
    for (std::size_t k = 0; k < 3; ++k) {
        const bool ownWeapon = k < own.size();
        chosen[types[k]] = ownWeapon ? own[k] : shared.empty() ? weapons[k % weapons.size()] : shared[(first + k) % shared.size()];
    }
    composition.WeaponsIds = std::move(chosen);
}

std::shared_ptr<Models::Composition> MakeComposition(const Models::Caching::Cache* cache, std::int32_t seed, bool right,
                                                     std::shared_ptr<Models::FortressFull> fortress) {
    auto composition = std::make_shared<Models::Composition>();
    composition->WeaponsIds = std::map<Models::AnimalType, std::int32_t>{
        {Models::AnimalType::Small, 1}, {Models::AnimalType::Fat, 2}, {Models::AnimalType::Tall, 3}};
    if (cache != nullptr) ChooseFighters(*cache, seed, right, *composition);
    if (fortress) {
        composition->FortressId = fortress->Id();
        composition->Fortress = std::move(fortress);
    }
    return composition;
}

} // namespace

std::string AiVsAiMatch::Summary::ToString() const {
    return vx::Format("Turns: {0}, damage received: left {1:0.##}, right {2:0.##}, winner: {3}", Turns, LeftDamageReceived,
                      RightDamageReceived, Winner.empty() ? std::string("none") : Winner);
}

std::shared_ptr<Models::Match> AiVsAiMatch::Record(std::int32_t seed) {
    seed = std::max(seed, 1);
    const Models::Caching::Cache* cache = Models::Caching::Cache::IsInitialized() ? &Models::Caching::Cache::Manager() : nullptr;
    const auto fortresses = cache != nullptr ? ById<Models::FortressFull>(*cache) : std::vector<std::shared_ptr<Models::FortressFull>>();
    const auto fortressAt = [&](std::int32_t index) -> std::shared_ptr<Models::FortressFull> {
        if (fortresses.empty()) return nullptr;
        return fortresses[static_cast<std::size_t>(index) % fortresses.size()];
    };

    auto record = std::make_shared<Models::Match>();
    record->SetId(seed);
    record->StartingMatchId = seed;
    record->LeftPlayer = MakePlayer(LEFT_PLAYER_ID, "Left computer");
    record->RightPlayer = MakePlayer(RIGHT_PLAYER_ID, "Right computer");
    record->LeftComposition = MakeComposition(cache, seed, false, fortressAt(seed));
    record->RightComposition = MakeComposition(cache, seed, true, fortressAt(seed + 1));
    record->PlayerInTurn = LEFT_PLAYER_ID;
    record->OpponentType = Models::OpponentType::LocalAi;
    record->MatchType = Models::MatchType::Skirmish;
    return record;
}

void AiVsAiMatch::Begin(std::int32_t seed, ApiProxy::MatchSetup& setup) {
    setup.ComputerPlaysBothSides = true;
    Engine::Random::InitState(std::max(seed, 1));
    AiRandom::InitState(std::max(seed, 1));
}

void AiVsAiMatch::Start(std::int32_t seed) {
    auto setup = std::make_shared<ApiProxy::MatchSetup>(Record(seed));
    Begin(seed, *setup);
    ApiProxy::MatchSetup::SetCurrent(std::move(setup));
    // Through the game's scene change, so that the change is announced: the scene-unload handlers
    // then know the scene coming (bundle preloading, persistent services) instead of finding none.
    // A battlefield already there is loaded again, for a new match.
    Utils::ExecutionFlow::Load(Utils::Scene::Battlefield, true);
}

AiVsAiMatch::Summary AiVsAiMatch::Summarize(const Match& match) {
    Summary summary;
    summary.Turns = static_cast<int>(match.PlayedTurns().size());
    const auto left = match.LeftOpponent();
    const auto right = match.RightOpponent();
    for (const auto& turn : match.PlayedTurns()) {
        if (!turn) continue;
        if (left.alive()) summary.LeftDamageReceived += turn->GetDamageReceived(left).TotalAmount();
        if (right.alive()) summary.RightDamageReceived += turn->GetDamageReceived(right).TotalAmount();
    }
    const auto winner = match.Winner();
    if (winner.alive() && winner->PlayerInfo) summary.Winner = winner->PlayerInfo->Name().value_or(std::string());
    return summary;
}

} // namespace Vexlings::Game::Battlefield::Core
