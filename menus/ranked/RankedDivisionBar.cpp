/*
 * Shows a ranked standing on a fill bar, at once or as a run from the standing shown before.
 * SetAppearance is the entry: it sets the parts directly or hands a difference to StartAnimation,
 * then remembers the new standing as the start of the next run. Update takes one StepAnimation a
 * frame, which moves the initial side of the difference towards its final side and draws that
 * initial side. The optional _animation tells whether a run is on, and _lastDisplayedDivision
 * tells a step when to change the icons.
 */
#include "menus/ranked/RankedDivisionBar.h"

#include "assets/ResourceManager.h"
#include "menus/ranked/RankedDivisionIcon.h"
#include "menus/ranked/RankedPromotionDots.h"
#include "models/extensions/RankExtensions.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/audio/ProgressSoundType.h"
#include "utils/extensions/PlaybackExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

using Models::RankedStatus;
using Models::RankedStatusDifference;
namespace Ext = Models::Extensions::ExtensionMethods;

float FillOf(float divisionPoints) { return divisionPoints / RankedStatus::DIVISION_MAX_POINTS; }

} // namespace

std::pair<Models::Rank, std::uint8_t> RankedDivisionBar::NextDivision(Models::Rank rank, std::uint8_t division) {
    // Division numbers fall as the player climbs: division 3 leads to 2 of the same rank, and only
    // from 1 does the rank rise, starting again at DIVISION_COUNT.
    if (division > 1) return {rank, static_cast<std::uint8_t>(division - 1)};
    const int next = std::clamp(static_cast<int>(vx::ToUnderlying(rank)) + 1, 1, 5);
    return {static_cast<Models::Rank>(next), RankedStatus::DIVISION_COUNT};
}

std::string RankedDivisionBar::PointsLabel(float divisionPoints) {
    return vx::Format("{0:0}/{1:0}", divisionPoints, 100);
}

float RankedDivisionBar::ResetTarget(const RankedStatusDifference& difference, bool increasing) {
    // The bar covers one division at a time, so a rise that leaves it aims at the full end and a
    // fall at the empty end.
    if (difference.DivisionDifference() != 0) return increasing ? 1.0f : 0.0f;
    return FillOf(difference.FinalDivisionPoints());
}

void RankedDivisionBar::Fill(const vx::ObjectRef<Engine::Image>& image, float amount) {
    if (image.alive()) image->SetFillAmount(amount);
}

bool RankedDivisionBar::IsCurrentStatusDifferentThan(const RankedStatus& newStatus) const {
    if (!_lastDisplayedStatus) return true;
    return std::abs(_lastDisplayedStatus->AbsoluteRankedPoints() - newStatus.AbsoluteRankedPoints()) >= 0.03f ||
           _lastDisplayedStatus->EdgeFightStatus() != newStatus.EdgeFightStatus();
}

void RankedDivisionBar::SetAppearance(const RankedStatus* status, bool animated) {
    if (IsDestroyed()) return;
    if (status == nullptr) throw vx::ArgumentNullException("rank");
    if (animated) {
        // Has to read _lastDisplayedStatus before it is overwritten below. The new standing is
        // stored while the run is still going, so a second animated call starts from the first
        // one's target, not from the fill on screen.
        StartAnimation(RankedStatusDifference(_lastDisplayedStatus ? &*_lastDisplayedStatus : nullptr, status));
    } else {
        // Comes first, or the next Update would draw a step of the old run over the values set
        // here.
        StopAnimation();
        UpdateDivision(*status, false);
        if (_progressBarIncreaseMask.alive()) _progressBarIncreaseMask->gameObject()->SetActive(false);
        Fill(_progressBar, FillOf(status->DivisionPoints()));
        SetPointsLabel(status->DivisionPoints());
    }
    if (_promotionDots.alive()) _promotionDots->UpdateAspect(*status, animated);
    if (_retrogressionDots.alive()) _retrogressionDots->UpdateAspect(*status, animated);
    _lastDisplayedStatus = Ext::Clone(*status);
}

void RankedDivisionBar::UpdateDivision(const RankedStatus& currentRank, bool animated) {
    if (_currentRankIcon.alive()) _currentRankIcon->UpdateAppearance(&currentRank, animated);
    if (_nextRankIcon.alive()) {
        const auto [rank, division] = NextDivision(currentRank.Rank(), currentRank.Division());
        _nextRankIcon->UpdateAppearance(rank, Ext::GetDivisionName(division), animated);
    }
    // StepAnimation finds a crossing by comparing with this value; left stale, it would reset the
    // bar again on each further step.
    _lastDisplayedDivision = currentRank.Division();
}

void RankedDivisionBar::SetPointsLabel(float points) {
    if (_pointsLabel.alive()) _pointsLabel->SetText(PointsLabel(points));
}

void RankedDivisionBar::ResetBars() {
    Fill(_progressBar, 0.0f);
    Fill(_progressBarIncrease, 0.0f);
    Fill(_progressBarIncreaseMask, 0.0f);
    if (_progressBarIncreaseMask.alive()) _progressBarIncreaseMask->gameObject()->SetActive(false);
}

void RankedDivisionBar::ResetDivisionBar(const RankedStatusDifference& difference, bool increasing) {
    const float target = ResetTarget(difference, increasing);
    if (increasing) {
        Fill(_progressBar, target);
        Fill(_progressBarIncrease, target);
    } else {
        Fill(_progressBarIncreaseMask, 1.0f - target);
    }
}

void RankedDivisionBar::RefreshHighlightColor(Models::Rank rank, bool increasing) {
    // Called from each step that moves, so the colour is rebuilt only for a new rank or direction.
    // The empty optional lets the first call through.
    if (_lastDisplayedRank == rank && _lastDisplayedDirection == increasing) return;
    _lastDisplayedRank = rank;
    _lastDisplayedDirection = increasing;
    if (!_progressBarIncrease.alive()) return;
    Engine::Color color = AssetsDatabase::ResourceManager::GetRankColor(rank);
    const float shift = increasing ? 0.3f : -0.3f;
    color = Engine::Color(color.r + shift, color.g + shift, color.b + shift, increasing ? 0.9f : 0.6f);
    GuiExtensions::SetColorShader(_progressBarIncrease.get(), ColorShader::Hsv, color);
}

void RankedDivisionBar::StartAnimation(RankedStatusDifference difference) {
    Animation animation{std::move(difference), ++_currentAnimationIndex};
    const float d = animation.Difference.AbsolutePointsDifference();
    if (std::abs(d) < 0.1f) {
        // Too small to be seen: a running animation still stops at its next frame.
        StopAnimation();
        return;
    }
    // Keeps its sign: a gain of 30 points over 1.5 seconds gives 20 a second, a loss of 30 gives
    // -20.
    animation.Speed = d / _updateTime;
    animation.Direction = d > 0.0f ? 1.0f : -1.0f;
    animation.Increasing = animation.Direction > 0.0f;
    if (_progressBarIncreaseMask.alive()) _progressBarIncreaseMask->gameObject()->SetActive(true);
    ResetDivisionBar(animation.Difference, animation.Increasing);
    Utils::ExtensionMethods::StartProgressSound(this, Utils::ProgressSoundType::Experience);
    _animation = std::move(animation);
    // The first step is taken in the frame that starts the animation.
    if (!StepAnimation(*_animation)) _animation.reset();
}

void RankedDivisionBar::StopAnimation() {
    if (!_animation) return;
    _animation.reset();
    Utils::ExtensionMethods::StopProgressSound(this, Utils::ProgressSoundType::Experience);
}

void RankedDivisionBar::Update() {
    if (_animation && !StepAnimation(*_animation)) _animation.reset();
}

bool RankedDivisionBar::StepAnimation(Animation& animation) {
    auto& difference = animation.Difference;
    const float remaining = difference.AbsolutePointsDifference();
    // The direction makes the points left positive for gains and losses alike, so zero or an
    // overshoot ends the run. The step before has already drawn the final values; this one only
    // hides the mask and stops the sound.
    if (remaining * animation.Direction <= std::numeric_limits<float>::min()) {
        if (_progressBarIncreaseMask.alive()) _progressBarIncreaseMask->gameObject()->SetActive(false);
        Utils::ExtensionMethods::StopProgressSound(this, Utils::ProgressSoundType::Experience);
        return false;
    }
    if (animation.Index != _currentAnimationIndex) return false;
    // The limit makes the last step land on the target: with 0.4 points left, a step of 1 becomes
    // 0.4.
    const float step = std::clamp(animation.Speed * Engine::Time::deltaTime(), -std::abs(remaining), std::abs(remaining));
    difference.SetInitialAbsoluteRankedPoints(difference.InitialAbsoluteRankedPoints() + step);
    if (difference.InitialDivision() != _lastDisplayedDivision) {
        // A division boundary was crossed.
        if (difference.AbsolutePointsDifference() * remaining < 0.0f) {
            difference.SetInitialRank(difference.FinalRank());
            difference.SetInitialDivision(difference.FinalDivision());
            difference.SetInitialDivisionPoints(difference.FinalDivisionPoints());
        } else {
            // The difference has already moved, so the target is worked out anew: full or empty
            // again if more divisions lie ahead, else the final points' fill.
            ResetDivisionBar(difference, animation.Increasing);
            UpdateDivision(difference.InitialStatus(), true);
        }
    }
    SetPointsLabel(difference.InitialDivisionPoints());
    RefreshHighlightColor(difference.InitialRank(), animation.Increasing);
    const float f = FillOf(difference.InitialDivisionPoints());
    if (animation.Increasing) {
        Fill(_progressBarIncreaseMask, 1.0f - f);
    } else {
        Fill(_progressBar, f);
        Fill(_progressBarIncrease, f);
    }
    return true;
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
