/*
 * Builds the end-of-match screen from code and leads the player through it one panel at a time.
 * Show picks the first panel from the kind of match; the mission recap goes on, by way of an
 * optional coin video, to the reward list, and from there to the ranked recap, the rematch prompt
 * or straight out. Buttons call the step methods, while Update runs the timers of the reward list,
 * the mission label and the bot's answer. The match's rewards may arrive before or after the
 * recap's own timer, so two flags bring them together. Create has to run before Show.
 */
#include "battle/interface/endgame/EndgameBanner.h"

#include "backend/AuthenticationManager.h"
#include "base/text/Format.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/missions/MissionTracker.h"
#include "models/missions/Mission.h"
#include "runtime/InterfaceHooks.h"
#include "ui/missions/MissionControl.h"
#include "backend/AdsManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/MatchSetupPlayers.h"
#include "lobby/MatchmakingSession.h"
#include "models/economy/CoinBoost.h"
#include "models/player/PlayerStatusUpdate.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "utils/analytics/AnalyticsExtensions.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/extensions/RankExtensions.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "models/ranking/RankedStatus.h"
#include "models/ranking/RankedStatusDifference.h"
#include "battle/presentation/Tutorial.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/routines/Async.h"
#include "base/errors/Exception.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/advisor/Riruva.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

#include <cstdio>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Step = EndgameBanner::EndgameStep;

// Asks whether a match exists before touching the singleton. Callers get null when there is none
// and have to test for it.
Core::Match* CurrentMatch() { return Core::Match::IsCurrentlyInstanced() ? Core::Match::Singleton() : nullptr; }

// Both anchors sit at the parent's centre, so position is an offset from that centre and size is
// the full size. The title, at height 340 and 90 tall, spans 295 to 385 above the middle of the
// banner.
vx::ObjectRef<Engine::SceneObject> Box(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size) {
    auto object = Engine::SceneObject::Create(name, parent);
    auto rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

// Without a text this makes an empty placeholder that SetText later finds by its name, so the name
// given here must match the one used there.
void Label(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, int fontSize, std::string text = {}) {
    auto object = Box(name, parent, position, {1400.0f, 90.0f});
    auto label = object->AddComponent<Engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    label->SetText(std::move(text));
}

// A button of the banner: a plate, its caption, and what a click does.
void Action(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, const char* caption,
            vx::ObjectRef<EndgameBanner> banner, void (EndgameBanner::*action)()) {
    auto object = Box(name, parent, position, {360.0f, 90.0f});
    object->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.2f, 0.45f, 0.8f, 1.0f));
    auto button = object->AddComponent<Engine::Button>();
    Label("Caption", object.get(), {0.0f, 0.0f}, 36, caption);
    // The listener holds a reference instead of a plain pointer: a click that comes after the
    // banner was destroyed does nothing.
    button->onClick().AddListener([banner, action] {
        if (banner.alive()) ((*banner).*action)();
    });
}

// A button that waits for what its click starts and shows how that went.
void WaitingAction(const char* name, Engine::SceneObject* parent, Engine::Vector2 position, const char* caption,
                   vx::ObjectRef<EndgameBanner> banner, void (EndgameBanner::*action)(VexlingsButton*)) {
    auto object = Box(name, parent, position, {360.0f, 90.0f});
    auto plate = object->AddComponent<Engine::Image>();
    plate->SetColor(Engine::Color(0.2f, 0.6f, 0.3f, 1.0f));
    auto button = object->AddComponent<VexlingsButton>();
    button->SetTargetGraphic(plate);
    auto label = Box("Caption", object.get(), {0.0f, 0.0f}, {340.0f, 80.0f})->AddComponent<Engine::RichText>();
    label->SetFontSize(36);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    label->SetText(caption);
    button->Label = label;
    // The raw pointer names the button whose own click runs the listener. The banner is a separate
    // object with its own lifetime, so it is held by reference and tested first.
    VexlingsButton* raw = button.get();
    button->onClick().AddListener([banner, action, raw] {
        if (banner.alive()) ((*banner).*action)(raw);
    });
}

} // namespace

// Builds the panels up front, each inactive and named with ToString(step), which is the name Panel
// looks them up by. The banner comes back hidden; Show turns it on.
vx::ObjectRef<EndgameBanner> EndgameBanner::Create(Engine::SceneObject* canvasObject) {
    auto root = Box("EndgameBanner", canvasObject, {0.0f, 0.0f}, {1600.0f, 900.0f});
    root->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.05f, 0.05f, 0.12f, 0.85f));
    const vx::ObjectRef<EndgameBanner> banner = root->AddComponent<EndgameBanner>();
    Label("Title", root.get(), {0.0f, 340.0f}, 72);
    for (const Step step : {Step::MissionRecap, Step::VideoBoost, Step::Rewards, Step::RematchPrompt, Step::OpponentSurrendered,
                            Step::Hotseat, Step::Tutorial, Step::Ranked}) {
        auto panel = Box(ToString(step).c_str(), root.get(), {0.0f, -40.0f}, {1500.0f, 700.0f});
        panel->SetActive(false);
        Engine::SceneObject* p = panel.get();
        switch (step) {
        case Step::MissionRecap:
            Label("MatchRewards", p, {0.0f, 120.0f}, 44);
            // Centres 340 apart with cards 320 wide leave gaps of 20: the first card lies at -510,
            // the second at -170, the third at 170.
            for (std::size_t i = 0; i < MISSION_CARDS; ++i)
                banner->_missionIcons[i] = Controls::EntityMapped::MissionControl::Create(
                    "Mission " + std::to_string(i + 1), p, {320.0f, 200.0f}, {-510.0f + 340.0f * static_cast<float>(i), -40.0f});
            Label("MissionIncrease", p, {0.0f, 90.0f}, 40);
            banner->_missionIncreaseLabel = p->FindChild("MissionIncrease")->GetComponent<Engine::Text>();
            // Label makes a box 1400 wide; this one is cut to the width of a card because
            // ShowMissionIncrease places it over a single card. Its lower edge, 90 - 30 = 60,
            // meets the cards' upper edge, -40 + 100 = 60.
            banner->_missionIncreaseLabel->GetComponent<Engine::RectTransform>()->SetSizeDelta({320.0f, 60.0f});
            banner->_missionIncreaseLabel->gameObject()->SetActive(false);
            Action("MissionsNext", p, {0.0f, -220.0f}, "Next", banner, &EndgameBanner::ContinueAfterMissionsRecap);
            // Next stays hidden until ProceedWithRewards has gone through the match's rewards, so
            // the recap cannot be left by this button before they are sorted.
            p->FindChild("MissionsNext")->SetActive(false);
            break;
        case Step::VideoBoost:
            Label("Offer", p, {0.0f, 160.0f}, 44, "Watch a video to boost your coins?");
            // One offer per boost; the one the match earned shows.
            for (const auto boost : {Vexlings::Models::CoinBoost::Single, Vexlings::Models::CoinBoost::Double,
                                     Vexlings::Models::CoinBoost::Triple}) {
                // Adding a half before the cast rounds to the nearest whole percent: 49.99 becomes
                // 50.49 and is cut to 50, where a bare cast would give 49.
                const int bonus = static_cast<int>(Vexlings::Models::Extensions::ExtensionMethods::GetCoinMultiplier(boost) * 100.0f + 0.5f);
                auto offer = Box(ToString(boost).c_str(), p, {0.0f, 40.0f}, {1200.0f, 100.0f});
                Label("Bonus", offer.get(), {0.0f, 0.0f}, 56, vx::Format("+{0}% coins", bonus));
                offer->SetActive(false);
            }
            WaitingAction("Watch", p, {-220.0f, -220.0f}, "Watch", banner, &EndgameBanner::WatchVideoAds);
            Action("Decline", p, {220.0f, -220.0f}, "No, thanks", banner, &EndgameBanner::DeclineVideoAds);
            break;
        case Step::Rewards: Label("RewardList", p, {0.0f, 60.0f}, 44); break;
        case Step::RematchPrompt: {
            Label("Checkmarks", p, {0.0f, 120.0f}, 44);
            Label("WaitingForRematch", p, {0.0f, 20.0f}, 36, "Waiting for your opponent...");
            p->FindChild("WaitingForRematch")->SetActive(false);
            // A box of its own lets the prompt hide the rematch button by the name RematchButtons,
            // while Quit and Replay are switched separately.
            auto buttons = Box("RematchButtons", p, {-220.0f, -220.0f}, {400.0f, 100.0f});
            WaitingAction("Rematch", buttons.get(), {0.0f, 0.0f}, "Rematch", banner, &EndgameBanner::AskForRematch);
            Action("Quit", p, {220.0f, -220.0f}, "Quit", banner, &EndgameBanner::QuitMatch);
            Action("Replay", p, {0.0f, -330.0f}, "Replay", banner, &EndgameBanner::ShowReplay);
            break;
        }
        case Step::OpponentSurrendered:
            Label("SurrenderTitle", p, {0.0f, 160.0f}, 56);
            Label("SurrenderMalus", p, {0.0f, 40.0f}, 36);
            Action("Continue", p, {0.0f, -220.0f}, "Continue", banner, &EndgameBanner::ContinueAfterSurrenderRecap);
            break;
        case Step::Hotseat:
            Action("Quit", p, {0.0f, -220.0f}, "Quit", banner, &EndgameBanner::QuitMatch);
            Action("Replay", p, {0.0f, -330.0f}, "Replay", banner, &EndgameBanner::ShowReplay);
            break;
        case Step::Tutorial:
            Label("TutorialCheckmarks", p, {0.0f, 120.0f}, 44);
            Action("CollectTutorialRewards", p, {0.0f, -220.0f}, "Collect", banner, &EndgameBanner::ShowRewards);
            // ContinueAfterTutorial turns this on after the second training battle. The first one
            // leads on to the next battle instead and leaves it hidden.
            p->FindChild("CollectTutorialRewards")->SetActive(false);
            break;
        case Step::Ranked:
            Label("RankedText", p, {0.0f, 120.0f}, 40);
            Action("Quit", p, {0.0f, -220.0f}, "Quit", banner, &EndgameBanner::QuitMatch);
            Action("Replay", p, {0.0f, -330.0f}, "Replay", banner, &EndgameBanner::ShowReplay);
            break;
        default: break;
        }
    }
    root->SetActive(false);
    banner->SetCurrentStep(Step::MissionRecap);
    // Done at creation and not when the prompt opens: a proposal that arrives while the player
    // still reads the recap is kept in _opponentAnswer and shows once the prompt appears.
    banner->RegisterWithLobby();
    return banner;
}

// Looks the panel up by the name Create gave it. The result can be null, which is why the callers
// test it.
Engine::SceneObject* EndgameBanner::Panel(Step step) const {
    return gameObjectPtr()->FindChild(ToString(step)).get();
}

// Asking for the step that is already current changes nothing, neither the panels nor the flag in
// the match. Show therefore resets _currentStep before it sets the first step.
void EndgameBanner::SetCurrentStep(Step step) {
    if (step == _currentStep) return;
    _currentStep = step;
    // One panel shows at a time.
    for (const Step each : {Step::MissionRecap, Step::VideoBoost, Step::Rewards, Step::RematchPrompt, Step::OpponentSurrendered,
                            Step::Hotseat, Step::Tutorial, Step::Ranked})
        if (auto* panel = Panel(each)) panel->SetActive(each == step);
    // Worked out anew at each change of step, so it can also go back to false: the surrender
    // notice sets it, and continuing from there to the mission recap clears it.
    if (auto* match = CurrentMatch()) match->IsLastEndgameBannerStepShown = _shown && IsLastStepShown();
}

// Without a match no step counts as last. The surrender notice does count, although its Continue
// button still leads on to the mission recap.
bool EndgameBanner::IsLastStepShown() const {
    if (CurrentMatch() == nullptr) return false;
    switch (_currentStep) {
    case Step::RematchPrompt:
    case Step::OpponentSurrendered:
    case Step::Hotseat:
    // The ranked recap only leaves: the battle's back key may leave with it.
    case Step::Ranked: return true;
    default: return false;
    }
}

// Writes to the child of this name in every listed panel and then in the banner itself, which is
// how the title is reached. A name found nowhere is ignored, but a child that is found must have a
// Text component, because it is used untested. VideoBoost and Hotseat are not searched, so a text
// placed there needs its step added to this list and to the one in TextOf.
void EndgameBanner::SetText(const char* name, const std::string& text) {
    for (const Step step : {Step::MissionRecap, Step::Rewards, Step::RematchPrompt, Step::OpponentSurrendered, Step::Tutorial, Step::Ranked})
        if (auto* panel = Panel(step))
            if (auto child = panel->FindChild(name)) child->GetComponent<Engine::Text>()->SetText(text);
    if (auto child = gameObjectPtr()->FindChild(name)) child->GetComponent<Engine::Text>()->SetText(text);
}

// Searches in the same order as SetText but stops at the first hit, so with a name used twice the
// earlier panel is read. A name found nowhere gives an empty string.
std::string EndgameBanner::TextOf(const char* name) const {
    for (const Step step : {Step::MissionRecap, Step::Rewards, Step::RematchPrompt, Step::OpponentSurrendered, Step::Tutorial, Step::Ranked})
        if (auto* panel = Panel(step))
            if (auto child = panel->FindChild(name)) return child->GetComponent<Engine::Text>()->text();
    if (auto child = gameObjectPtr()->FindChild(name)) return child->GetComponent<Engine::Text>()->text();
    return {};
}

std::string EndgameBanner::TitleText() const { return TextOf("Title"); }
// The line break is there even when one or both halves are empty.
std::string EndgameBanner::RewardsText() const { return TextOf("MatchRewards") + "\n" + TextOf("RewardList"); }
std::string EndgameBanner::RankedText() const { return TextOf("RankedText"); }
std::string EndgameBanner::SurrenderText() const { return TextOf("SurrenderTitle") + "\n" + TextOf("SurrenderMalus"); }
std::string EndgameBanner::RematchText() const { return TextOf("Checkmarks"); }

// Gives null for an index past the last card and for a card that was destroyed. UpdateMissionIcon
// accepts that null and skips the card.
Controls::EntityMapped::MissionControl* EndgameBanner::MissionCard(std::size_t index) const {
    return index < MISSION_CARDS && _missionIcons[index].alive() ? _missionIcons[index].get() : nullptr;
}

// The label keeps its last text after Update hides it, so it is the active state that decides
// whether there is anything to report.
std::string EndgameBanner::MissionIncreaseText() const {
    return _missionIncreaseLabel.alive() && _missionIncreaseLabel->gameObjectPtr()->activeSelf() ? _missionIncreaseLabel->text() : std::string();
}

// Tells the gain as a share of the whole mission, not of what was left. From 3 by 2 towards 10
// gives "+20%", from 0 by 1 towards 20 gives "+5.0%", and from 8 by 2 towards 10 gives
// "Completed!".
std::string EndgameBanner::MissionIncreaseDescription(float initialAmount, float increase, float unlockAmount) {
    if (initialAmount + increase >= unlockAmount) return "Completed!";
    const float share = unlockAmount > 0.0f ? increase / unlockAmount : 0.0f;
    char text[32];
    // Below a tenth one decimal is kept, so that a gain of 0.4 percent does not read as "+0%".
    if (share < 0.1f) std::snprintf(text, sizeof text, "+%.1f%%", static_cast<double>(share) * 100.0);
    else std::snprintf(text, sizeof text, "+%.0f%%", static_cast<double>(share) * 100.0);
    return text;
}

// Sets up the cards and returns the delay at which the last of them moves, so that Show can time
// the match rewards after it. Cards move one after another: with two advanced missions they start
// at MISSION_RECAP_DELAY plus one and plus two times MISSION_PROGRESS_DELAY, and the second value
// is returned. A mission without progress adds no wait.
float EndgameBanner::ShowMissionRecap(Core::Match& match) {
    // This device's player: the right side when the left one is not played here or is the computer.
    const auto left = match.LeftOpponent();
    const bool leftIsLocal = left.alive() && left->IsLocallyOperated && !(left->PlayerInfo && Utils::ExtensionMethods::IsAi(left->PlayerInfo.get()));
    const auto local = leftIsLocal ? left : match.RightOpponent();
    float delay = MISSION_RECAP_DELAY;
    for (std::size_t i = 0; i < MISSION_CARDS; ++i) {
        // The try block is inside the loop, so a card that fails is logged and the remaining ones
        // are still filled.
        try {
            Missions::MissionTracker* tracker = nullptr;
            if (local.alive() && local->TrackedMissions && (*local->TrackedMissions)[i].alive()) tracker = (*local->TrackedMissions)[i].get();
            if (tracker == nullptr || !tracker->Mission) {
                Engine::Debug::LogError(vx::Format("Tracking is null for mission {0}", i + 1), this);
                // A card without a mission shows nothing.
                if (_missionIcons[i].alive()) _missionIcons[i]->gameObjectPtr()->SetActive(false);
                continue;
            }
            // Added before the card is set up, so the first card that moves also waits one
            // MISSION_PROGRESS_DELAY beyond the common start.
            if (tracker->ProgressIncrease() > 0.0f) delay += MISSION_PROGRESS_DELAY;
            UpdateMissionIcon(tracker, MissionCard(i), delay);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }
    return delay;
}

// Shows the old state at once and schedules the animation to the new one after `delay` seconds.
// Both the banner and the card may be gone by then, so the callbacks hold references and test them
// each time they run.
void EndgameBanner::UpdateMissionIcon(Missions::MissionTracker* tracker, Controls::EntityMapped::MissionControl* card, float delay) {
    if (tracker == nullptr || card == nullptr) return;
    try {
        // The card shows the mission as it stood when the match began.
        auto before = std::make_shared<Models::Mission>(*tracker->Mission);
        // Winding the amount back is done on a copy; on the tracker's own mission it would
        // overwrite the real progress.
        before->SetCurrentAmount(tracker->InitialAmount);
        card->gameObjectPtr()->SetActive(true);
        card->SetRelatedEntity(before);
        const float increase = tracker->ProgressIncrease();
        // With no gain, or with a mission already completed before the match, the card stays as it
        // is and the delay goes unused.
        if (increase <= 0.0f || before->IsCompleted()) return;
        const float initial = tracker->InitialAmount;
        const std::string words = MissionIncreaseDescription(initial, increase, before->UnlockAmount);
        const vx::ObjectRef<EndgameBanner> self(this);
        const vx::ObjectRef<Controls::EntityMapped::MissionControl> cardRef(card);
        Utils::Coroutines::Async::Call(delay, Utils::Coroutines::Async::Action([self, cardRef, initial, increase, words] {
            if (!self.alive() || !cardRef.alive()) return;
            // Counted from the start of the animation, the card has grown at 0.2 s; then the bar
            // begins to fill for 1.2 s and the label appears for 2 s. The card starts to shrink at
            // 2.0 s and is back to size at 2.2 s, about when the label goes.
            Engine::Tweens::ScaleTo(*cardRef->gameObjectPtr(), {1.33f, 1.33f, 1.0f}, 0.2f)->SetUnscaled(true).OnComplete([self, cardRef, initial, increase, words] {
                if (!self.alive() || !cardRef.alive()) return;
                cardRef->ShowProgress(initial + increase, 1.2f, initial);
                self->ShowMissionIncrease(words, cardRef->gameObjectPtr()->transform().position().x);
            });
            Engine::Tweens::ScaleTo(*cardRef->gameObjectPtr(), {1.0f, 1.0f, 1.0f}, 0.2f)->SetDelay(2.0f).SetUnscaled(true);
        }));
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

// One label serves all the cards. It is moved sideways over the card that advanced and keeps its
// height; a call while it still shows moves it on and starts its two seconds again.
void EndgameBanner::ShowMissionIncrease(const std::string& text, float x) {
    if (!_missionIncreaseLabel.alive()) return;
    Engine::SceneObject& label = *_missionIncreaseLabel->gameObjectPtr();
    auto position = label.transform().position();
    position.x = x;
    label.transform().SetPosition(position);
    _missionIncreaseLabel->SetText(text);
    label.SetActive(true);
    _missionIncreaseHideAt = Engine::Time::unscaledTimeAsDouble() + 2.0;
}

// Runs when the recap's animations are done. If the rewards have not been processed yet it just
// leaves a note in _matchRewardApplicationNeeded, and ProceedWithRewards then schedules a second
// call. Whichever side is later, the level is tested after _xpBefore and _matchXp were read from
// the rewards.
void EndgameBanner::ApplyMatchRewards() {
    if (!_rewardsProcessed) {
        _matchRewardApplicationNeeded = true;
        return;
    }
    _matchRewardApplicationNeeded = false;
    // The experience reaches the player's bar: crossing a level is celebrated, once per level.
    if (_matchXp > 0 && Models::Player::XpToLevel(_xpBefore + _matchXp) > Models::Player::XpToLevel(_xpBefore))
        ApiProxy::AuthenticationManager::NotifyLevelUp(_xpBefore + _matchXp);
}

// Takes itself off the hook, so a later level-up elsewhere does not reach this banner, and gives
// back the Next button that ProceedWithRewards had disabled.
void EndgameBanner::LevelUpPanel_Dismissed() {
    Utils::LevelUpHooks::Dismissed.Remove(VX_BIND(this, &EndgameBanner::LevelUpPanel_Dismissed));
    _waitingForLevelUp = false;
    if (auto* panel = Panel(Step::MissionRecap))
        if (auto next = panel->FindChild("MissionsNext"))
            if (auto button = next->GetComponent<Engine::Button>(); button.alive()) button->SetInteractable(true);
}

// Opens the banner for the current match; further calls do nothing because _shown stays set.
// Tutorial and hotseat matches leave early, without a mission recap and without waiting for
// rewards. The others start the recap, time the level test after its last card, and take the
// rewards now or when the match announces them.
void EndgameBanner::Show() {
    Core::Match* match = CurrentMatch();
    if (match == nullptr || _shown) return;
    _shown = true;
    gameObjectPtr()->SetActive(true);
    const auto winner = match->Winner();
    // The computer can be operated on this device too, so its win would pass the first test;
    // asking whether the winner is an AI turns it into a defeat.
    _victory = winner.alive() && winner->IsLocallyOperated && !(winner->PlayerInfo && Utils::ExtensionMethods::IsAi(winner->PlayerInfo.get()));
    Step first = Step::MissionRecap;
    // A tutorial match is a hotseat match as well, so it has to be tested before the plain hotseat
    // case, which would otherwise take it.
    const bool tutorial = match->Hotseat() && ApiProxy::MatchSetup::OpponentType() == Vexlings::Models::OpponentType::TutorialLocalAi;
    if (tutorial) {
        first = Step::Tutorial;
        ShowTutorialCheckmarks(match->CurrentlyPlayedTutorialStep);
    } else if (match->Hotseat()) {
        first = Step::Hotseat;
    } else if (match->HasOpponentSurrendered()) {
        first = Step::OpponentSurrendered;
        SetText("SurrenderTitle", std::string("Opponent ") +
                                      (match->SurrenderType() == Vexlings::Models::MatchStatus::Expired ? "disqualified" : "surrendered"));
        const auto turn = match->CurrentTurnInPlace();
        // The turn in progress is not counted: turn number 4 means the match lasted 3 turns.
        // Without a turn the result is -1, which falls under the match that never started.
        const std::int32_t n = (turn ? turn->TurnNumber : 0) - 1;
        const float share = Vexlings::Models::Reward::GetVictoryRewardsPercent(n);
        std::string malus;
        // The order matters: a full share is tested first, then a match without a finished turn,
        // and the rest is worded as "no" or "halved" depending on whether the share is above zero.
        if (share >= 1.0f) malus = "But you battled long enough: you will get full victory rewards";
        else if (n <= 0) malus = "Unfortunately, since this match never started, you will get no victory rewards";
        else
            malus = vx::Format("Unfortunately, since this match lasted only {0} turn{1}, your will get {2} victory rewards", n,
                               n == 1 ? "" : "s", share <= 0.0f ? "no" : "halved");
        SetText("SurrenderMalus", malus);
    }
    // The step is chosen once the banner counts as shown, so the back key learns of it.
    _currentStep = Step::NotInitialized;
    SetCurrentStep(first);
    SetText("Title", _victory ? "YOU WIN!" : "YOU LOSE");
    // No mission recap runs in a hotseat match, so its cards would stand there without content.
    if (match->Hotseat())
        for (auto& card : _missionIcons)
            if (card.alive()) card->gameObjectPtr()->SetActive(false);
    if (tutorial) {
        const vx::ObjectRef<EndgameBanner> self(this);
        Utils::Coroutines::Async::Call(TUTORIAL_HINT_DELAY, Utils::Coroutines::Async::Action([self] {
                                           if (self.alive()) self->ContinueAfterTutorial();
                                       }));
        return;
    }
    // From here on there is a remote match with missions and rewards; a plain hotseat match just
    // waits for Quit or Replay.
    if (match->Hotseat()) return;
    const float lastMove = ShowMissionRecap(*match);
    {
        const vx::ObjectRef<EndgameBanner> self(this);
        // Counted from the last card's move. The match may have ended in between, so it is looked
        // up again along with the banner.
        Utils::Coroutines::Async::Call(lastMove + MATCH_REWARDS_DELAY, Utils::Coroutines::Async::Action([self] {
                                           if (self.alive() && CurrentMatch() != nullptr) self->ApplyMatchRewards();
                                       }));
    }
    // A pause that is already on means the rewards are there, and they are handled at once;
    // otherwise the match's announcement brings them.
    if (match->RewardsPause) ProceedWithRewards();
    else match->RewardsAvailable.Subscribe(VX_BIND(this, &EndgameBanner::ProceedWithRewards));
}

// Takes over the match's rewards, once: the subscription is dropped and _rewardsProcessed stops a
// second run, which would otherwise build the recap again. It fills the recap line, notes the
// experience, opens the way to Next and holds it back if a level was crossed.
void EndgameBanner::ProceedWithRewards() {
    Core::Match* match = CurrentMatch();
    if (match == nullptr || _rewardsProcessed) return;
    match->RewardsAvailable.Unsubscribe(VX_BIND(this, &EndgameBanner::ProceedWithRewards));
    _rewardsProcessed = true;
    const auto cause = _victory ? Vexlings::Models::RewardCause::MatchWon : Vexlings::Models::RewardCause::MatchLost;
    std::string recap;
    // Taken by reference because AvoidShowing has to stick to the match's own list, which
    // ShowNextReward reads later.
    for (auto& reward : match->MatchRewards) {
        if (reward.Cause != cause) continue;
        // Experience and coins are told on the recap; the reward show skips them.
        if (reward.Type == Vexlings::Models::RewardType::Experience) {
            reward.AvoidShowing = true;
            // The cast that follows works on a pointer, so additional info of another type gives
            // null and leaves _xpBefore as it was instead of throwing.
            _matchXp = reward.Content;
            // The answer's experience is the player's already; the reward keeps what he had before.
            if (const auto* before = std::any_cast<std::int32_t>(&reward.AdditionalInfo)) _xpBefore = *before;
            recap += vx::Format("+{0} XP  ", reward.Content);
        } else if (reward.Type == Vexlings::Models::RewardType::Coins) {
            reward.AvoidShowing = true;
            recap += vx::Format("+{0} coins  ", reward.Content);
        }
    }
    // 120 experience and 40 coins read "+120 XP  +40 coins  ". Without either of them the line is
    // empty.
    SetText("MatchRewards", recap);
    if (auto* panel = Panel(Step::MissionRecap))
        if (auto next = panel->FindChild("MissionsNext")) next->SetActive(true);
    // A level crossed: the recap waits for its celebration to close.
    if (_matchXp > 0 && Models::Player::XpToLevel(_xpBefore + _matchXp) > Models::Player::XpToLevel(_xpBefore)) {
        // The level test above must stay the same as the one in ApplyMatchRewards. Next is
        // disabled here and enabled again in LevelUpPanel_Dismissed, so if this test held and the
        // other did not, no celebration would be asked for and the button would stay dead.
        _waitingForLevelUp = true;
        if (auto* panel = Panel(Step::MissionRecap))
            if (auto next = panel->FindChild("MissionsNext"))
                if (auto button = next->GetComponent<Engine::Button>(); button.alive()) button->SetInteractable(false);
        // Removed before it is added, so that the hook holds this handler once.
        Utils::LevelUpHooks::Dismissed.Remove(VX_BIND(this, &EndgameBanner::LevelUpPanel_Dismissed));
        Utils::LevelUpHooks::Dismissed.Add(VX_BIND(this, &EndgameBanner::LevelUpPanel_Dismissed));
    }
    // The recap's timer has already run and found no rewards, so the level test is made up for
    // here, 2.5 seconds after the recap line appears.
    if (_matchRewardApplicationNeeded) {
        const vx::ObjectRef<EndgameBanner> self(this);
        Utils::Coroutines::Async::Call(2.5f, Utils::Coroutines::Async::Action([self] {
                                           if (self.alive() && CurrentMatch() != nullptr) self->ApplyMatchRewards();
                                       }));
    }
}

// A surrendered match joins the normal path here; the recap was already filled by Show behind the
// notice.
void EndgameBanner::ContinueAfterSurrenderRecap() { SetCurrentStep(Step::MissionRecap); }

// Chooses between the coin video and the reward list. The video is offered to a local winner who
// has a boost available and whose victory brings rewards; in other cases the rewards follow
// directly.
void EndgameBanner::ContinueAfterMissionsRecap() {
    Core::Match* match = CurrentMatch();
    if (match == nullptr) return;
    const auto winner = match->Winner();
    if (winner.alive() && winner->IsLocallyOperated) {
        const auto turn = match->CurrentTurnInPlace();
        // Against an opponent who surrendered, the offer depends on the share for the finished
        // turns: with a share of zero there is nothing to boost. A match played to its end is
        // eligible without that test.
        const bool eligible = !match->HasOpponentSurrendered() ||
                              Vexlings::Models::Reward::GetVictoryRewardsPercent((turn ? turn->TurnNumber : 0) - 1) > 0.0f;
        const auto boost = match->AvailableCoinBoost;
        if (eligible && boost != Vexlings::Models::CoinBoost::NotAvailable) {
            SetCurrentStep(Step::VideoBoost);
            if (auto* panel = Panel(Step::VideoBoost))
                for (const auto each : {Vexlings::Models::CoinBoost::Single, Vexlings::Models::CoinBoost::Double,
                                        Vexlings::Models::CoinBoost::Triple})
                    if (auto offer = panel->FindChild(ToString(each))) offer->SetActive(each == boost);
            Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::AdOffer, std::string(ApiProxy::AdsManager::ENDGAME_BOOST_PLACEMENT),
                                            ToString(boost));
            return;
        }
        Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::VideoBoost, std::string("Not eligible"), 0);
    }
    ShowRewards();
}

// The refusal is logged with the boost that was turned down, then the rewards follow. Without a
// match the log entry is left out.
void EndgameBanner::DeclineVideoAds() {
    if (Core::Match* match = CurrentMatch())
        Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::VideoBoost, std::string("Declined"), ToString(match->AvailableCoinBoost));
    ShowRewards();
}

void EndgameBanner::WatchVideoAds(VexlingsButton* caller) {
    // Wraps the button's own handler, so the button follows the ad while the success handler added
    // below moves the banner on. Without a caller there is just the banner's part.
    auto watched = Utils::CallbacksExtensions::WrapNew<Engine::AdShowResult>(caller ? caller->AsHandler() : nullptr);
    const vx::ObjectRef<EndgameBanner> self(this);
    // Watched, skipped or failed, the rewards follow: a failure has been shown on the button.
    watched->AddSuccessHandler([self] {
        if (self.alive()) self->ShowRewards();
    });
    ApiProxy::AdsManager::ShowAd(watched, ApiProxy::AdsManager::ENDGAME_BOOST_PLACEMENT);
}

// Starts the list from its beginning and leaves the rest to Update, which calls ShowNextReward
// whenever the time is up. It is reached from the recap, from both answers to the video offer and
// from the tutorial's Collect button.
void EndgameBanner::ShowRewards() {
    Core::Match* match = CurrentMatch();
    if (match == nullptr) return;
    SetCurrentStep(Step::Rewards);
    // The banner shows the rewards now: the pause they waited under is over.
    match->RewardsPause = false;
    _rewardLines.clear();
    _nextReward = 0;
    _rewardShowRunning = true;
    // Due at once, so the first reward appears with the next Update and not after a full interval.
    _nextRewardAt = Engine::Time::unscaledTimeAsDouble();
}

// Adds one line per call and skips rewards that were told on the recap or have no content. With
// experience, coins and one further reward, the first call passes over two and shows the third;
// the next call finds the list at its end.
void EndgameBanner::ShowNextReward() {
    Core::Match* match = CurrentMatch();
    if (match == nullptr) return;
    const auto& rewards = match->MatchRewards;
    while (_nextReward < rewards.size() && (rewards[_nextReward].AvoidShowing || !rewards[_nextReward].HasContent())) ++_nextReward;
    // The end is noticed one interval after the last line was added, so the last reward stays
    // readable before the banner moves on.
    if (_nextReward >= rewards.size()) {
        _rewardShowRunning = false;
        HandleRewardsEnded();
        return;
    }
    const auto& reward = rewards[_nextReward++];
    _rewardLines += vx::Format("{0}: {1}\n", reward.Type, reward.Content);
    SetText("RewardList", _rewardLines);
    // The next call is timed from now, so a slow frame delays the lines that follow instead of
    // showing several at once.
    _nextRewardAt = Engine::Time::unscaledTimeAsDouble() + REWARD_SHOW_SECONDS;
}

// Accepts just the two playable steps and throws for others. The first box is ticked in both
// cases, the second after SecondStep: after the first battle it reads "[x]" and "[ ]".
void EndgameBanner::ShowTutorialCheckmarks(Vexlings::Models::TutorialStep step) {
    using Vexlings::Models::TutorialStep;
    if (step != TutorialStep::FirstStep && step != TutorialStep::SecondStep)
        throw vx::NotSupportedException(vx::Format("The tutorial has no step {0}", ToString(step)));
    SetText("TutorialCheckmarks", vx::Format("Training battle 1: {0}   Training battle 2: {1}", "[x]",
                                             step == TutorialStep::SecondStep ? "[x]" : "[ ]"));
}

// Runs some time after Show and picks the advisor's closing hint by battle and result. After the
// first battle the hint itself leads to the second match; after the second one the Collect button
// appears and leads to the rewards.
void EndgameBanner::ContinueAfterTutorial() {
    using Vexlings::Models::TutorialStep;
    Core::Match* match = CurrentMatch();
    if (match == nullptr) return;
    const TutorialStep step = match->CurrentlyPlayedTutorialStep;
    if (step != TutorialStep::FirstStep && step != TutorialStep::SecondStep)
        throw vx::NotSupportedException(vx::Format("The tutorial has no step {0}", ToString(step)));
    std::string name = ToString(step);
    // Hint sections are named after the battle and its outcome: "FirstStep" becomes "FirstMatch",
    // and then "FirstMatch_GameLost" or "FirstMatch_GameWon". Renaming a tutorial step or a
    // section breaks this link, and the hint is then not found.
    name.replace(name.find("Step"), 4, "Match");
    const auto winner = match->Winner();
    const bool computerWon = winner.alive() && winner->PlayerInfo && Utils::ExtensionMethods::IsAi(winner->PlayerInfo.get());
    name += computerWon ? "_GameLost" : "_GameWon";
    const auto hints = HintCollection::SceneHints();
    Hint* endgameHint = hints.alive() && hints->HasSection(name) ? (*hints)[name] : nullptr;
    if (endgameHint == nullptr) {
        Engine::Debug::LogError("'endgameHint' is null", this);
        // Leaving here also skips the Collect button and the step to the second match, as both
        // depend on the hint.
        return;
    }
    if (step == TutorialStep::SecondStep) {
        if (auto* panel = Panel(Step::Tutorial))
            if (auto collect = panel->FindChild("CollectTutorialRewards")) collect->SetActive(true);
    } else {
        const vx::ObjectRef<Core::Match> battle(match);
        // Leaving the hint takes the player to the second match.
        Hint* last = endgameHint;
        while (last->Next.alive()) last = last->Next.get();
        // Attached to the last hint of the chain, so the player can read all of them first. The
        // reward list is not opened after the first battle, so the pause it would have lifted is
        // lifted here.
        last->OnBeforeProceed += [battle](Hint::NextHintToShow&) {
            if (battle.alive()) battle->RewardsPause = false;
            if (auto* tutorial = Tutorial::Singleton()) tutorial->StartSecondMatch();
        };
    }
    Riruva::Show(endgameHint);
}

// Decides where the banner goes after the last reward. The order of the tests matters: the
// tutorial goes back to the hub, a ranked match gets its recap even if a rematch were possible,
// and a match without a reachable opponent is left at once.
void EndgameBanner::HandleRewardsEnded() {
    Core::Match* match = CurrentMatch();
    if (match == nullptr) return;
    if (ApiProxy::MatchSetup::OpponentType() == Vexlings::Models::OpponentType::TutorialLocalAi) {
        // The tutorial leaves the newcomer at level 2 at least, back in the hub.
        if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer())
            player->ExperiencePoints = std::max(player->ExperiencePoints, Models::Player::LevelToXp(2));
        Utils::Coroutines::Async::Call(1.0f, Utils::Coroutines::Async::Action([] { Utils::ExecutionFlow::Load(Utils::Scene::MainMenu); }));
        return;
    }
    const auto remote = match->GetRemoteOpponent();
    const std::shared_ptr<Models::Player> opponent = remote.alive() ? remote->PlayerInfo : nullptr;
    // A bot can be asked at any time, a person just while still in the game. A missing opponent
    // and one who surrendered rule the rematch out.
    const bool rematchPossible = opponent && !match->HasOpponentSurrendered() &&
                                 (opponent->IsOnlineBot() || opponent->Status() == Vexlings::PlayerStatus::Ingame);
    // Tested as a flag because the opponent type can carry others beside it.
    if (vx::HasFlag(ApiProxy::MatchSetup::OpponentType(), Vexlings::Models::OpponentType::RankedOpponent)) ProceedToRankedRecap();
    else if (rematchPossible) ProceedToRematchChoice(opponent);
    else QuitMatch();
}

// The step is set before anything is looked up, so Quit and Replay are there even when a standing
// is missing and the text stays empty.
void EndgameBanner::ProceedToRankedRecap() {
    SetCurrentStep(Step::Ranked);
    Core::Match* match = CurrentMatch();
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    if (match == nullptr || !player || !player->CurrentRankedStatus || !match->RankedStatusBefore) return;
    const auto difference = Models::Extensions::ExtensionMethods::GetDifference(*player->CurrentRankedStatus, *match->RankedStatusBefore);
    try {
        SetText("RankedText", GetRankedProgressDescription(difference, _victory ? "white" : "#ff7777"));
    } catch (...) {
        // A standing the series tables do not know (an ended season) leaves the sentence out, not the way home.
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

// Can be called again without harm, as the flag stops a second registration. Without a lobby
// nothing is registered and the flag stays off, which tells OnDestroy that there is nothing to
// undo.
void EndgameBanner::RegisterWithLobby() {
    if (_registeredWithLobby || !ApiProxy::LobbyClient::IsCurrentlyInstanced()) return;
    ApiProxy::LobbyClient::Singleton()->AddMessageHandler(Models::Proxy::BinaryMessages::BinaryMessageType::RematchProposed,
                                                          VX_BIND(this, &EndgameBanner::HandleRematchProposal),
                                                          Utils::Scene::Battlefield, true);
    _registeredWithLobby = true;
}

// Removes the handler before adding it, so following twice still leaves one subscription. Stopping
// also gives up the share in the opponent, which makes a second stop do nothing.
void EndgameBanner::FollowOpponent(bool follow) {
    if (_followedOpponent) _followedOpponent->PlayerStatusChanged.Remove(VX_BIND(this, &EndgameBanner::HandleOpponentLeave));
    if (!follow) _followedOpponent.reset();
    else if (_followedOpponent) _followedOpponent->PlayerStatusChanged.Add(VX_BIND(this, &EndgameBanner::HandleOpponentLeave));
}

// The flag keeps adding and removing in pairs, so a repeated request to ask for a rematch does not
// subscribe PlayRematch twice.
void EndgameBanner::FollowMatchFound(bool follow) {
    if (follow == _followsMatchFound || !ApiProxy::LobbyClient::IsCurrentlyInstanced()) return;
    auto& found = ApiProxy::LobbyClient::Singleton()->Matchmaking().MatchFound;
    if (follow) found.Add(VX_BIND(this, &EndgameBanner::PlayRematch));
    else found.Remove(VX_BIND(this, &EndgameBanner::PlayRematch));
    _followsMatchFound = follow;
}

// A child that does not exist is passed over. PlayRematch destroys Quit, and the timer of
// PlayerAcceptsRematch may still ask for it afterwards.
void EndgameBanner::ShowPromptChild(const char* name, bool visible) {
    if (auto* panel = Panel(Step::RematchPrompt))
        if (auto child = panel->FindChild(name)) child->SetActive(visible);
}

void EndgameBanner::ProceedToRematchChoice(const std::shared_ptr<Models::Player>& opponent) {
    if (ReplayManager::IsActive() || !opponent) return;
    SetCurrentStep(Step::RematchPrompt);
    _opponentIsBot = opponent->IsOnlineBot();
    // Has to be set before FollowOpponent, which subscribes to whatever player is stored here.
    _followedOpponent = opponent;
    FollowOpponent(true);
    // Written on opening because the opponent may have answered already; the line then starts with
    // that answer instead of a question mark.
    SetRematchCheckmarkText();
    if (_opponentIsBot) {
        // The bot answers in its own time, drawn by the engine's generator: looks only.
        _botAnswerPending = true;
        _botAnswerAt = Engine::Time::unscaledTimeAsDouble() + Engine::Random::Range(0.0f, BOT_ANSWER_MOST_SECONDS);
    }
}

// The button's click comes in here; the other overload is also called by Update when the bot
// agrees, without a button.
void EndgameBanner::AskForRematch(VexlingsButton* caller) {
    AskForRematch(caller ? std::static_pointer_cast<ISuccessFailureHandler<void>>(caller->AsHandler()) : nullptr, false);
}

// Asks for a rematch, for the player or, with isBot set, as the follow-up to the bot's yes.
// Against a person the servers are called at the first click. Against a bot both sides have to
// agree first: if the bot said yes before, the click calls them; if the click comes first, it goes
// without them and Update repeats the call once the bot agrees. Outside the prompt the request is
// dropped.
void EndgameBanner::AskForRematch(std::shared_ptr<ISuccessFailureHandler<void>> caller, bool isBot) {
    if (IsDestroyed() || _currentStep != Step::RematchPrompt) return;
    ShowPromptChild("Replay", false);
    if (_opponentIsBot && !isBot) _wantsToRematchAgainstBot = true;
    // A person hears of it through the servers; the bot only once it took the rematch.
    const bool callServers = !_opponentIsBot || (_botRematched && _wantsToRematchAgainstBot);
    // Subscribed before the request goes out, so a match found right after it is not missed.
    if (callServers) FollowMatchFound(true);
    auto callbacks = Utils::CallbacksExtensions::WrapNew(std::move(caller));
    const vx::ObjectRef<EndgameBanner> self(this);
    callbacks->AddSuccessHandler([self] {
        if (self.alive()) self->PlayerAcceptsRematch();
    });
    try {
        ApiProxy::MatchSetup::AskForRematch(callbacks, callServers);
    } catch (...) {
        // An exception is passed on as a failure, so whoever waits on the callbacks hears of it as
        // of any other refusal.
        Utils::CallbacksExtensions::Fail(callbacks, "Unable to ask for a rematch", std::current_exception());
    }
}

// Reached when the request succeeded. It ticks the player's side and takes away both the rematch
// button and Quit, so the player waits for a while; Quit returns after QUIT_AGAIN_AFTER_REQUEST.
void EndgameBanner::PlayerAcceptsRematch() {
    if (IsDestroyed()) return;
    SetRematchCheckmark(true, true);
    ShowPromptChild("RematchButtons", false);
    ShowPromptChild("Quit", false);
    // Whatever the other says meanwhile, the way out comes back.
    const vx::ObjectRef<EndgameBanner> self(this);
    Utils::Coroutines::Async::Call(QUIT_AGAIN_AFTER_REQUEST, Utils::Coroutines::Async::Action([self] {
                                       if (self.alive()) self->ShowPromptChild("Quit", true);
                                   }));
}

// The message's content is not needed: its arrival is the opponent's yes.
void EndgameBanner::HandleRematchProposal(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> /*message*/,
                                          std::shared_ptr<Callbacks<void>> /*callbacks*/) {
    if (IsDestroyed()) return;
    SetRematchCheckmark(false, true);
}

// Called when matchmaking has found the new match. It closes the way out, stops listening and
// marks the opponent as agreed; _rematched makes it run once. Without a Quit button nothing
// happens and the flag stays off.
void EndgameBanner::PlayRematch() {
    if (IsDestroyed() || _rematched) return;
    auto* panel = Panel(Step::RematchPrompt);
    const auto quit = panel ? panel->FindChild("Quit") : vx::ObjectRef<Engine::SceneObject>();
    if (!quit) return;
    // Set before the rest, because a leave timer that is already running checks this flag and must
    // not turn the rematch into a refusal.
    _rematched = true;
    Engine::Destroy(quit.get());
    FollowOpponent(false);
    FollowMatchFound(false);
    SetRematchCheckmark(false, true);
}

// A status other than in the game may mean that the opponent left, but it can also change on the
// way into the rematch. The refusal therefore waits for OPPONENT_LEAVE_GRACE and is dropped if the
// match was found meanwhile.
void EndgameBanner::HandleOpponentLeave(std::shared_ptr<Models::Player> opponent,
                                        std::shared_ptr<const Models::PlayerStatusUpdate> /*oldStatus*/) {
    if (!opponent || opponent->Status() == Vexlings::PlayerStatus::Ingame || _rematched) return;
    const vx::ObjectRef<EndgameBanner> self(this);
    Utils::Coroutines::Async::Call(OPPONENT_LEAVE_GRACE, Utils::Coroutines::Async::Action([self] {
                                       if (self.alive() && !self->_rematched) self->SetRematchCheckmark(false, false);
                                   }));
}

// Records one side's answer and adjusts the prompt. The optional values feed the text and tell
// "not answered" from "no"; the plain flags next to them hold just whether a side agreed.
void EndgameBanner::SetRematchCheckmark(bool yourself, bool accepted) {
    if (IsDestroyed()) return;
    if (yourself) {
        _ownAnswer = accepted;
        _playerAcceptedRematch = accepted;
        // The waiting line is shown while the player has agreed and the opponent has not. If the
        // opponent agreed first, it stays hidden.
        ShowPromptChild("WaitingForRematch", accepted && !_opponentAcceptedRematch);
    } else {
        _opponentAnswer = accepted;
        _opponentAcceptedRematch = accepted;
        if (!accepted) {
            // A refusal leaves only the ways out.
            ShowPromptChild("RematchButtons", false);
            ShowPromptChild("Quit", true);
            ShowPromptChild("Replay", true);
        }
        ShowPromptChild("WaitingForRematch", false);
    }
    SetRematchCheckmarkText();
}

// With the player's yes and no answer yet from the other side this reads "You: yes   Opponent: ?".
void EndgameBanner::SetRematchCheckmarkText() {
    const auto mark = [](const std::optional<bool>& answer) { return answer ? (*answer ? "yes" : "no") : "?"; };
    SetText("Checkmarks", vx::Format("You: {0}   Opponent: {1}", mark(_ownAnswer), mark(_opponentAnswer)));
}

// On the rematch prompt the player's own no is recorded before the match is left. Without a match
// the click has no effect.
void EndgameBanner::QuitMatch() {
    Core::Match* match = CurrentMatch();
    if (match == nullptr) return;
    if (_currentStep == Step::RematchPrompt) SetRematchCheckmark(true, false);
    match->GoBackToMainMenu();
}

// Drives the three timers on unscaled time, so they go on when the game's time is slowed or
// stopped.
void EndgameBanner::Update() {
    const double now = Engine::Time::unscaledTimeAsDouble();
    // Zero stands for a timer that is not set, so the label is hidden once and not again in every
    // frame.
    if (_missionIncreaseLabel.alive() && _missionIncreaseHideAt > 0.0 && now >= _missionIncreaseHideAt) {
        _missionIncreaseHideAt = 0.0;
        _missionIncreaseLabel->gameObjectPtr()->SetActive(false);
    }
    if (_rewardShowRunning && now >= _nextRewardAt) ShowNextReward();
    if (_botAnswerPending && now >= _botAnswerAt) {
        // Cleared before the answer is drawn, so the bot decides once.
        _botAnswerPending = false;
        _botRematched = Engine::Random::value() < BOT_REMATCH_CHANCE;
        SetRematchCheckmark(false, _botRematched);
        // The player asked before the bot decided. _botRematched is already set at this point, and
        // that is what makes this second request go to the servers.
        if (_botRematched && _wantsToRematchAgainstBot) AskForRematch(nullptr, true);
    }
}

// When the application shuts down nothing is unhooked. Otherwise each registration is undone if it
// was made, and the lobby is asked for again because it may be gone before the banner.
void EndgameBanner::OnDestroy() {
    if (Utils::ExecutionFlow::IsApplicationShuttingDown()) return;
    if (_registeredWithLobby && ApiProxy::LobbyClient::IsCurrentlyInstanced())
        ApiProxy::LobbyClient::Singleton()->RemoveMessageHandler(Models::Proxy::BinaryMessages::BinaryMessageType::RematchProposed,
                                                                 VX_BIND(this, &EndgameBanner::HandleRematchProposal));
    _registeredWithLobby = false;
    FollowMatchFound(false);
    FollowOpponent(false);
}

// Takes the banner off the level-up hook and the match's announcement, which OnDestroy does not
// cover. Stopping to follow the opponent may happen in both places; the second time finds no
// player and does nothing.
void EndgameBanner::ReleaseReferences() {
    Utils::LevelUpHooks::Dismissed.Remove(VX_BIND(this, &EndgameBanner::LevelUpPanel_Dismissed));
    if (auto* match = CurrentMatch()) match->RewardsAvailable.Unsubscribe(VX_BIND(this, &EndgameBanner::ProceedWithRewards));
    FollowOpponent(false);
}

// Hides the banner without destroying it, so its step and answers are kept while the replay is on.
void EndgameBanner::ShowReplay() {
    // The booth takes the screen over: its thumbnails of the match's turns replace the banner.
    if (auto go = gameObject(); go.alive()) go->SetActive(false);
    ReplayManager::Singleton()->ShowTurnsThumbnails();
}

} // namespace Vexlings::Game::Battlefield::GUI
