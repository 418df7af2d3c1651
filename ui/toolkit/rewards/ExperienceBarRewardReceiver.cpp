/*
 * Plays an experience reward on the bar as a queue of steps. ReceiveReward has ChangeDetails::Get
 * cut the amount at level thresholds, and the queue hands each step to ProcessIncrement, which
 * animates the bar and returns through HandleBarUpdateCompleted. That method marks the step
 * complete in the queue, after a wait when a level was gained. _currentlyDisplayedXp moves along
 * with the steps and feeds the label and the bar's text. _pendingReports counts accepted rewards
 * not yet reported to RewardManager. Awake must run first, because it creates the queue and finds
 * the bar.
 */
#include "ui/toolkit/rewards/ExperienceBarRewardReceiver.h"

#include "backend/AuthenticationManager.h"
#include "utils/audio/ProgressSoundType.h"
#include "ui/toolkit/rewards/RewardManager.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/bars/ProgressBar.h"
#include "utils/extensions/PlaybackExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Models::Player;
using Utils::Coroutines::Async;

// How long the bar stays full after a level-up before it empties for the next step.
constexpr float kLevelUpWait = 3.0f;

} // namespace

std::int16_t ExperienceBarRewardReceiver::ChangeDetails::StartingLevel() const { return Player::XpToLevel(StartingXp); }
std::int16_t ExperienceBarRewardReceiver::ChangeDetails::EndingLevel() const { return Player::XpToLevel(EndingXp); }

std::string ExperienceBarRewardReceiver::ChangeDetails::ToString() const {
    return vx::Format("{0} -> {1} xp", StartingXp, EndingXp);
}

// Walks from the starting total to the final one, cutting at each level threshold. If the next
// level started at 100 and the one after at 250, 50 xp from 80 would give 80 -> 100 and then 100
// -> 130, the second marked as the last. Without an initial total and without a logged-in player
// the walk starts at 0.
std::vector<ExperienceBarRewardReceiver::ChangeDetails> ExperienceBarRewardReceiver::ChangeDetails::Get(
    std::int32_t xpToAssign, float minTime, float maxTime, float threshold, std::optional<std::int32_t> initialXp,
    std::shared_ptr<const Models::Reward> reward) {
    std::vector<ChangeDetails> steps;
    if (xpToAssign <= 0) return steps;
    std::int32_t total = 0;
    if (initialXp) total = *initialXp;
    else if (auto player = ApiProxy::AuthenticationManager::LoggedInPlayer()) total = player->ExperiencePoints;
    std::int32_t remaining = xpToAssign;
    while (remaining > 0) {
        ChangeDetails step;
        step.StartingXp = total;
        const std::int32_t nextThreshold = Player::LevelToXp(static_cast<std::int16_t>(Player::XpToLevel(total) + 1));
        // When the table gives no threshold above the total, the whole remainder goes into one
        // step, so the loop still ends.
        step.EndingXp = std::min(total + remaining, nextThreshold > total ? nextThreshold : total + remaining);
        step.RelatedReward = reward;
        const std::int32_t size = step.XpIncrement();
        if (size == 0) {
            Engine::Debug::LogError("Last iteration in ChangeDetails.GetFromReward led to ZERO XpIncrement: breaking Reward parsing");
            break;
        }
        // The time grows linearly with the step size and is capped at maxTime. With 1.5 s, 4 s and
        // a threshold of 300, a step of 150 xp takes 2.75 s.
        step.UpdateTime = minTime + (maxTime - minTime) * std::clamp(static_cast<float>(size) / threshold, 0.0f, 1.0f);
        remaining -= size;
        total = step.EndingXp;
        step.IsTheLastOne = remaining < 1;
        steps.push_back(std::move(step));
    }
    return steps;
}

// Dropping the queue makes IsBusy false, and a level-up wait still running finds no queue and
// returns without touching it.
void ExperienceBarRewardReceiver::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _incrementsToProcess.reset();
}

ProgressBar* ExperienceBarRewardReceiver::Bar() const { return _bar.alive() ? _bar.get() : nullptr; }

// The callbacks handed out here hold an ObjectRef and check it on each call, because the queue and
// the bar may call back when this component is already destroyed.
void ExperienceBarRewardReceiver::Awake() {
    _bar = gameObjectPtr()->GetComponent<ProgressBar>();
    vx::ObjectRef<ExperienceBarRewardReceiver> self(this);
    _incrementsToProcess = std::make_unique<Utils::ProcessingQueue<ChangeDetails>>(
        [self](ChangeDetails step) {
            if (self.alive()) self->ProcessIncrement(step);
        },
        false);
    Menu::RewardManager::RegisterReceiver(Models::RewardType::Experience, this);
    if (ProgressBar* bar = Bar())
        bar->SetProgressStringFormatter([self](float percentage) { return self.alive() ? self->FormatProgress(percentage) : std::string(); });
    // Without a logged-in player the bar keeps its present look until SetExperience or a reward
    // changes it.
    if (ApiProxy::AuthenticationManager::IsLoggedIn())
        if (auto player = ApiProxy::AuthenticationManager::LoggedInPlayer()) SetExperience(player->ExperiencePoints);
}

void ExperienceBarRewardReceiver::OnDisable() {
    // The progress sound is started per step and stopped on completion, so disabling the component
    // in the middle of a step has to stop it here.
    if (IsBusy()) Utils::ExtensionMethods::StopProgressSound(this, Utils::ProgressSoundType::Experience);
}

// A null queue counts as idle, which covers the time before Awake and after ReleaseReferences.
bool ExperienceBarRewardReceiver::IsBusy() const {
    return _incrementsToProcess && _incrementsToProcess->IsCurrentlyProcessingAnElement();
}

// Asks whether the component and its object still exist; being disabled plays no part here.
bool ExperienceBarRewardReceiver::IsActive() const { return !IsDestroyed() && gameObjectPtr() && !gameObjectPtr()->IsDestroyed(); }

bool ExperienceBarRewardReceiver::CanReceiveReward(const Models::Reward& reward) const {
    return IsActive() && reward.Type == Models::RewardType::Experience;
}

Engine::RectTransform* ExperienceBarRewardReceiver::ReceivingZone() const {
    return IsActive() ? gameObjectPtr()->GetComponent<Engine::RectTransform>().get() : nullptr;
}

void ExperienceBarRewardReceiver::SetCurrentlyDisplayedXp(std::int32_t value) {
    _currentlyDisplayedXp = value;
    RefreshLevelLabel();
}

void ExperienceBarRewardReceiver::RefreshLevelLabel() {
    if (!_currentLevelLabel.alive()) return;
    // The pattern is saved before the first SetText overwrites it. A label reading "Rank {0}"
    // shows "Rank 7" at level 7, while a label without the placeholder shows the bare number.
    if (_levelFormat.empty())
        _levelFormat = _currentLevelLabel->text().find("{0}") != std::string::npos ? _currentLevelLabel->text() : "{0}";
    _currentLevelLabel->SetText(vx::Format(_levelFormat, Player::XpToLevel(_currentlyDisplayedXp)));
}

void ExperienceBarRewardReceiver::SetExperience(std::int32_t experiencePoints) {
    SetCurrentlyDisplayedXp(experiencePoints);
    if (ProgressBar* bar = Bar()) {
        // Zero duration and no sound: this sets a state and does not count a reward in.
        bar->SetPercentage(GetBarRatio(experiencePoints, false), 0.0f, Utils::ProgressSoundType::None);
        bar->SetText(FormatXp(experiencePoints));
    }
}

void ExperienceBarRewardReceiver::SetIncrementPreview(std::int32_t additionalXp) {
    // The upper bound is considered so that a preview landing exactly on a threshold shows a full
    // bar and not an empty one.
    if (ProgressBar* bar = Bar()) bar->SetPreview(GetBarRatio(_currentlyDisplayedXp + additionalXp, true), 0.5f);
}

// For a level running from 100 to 200, 150 xp gives 0.5. Exactly 100 gives 0, or 1 when the upper
// bound is considered. A level without a higher threshold after it gives 0, which also avoids a
// division by zero.
float ExperienceBarRewardReceiver::GetBarRatio(std::int32_t xp, bool considerUpperBound) {
    const std::int16_t level = Player::XpToLevel(xp);
    const std::int32_t low = Player::LevelToXp(level);
    const std::int32_t high = Player::LevelToXp(static_cast<std::int16_t>(level + 1));
    if (xp == low && considerUpperBound) return 1.0f;
    return high > low ? static_cast<float>(xp - low) / static_cast<float>(high - low) : 0.0f;
}

// Turns the bar's share back into xp within the level of _currentlyDisplayedXp. ProcessIncrement
// sets that to the step's start, so the text stays on the old level while the bar fills. In a
// level from 200 to 300, a share of 0.456 shows 245, since fractions are cut off.
std::string ExperienceBarRewardReceiver::FormatProgress(float percentage) const {
    if (percentage >= 1.0f) return "Level up!";
    const std::int16_t level = Player::XpToLevel(_currentlyDisplayedXp);
    const std::int32_t low = Player::LevelToXp(level);
    const std::int32_t high = Player::LevelToXp(static_cast<std::int16_t>(level + 1));
    return FormatXp(low + static_cast<std::int32_t>(std::floor(static_cast<float>(high - low) * percentage)));
}

std::string ExperienceBarRewardReceiver::FormatXp(std::int32_t xp) const {
    const std::int16_t level = Player::XpToLevel(xp);
    std::int32_t next = Player::LevelToXp(static_cast<std::int16_t>(level + 1));
    // In a level from 100 to 250, a total of 130 reads "130 / 250", or "30 / 150" in differential
    // mode.
    if (_showOnlyDifferentialXpPoints) {
        const std::int32_t low = Player::LevelToXp(level);
        xp -= low;
        next -= low;
    }
    return vx::Format("{0:##,##0} / {1:##,##0}", xp, next);
}

// Returns false when nothing will be animated, and the show then does not wait. An integer in
// AdditionalInfo is taken as the total before the reward, in place of the player's current one.
bool ExperienceBarRewardReceiver::ReceiveReward(const Models::Reward& reward) {
    if (!IsActive() || !_incrementsToProcess) return false;
    std::optional<std::int32_t> initialXp;
    if (const auto* given = std::any_cast<std::int32_t>(&reward.AdditionalInfo)) initialXp = *given;
    else if (const auto* given = std::any_cast<int>(&reward.AdditionalInfo)) initialXp = *given;
    // One copy of the reward is shared by its steps, so they do not depend on the caller's object
    // while they wait in the queue.
    const auto shared = std::make_shared<const Models::Reward>(reward);
    std::vector<ChangeDetails> steps =
        ChangeDetails::Get(reward.Content, MinUpdateTime, MaxUpdateTime, SlowestUpdateTimeThreshold, initialXp, shared);
    // An empty reward is refused when idle. While other steps play it is counted instead, and is
    // reported at the latest when the queue runs empty.
    if (steps.empty() && !IsBusy()) return false;
    // Counted before the steps start: a step that ends at once reports within Process.
    ++_pendingReports;
    for (ChangeDetails& step : steps) _incrementsToProcess->Process(std::move(step));
    if (!IsBusy()) ReportAll();
    return true;
}

// Starts one step. Completion comes back through HandleBarUpdateCompleted, which has to run for
// the queue to move on, so a missing bar calls it directly with animated false and thereby skips
// the level-up wait.
void ExperienceBarRewardReceiver::ProcessIncrement(const ChangeDetails& step) {
    SetCurrentlyDisplayedXp(step.StartingXp);
    ProgressBar* bar = Bar();
    if (bar == nullptr) {
        HandleBarUpdateCompleted(false);
        return;
    }
    Utils::ExtensionMethods::StartProgressSound(this, Utils::ProgressSoundType::Experience);
    vx::ObjectRef<ExperienceBarRewardReceiver> self(this);
    // A level-up step ends exactly on a threshold, where the plain ratio would be 0; passing
    // LevelUp as the upper bound makes the bar run to full.
    bar->SetPercentage(GetBarRatio(step.EndingXp, step.LevelUp()), step.UpdateTime, Utils::ProgressSoundType::Experience,
                       true, [self](bool animated) {
                           if (self.alive()) self->HandleBarUpdateCompleted(animated);
                       });
}

// Ends the step being played. A level-up stays in the queue during the wait, so IsBusy remains
// true and the following step cannot start on a full bar.
void ExperienceBarRewardReceiver::HandleBarUpdateCompleted(bool animated) {
    Utils::ExtensionMethods::StopProgressSound(this, Utils::ProgressSoundType::Experience);
    // Without a step in progress there is no element to read; the check also covers a queue
    // already released.
    if (!IsBusy()) return;
    const ChangeDetails step = _incrementsToProcess->ElementBeingProcessed();
    SetCurrentlyDisplayedXp(step.EndingXp);
    const bool last = step.IsTheLastOne;
    if (animated && step.LevelUp()) {
        ApiProxy::AuthenticationManager::NotifyLevelUp(step.EndingXp);
        vx::ObjectRef<ExperienceBarRewardReceiver> self(this);
        // Unscaled time lets the wait run out even when game time is slowed or stopped.
        Async::Call(kLevelUpWait, Async::Action([self, step] {
                        if (!self.alive() || !self->_incrementsToProcess) return;
                        // The bar is emptied before the step is released, because releasing it may
                        // start the next step, which has to fill from zero.
                        if (ProgressBar* bar = self->Bar()) bar->ResetToZero();
                        self->_incrementsToProcess->ConsiderProcessingComplete(step);
                        if (!self->IsBusy()) self->ReportAll();
                    }),
                    Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
    } else {
        _incrementsToProcess->ConsiderProcessingComplete(step);
    }
    // The last step of a reward reports at once (the show's own pause covers a level-up wait);
    // an emptied queue reports every reward still open, so a reward whose steps broke off never
    // holds the show.
    if (last) ReportOne();
    if (!IsBusy()) ReportAll();
}

// The zero check makes surplus calls harmless. With two rewards open, the last step of the first
// lowers the count to 1, and the second keeps its own report.
void ExperienceBarRewardReceiver::ReportOne() {
    if (_pendingReports <= 0) return;
    --_pendingReports;
    Menu::RewardManager::NotifyReceiverCompletion(this);
}

void ExperienceBarRewardReceiver::ReportAll() {
    while (_pendingReports > 0) ReportOne();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::ExperienceBarRewardReceiver);
