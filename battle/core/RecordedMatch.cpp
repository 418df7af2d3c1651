#include "battle/core/RecordedMatch.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "lobby/MatchSetup.h"
#include "models/json/Json.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/logging/MatchLogger.h"

#include "base/errors/Exception.h"
#include "base/io/TextFile.h"
#include "base/text/Format.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

namespace {

constexpr const char* kClosingLine = "MATCH ENDED. ";

// Hears the battle controller's GameEnded, which comes a moment after the match ended.
class GameEndedListener final : public Engine::ComponentBase<GameEndedListener> {
public:
    bool heard = false;
    void Hear() { heard = true; }
};

vx::ObjectRef<GameEndedListener>& Listener() {
    static vx::ObjectRef<GameEndedListener> listener;
    return listener;
}

} // namespace

std::shared_ptr<Models::Match> RecordedMatch::Read(const std::filesystem::path& file) {
    std::shared_ptr<Models::Match> record;
    try {
        const std::vector<std::uint8_t> bytes = vx::TextFile::ReadAllBytes(file);
        record = Models::Extensions::ParseJson<std::shared_ptr<Models::Match>>(std::string(bytes.begin(), bytes.end()));
    } catch (...) {
        throw vx::InvalidOperationException(vx::Format("The recorded match {0} could not be read", file.string()),
                                            std::current_exception());
    }
    const char* missing = !record                                                 ? "no match record"
                          : !record->LeftPlayer || !record->RightPlayer           ? "not both players"
                          : !record->LeftComposition || !record->RightComposition ? "not both compositions"
                          : record->AttacksPerformed.empty()                      ? "no performed attacks"
                                                                                  : nullptr;
    if (missing) throw vx::InvalidOperationException(vx::Format("The recorded match {0} holds {1}", file.string(), missing));
    return record;
}

std::shared_ptr<Models::Match> RecordedMatch::PlayedHere(const Models::Match& record) {
    auto copy = std::make_shared<Models::Match>(record);
    copy->OpponentType = Models::OpponentType::LocalHuman;
    return copy;
}

std::shared_ptr<Utils::MatchLogger> RecordedMatch::Start(std::shared_ptr<Models::Match> record) {
    if (!record) throw vx::ArgumentNullException("record");
    auto log = Utils::MatchLogger::StartMatchLog(record->Id());
    ApiProxy::MatchSetup::SetCurrent(std::make_shared<ApiProxy::MatchSetup>(std::move(record)));
    Listener() = {};
    // Through the game's scene change, so that the change is announced: the scene-unload handlers
    // then know the scene coming (bundle preloading, persistent services) instead of finding none.
    // A battlefield already there is loaded again, for a new match.
    Utils::ExecutionFlow::Load(Utils::Scene::Battlefield, true);
    return log;
}

bool RecordedMatch::IsOver() {
    if (!Match::IsCurrentlyInstanced()) return false;
    Match* match = Match::Singleton();
    auto& listener = Listener();
    if (!listener.alive()) {
        listener = match->gameObjectPtr()->AddComponent<GameEndedListener>();
        match->GameEnded.Subscribe(VX_BIND(listener.get(), &GameEndedListener::Hear));
    }
    return match->IsGameEnded() && listener->heard;
}

RecordedMatch::Outcome RecordedMatch::CurrentOutcome() {
    Outcome outcome;
    if (!Match::IsCurrentlyInstanced()) return outcome;
    const Match& match = *Match::Singleton();
    outcome.Ended = match.IsGameEnded();
    outcome.Turns = match.PlayedTurns().size();
    outcome.TotalDamage = match.TotalDamage();
    const auto left = match.LeftOpponent();
    const auto right = match.RightOpponent();
    for (const auto& turn : match.PlayedTurns()) {
        if (!turn) continue;
        if (left.alive()) outcome.LeftDamageReceived += turn->GetDamageReceived(left).TotalAmount();
        if (right.alive()) outcome.RightDamageReceived += turn->GetDamageReceived(right).TotalAmount();
    }
    if (const auto winner = match.Winner(); winner.alive()) {
        outcome.Winner = winner->Side;
        outcome.WinnerName = winner->PlayerInfo ? winner->PlayerInfo->Name().value_or(std::string()) : std::string();
    }
    return outcome;
}

std::vector<std::string> RecordedMatch::LinesToTheEnd(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(kClosingLine) != std::string::npos) return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i + 1)};
    return lines;
}

} // namespace Vexlings::Game::Battlefield::Core
