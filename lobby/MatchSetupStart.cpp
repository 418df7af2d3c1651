// The starts of MatchSetup: a match found by the server, a resumed one, a local one; the
// match-starting panel's minimum time, the record's loader and the hand-off to the first scene.

#include "lobby/MatchSetup.h"
#include "lobby/MatchSetupStatics.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "data/GameData.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "lobby/messages/MatchCreationMessage.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/fortress/Composition.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/MatchStartHooks.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/routines/Async.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

namespace Vexlings::Game::ApiProxy {

namespace {

using Messages = Models::Proxy::BinaryMessages::BinaryMessageType;
using RecordHandler = std::shared_ptr<Battlefield::GUI::Callbacks<std::shared_ptr<Models::Match>>>;
using Utils::CallbacksExtensions;
using Utils::MatchStartHooks;
using Utils::Coroutines::Async;

// Panel times, in unscaled seconds.
constexpr float kOnlinePanelTime = 3.5f;
constexpr float kLocalPanelTime = 1.5f;
// The panel's shrinking when a start fails, and the top banner's slide out.
constexpr float kFailedStartHide = 0.5f;
constexpr float kTopBannerSlide = 0.4f;

std::string Text(const std::optional<std::int32_t>& id) { return id ? std::to_string(*id) : std::string(); }

std::int32_t NegativeId() { return Engine::Random::Range(INT_MIN, 0); }

// Looks for a record that is at hand without a request; StartMatch uses it only to choose the
// panel time. A local match is found through LastLocalMatch, which StartNewLocalMatch fills
// beforehand. Null means nothing is known yet.
std::shared_ptr<Models::Match> KnownRecord(std::int32_t matchId) {
    if (Data::GameData::IsCurrentlyInstanced())
        if (auto cached = Data::GameData::Singleton()->Matches().GetFromCacheOnly(matchId)) return cached;
    return MatchSetupStatics::Get().LastLocalMatch;
}

} // namespace

// The order of the tests matters: null goes first because the later ones read the record, and the
// re-simulation count goes before the type, so an online match being re-simulated gets 0 rather
// than 3.5. The count belongs to the set-up still current at this point, as the new one is made
// only once the record arrives.
float MatchSetup::MinimumPanelTime(const Models::Match* known) {
    using Models::OpponentType;
    if (!known) return kOnlinePanelTime;
    if (ReSyncCount() > 0) return 0.0f;
    if (known->OpponentType == OpponentType::DebuggingLocalAi || known->OpponentType == OpponentType::TutorialLocalAi) return 0.0f;
    return vx::HasFlag(known->OpponentType, OpponentType::IsOnline) ? kOnlinePanelTime : kLocalPanelTime;
}

void MatchSetup::StartMatch(StartMessage message, MatchLoader matchLoader, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    if (!message) throw vx::ArgumentNullException("matchCreationMessage");
    const std::int32_t matchId = message->MatchId();
    // The guard throws before any shared state is written, so a refused start leaves the id
    // already waiting, its streak and the panel as they were.
    ThrowExceptionIfAnotherOneIsBeingPlayed(matchId);
    auto& statics = MatchSetupStatics::Get();
    statics.MatchIdToBeLoaded = matchId;
    statics.FirstMatchOfTheStreak = message->FirstMatchOfTheStreak;
    Engine::Debug::Log(vx::Format("Starting match (id: {0}, first of the streak: {1})", Text(statics.MatchIdToBeLoaded),
                                  Text(statics.FirstMatchOfTheStreak)));
    const auto known = KnownRecord(matchId);
    const float panelTime = MinimumPanelTime(known.get());
    // Kept as a moment rather than a duration, so the time spent loading counts towards the
    // panel's minimum. A start at 100.0 with 3.5 s gives 103.5; ConfigureNewMatch later waits only
    // for what is left of it.
    statics.TimeToMoveToNextScene = Engine::Time::unscaledTimeAsDouble() + panelTime;
    if (panelTime > 0.0f) MatchStartHooks::ShowMatchStartingPanel(message->OpponentId, message->FirstMatchOfTheStreak);

    auto loaded = CallbacksExtensions::WrapNew<std::shared_ptr<Models::Match>>(callbacks);
    loaded->AddSuccessWithResultHandler([](std::shared_ptr<Models::Match> record) { ConfigureNewMatch(std::move(record)); });
    // The id is captured by value because the failure may come after another start has replaced
    // the waiting id; the comparison below then leaves the newer match's id and streak alone.
    loaded->AddFailureHandler([matchId](std::string, std::exception_ptr) {
        MatchStartHooks::HideMatchStartingPanel(kFailedStartHide, true);
        // The match that could not be loaded no longer waits: the next match found is not refused
        // as "another one already in place".
        auto& waiting = MatchSetupStatics::Get();
        if (waiting.MatchIdToBeLoaded == matchId) {
            waiting.MatchIdToBeLoaded.reset();
            waiting.FirstMatchOfTheStreak.reset();
        }
    });
    // Must stay last: the loader of a local match succeeds at once, so ConfigureNewMatch runs
    // inside this call and already needs the deadline, the panel and both handlers in place.
    matchLoader(loaded);
}

// Turns the loaded record into the current set-up, then schedules the next scene. The set-up is
// complete, with its sides and the computer's side marked, before SetCurrent makes it visible to
// the static readers.
void MatchSetup::ConfigureNewMatch(std::shared_ptr<Models::Match> match) {
    if (!match) throw vx::ArgumentNullException("match");
    if (match->OpponentType == Models::OpponentType::Invalid)
        throw vx::InvalidOperationException("Match cannot start with an Invalid opponent type specified");
    auto setup = std::make_shared<MatchSetup>(match);
    setup->MakeSides();
    // The computer's side of a local match is the one nobody logged in plays.
    if (vx::HasFlag(match->OpponentType, Models::OpponentType::IsAgainstAi) &&
        !vx::HasFlag(match->OpponentType, Models::OpponentType::IsOnline)) {
        const auto me = AuthenticationManager::LoggedInPlayer();
        // With the logged-in player's id 7 and RightPlayerId 7 the computer gets the left side;
        // otherwise, also with nobody logged in, it gets the right. Records built by
        // StartNewLocalMatch put the logged-in player on the left, so there the computer is on the
        // right.
        setup->LocalAiSide = me && match->RightPlayerId == me->Id() ? Models::ScreenSide::LeftSide : Models::ScreenSide::RightSide;
    }
    SetCurrent(std::move(setup));
    auto& statics = MatchSetupStatics::Get();
    // The record is now held by the current set-up, so the match no longer counts as loading.
    // Dropping LastLocalMatch keeps KnownRecord from offering this record when a later match
    // starts.
    statics.MatchIdToBeLoaded.reset();
    statics.FirstMatchOfTheStreak.reset();
    statics.LastLocalMatch.reset();
    // Either condition is enough: random picks leave nothing to select, and a status other than
    // InSetup means the selection is already behind, as with a resumed match in progress.
    const bool straightToBattle = vx::HasFlag(match->CompositionAssignmentMode(), Models::RuleModifiers::RandomPicks) ||
                                  match->Status != Models::MatchStatus::InSetup;
    if (straightToBattle) MatchStartHooks::SlideTopBannerOut(kTopBannerSlide);
    // With a deadline of 103.5, a record arriving at 102.0 leaves 1.5 s, while one arriving at
    // 105.0 would give -1.5 and is raised to 0, so a slow load adds no further wait.
    const float remaining = static_cast<float>(std::max(statics.TimeToMoveToNextScene - Engine::Time::unscaledTimeAsDouble(), 0.0));
    const float delay = MatchStartHooks::HideMatchStartingPanel(remaining, false);
    // The wait is the delay HideMatchStartingPanel returned, not the remaining time itself. It
    // runs on unscaled time like the deadline, so a changed time scale does not stretch it.
    Async::Call(delay, Async::Action([straightToBattle] {
                    if (straightToBattle) Utils::ExecutionFlow::Load(Utils::Scene::Battlefield, true);
                    else Utils::ExecutionFlow::Load(Utils::Scene::RaceSkinSelection, false);
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

void MatchSetup::StartNewOnlineMatch(StartMessage message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    if (!message) throw vx::ArgumentNullException("matchCreationMessage");
    // Read before the message is moved into StartMatch; the loader captures the plain id and does
    // not depend on the message. The null check above is needed here as well, since StartMatch's
    // own would come after this access.
    const std::int32_t matchId = message->MatchId();
    StartMatch(std::move(message),
               [matchId](RecordHandler handler) {
                   auto& matches = Data::GameData::Singleton()->Matches();
                   // Always fresh: a record cached earlier may be of the match as it stood then.
                   matches.InvalidateEntry(matchId);
                   matches.Get(matchId, std::move(handler));
               },
               std::move(callbacks));
}

void MatchSetup::ResumeMatch(StartMessage message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    if (!message) throw vx::ArgumentNullException("matchCreationMessage");
    const std::int32_t matchId = message->MatchId();
    StartMatch(std::move(message),
               [matchId](RecordHandler handler) {
                   // The handler goes straight to the request, so its success leads to
                   // ConfigureNewMatch and its failure to the clean-up in StartMatch.
                   Utils::ExtensionMethods::CallAsync<std::shared_ptr<Models::Match>>(
                       std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchResume(), matchId), std::move(handler));
               },
               std::move(callbacks));
}

void MatchSetup::StartNewLocalMatch(std::shared_ptr<Models::Match> match) {
    if (!match) throw vx::ArgumentNullException("match");
    // Has to be set before StartMatch, whose KnownRecord reads it: without it the record would
    // count as unknown and the panel would stay for the online 3.5 s instead of 1.5 s.
    MatchSetupStatics::Get().LastLocalMatch = match;
    const auto opponent = Models::Extensions::ModelNavigationExtensions::GetOpponent(match.get());
    // The match's own id is also given as the first of the streak, so a local match begins a
    // streak of its own. An opponent that cannot be found is sent as id 0.
    auto message = std::make_shared<Models::Proxy::BinaryMessages::MatchCreationMessage>(
        Messages::MatchFound, match->Id(), opponent ? opponent->Id() : 0, match->Id());
    StartMatch(std::move(message),
               [match](RecordHandler handler) {
                   // The handler is started and then given the captured record in the same call,
                   // with no request in between; the capture shares ownership of the record.
                   CallbacksExtensions::Start(handler);
                   CallbacksExtensions::SucceedWithResult(handler, match);
               },
               nullptr);
}

std::shared_ptr<Models::Match> MatchSetup::StartNewLocalMatch(std::shared_ptr<Models::Player> secondPlayer,
                                                              Vexlings::Models::MatchType matchType,
                                                              Vexlings::Models::OpponentType opponentType, bool randomAssignments) {
    if (!secondPlayer) throw vx::ArgumentNullException("secondPlayer");
    const auto me = AuthenticationManager::LoggedInPlayer();
    if (!me) throw vx::InvalidOperationException("Nobody is logged in to play a local match");
    auto match = std::make_shared<Models::Match>();
    match->SetId(NegativeId());
    match->MatchStartTime = vx::DateTime::Now();
    match->LeftPlayer = me;
    match->LeftPlayerId = me->Id();
    match->RightPlayer = secondPlayer;
    match->RightPlayerId = secondPlayer->Id();
    // ReadyToStart alone already sends ConfigureNewMatch straight to the battle, and the rule
    // marks the picks as random. With InSetup and no such rule the race and skin selection comes
    // first.
    if (randomAssignments) {
        match->Status = Models::MatchStatus::ReadyToStart;
        match->AssignRule(Models::RuleModifiers::RandomPicks, 0);
    } else {
        match->Status = Models::MatchStatus::InSetup;
    }
    match->MatchType = matchType;
    match->OpponentType = opponentType;
    // Both compositions must exist before the start, because MakeSides makes no sides for a record
    // lacking either. The loop goes over pointers to the two fields, so each assignment lands in
    // the record itself.
    for (auto* side : {&match->LeftComposition, &match->RightComposition}) {
        *side = std::make_shared<Models::Composition>();
        (*side)->SetId(NegativeId());
        (*side)->WeaponsIds.emplace();
    }
    // The record must be fully filled in by now, as this call makes it the current set-up before
    // returning. If the guard refuses the start, the exception passes through and the caller gets
    // no record.
    StartNewLocalMatch(match);
    return match;
}

} // namespace Vexlings::Game::ApiProxy
