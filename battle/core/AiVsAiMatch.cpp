#include "battle/core/AiVsAiMatch.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "data/Cache.h"
#include "lobby/MatchSetup.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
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

// The lowest id of a static set, so that every device builds the same composition from the same data.
template <class T>
std::optional<std::int32_t> FirstId(const Models::Caching::Cache& cache) {
    std::optional<std::int32_t> first;
    for (const auto& record : cache.GetAll<T>())
        if (record && (!first || record->Id() < *first)) first = record->Id();
    return first;
}

std::shared_ptr<Models::Composition> MakeComposition(const Models::Caching::Cache* cache, std::shared_ptr<Models::FortressFull> fortress) {
    auto composition = std::make_shared<Models::Composition>();
    if (cache != nullptr) {
        composition->RaceId = FirstId<Models::Race>(*cache);
        // The race's own skin: skins are numbered ten a race.
        composition->SkinId = composition->RaceId ? std::optional<std::int32_t>(*composition->RaceId * 10) : std::nullopt;
        if (composition->SkinId && !cache->Get<Models::Skin>(*composition->SkinId, false)) composition->SkinId = FirstId<Models::Skin>(*cache);
    }
    composition->WeaponsIds = std::map<Models::AnimalType, std::int32_t>{
        {Models::AnimalType::Small, 1}, {Models::AnimalType::Fat, 2}, {Models::AnimalType::Tall, 3}};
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
    std::vector<std::shared_ptr<Models::FortressFull>> fortresses;
    if (cache != nullptr)
        for (auto& fortress : cache->GetAll<Models::FortressFull>())
            if (fortress) fortresses.push_back(std::move(fortress));
    std::sort(fortresses.begin(), fortresses.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    const auto fortressAt = [&](std::int32_t index) -> std::shared_ptr<Models::FortressFull> {
        if (fortresses.empty()) return nullptr;
        return fortresses[static_cast<std::size_t>(index) % fortresses.size()];
    };

    auto record = std::make_shared<Models::Match>();
    record->SetId(seed);
    record->StartingMatchId = seed;
    record->LeftPlayer = MakePlayer(LEFT_PLAYER_ID, "Left computer");
    record->RightPlayer = MakePlayer(RIGHT_PLAYER_ID, "Right computer");
    record->LeftComposition = MakeComposition(cache, fortressAt(seed));
    record->RightComposition = MakeComposition(cache, fortressAt(seed + 1));
    record->PlayerInTurn = LEFT_PLAYER_ID;
    record->OpponentType = Models::OpponentType::LocalAi;
    record->MatchType = Models::MatchType::Skirmish;
    return record;
}

void AiVsAiMatch::Begin(std::int32_t seed, ApiProxy::MatchSetup& setup) {
    setup.ComputerPlaysBothSides = true;
    Engine::Random::InitState(std::max(seed, 1));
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
