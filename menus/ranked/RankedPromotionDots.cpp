/*
 * Draws an edge fight as a row of dots, rebuilt from the standing on each UpdateAspect. Inside a
 * zone the free dots are reset and every played match is replayed through AssignMatchOutcome,
 * which takes a dot from one end of _orderedDots. Outside a zone the row hides, after the deciding
 * match has taken its dot if the previous zone had a row. The points, zone and edge-fight status
 * of the last call are kept to tell what changed, so calls must follow the order of the standings.
 */
#include "menus/ranked/RankedPromotionDots.h"

#include "models/ranking/EdgeFight.h"
#include "models/ranking/RankedStatus.h"
#include "runtime/ExecutionFlow.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::GuiExtensions;
using Utils::ExecutionCycle;
using Utils::ExecutionFlow;

// How long the dots of a zone just left stay on screen, so the deciding match is seen.
constexpr float kHideDelayAfterEdgeFight = 5.0f;
constexpr float kPopTime = 0.3f;

// Runs the action on the row after the wait, and drops it if the row has been destroyed meanwhile.
// Actions get the row as a parameter, so they need not capture this.
void Later(vx::ObjectRef<RankedPromotionDots> self, float seconds, std::function<void(RankedPromotionDots&)> action) {
    ExecutionFlow::CallDuring(ExecutionCycle::Update, ExecutionFlow::Action([self, action = std::move(action)] {
                                  if (self.alive()) action(*self);
                              }),
                              seconds);
}

} // namespace

void RankedPromotionDots::Colour(Engine::Image* dot, Engine::Color color) {
    if (dot) GuiExtensions::SetColorShader(dot, Battlefield::GUI::ColorShader::Hsv, color);
}

void RankedPromotionDots::InitializeCollection(const std::vector<vx::ObjectRef<Engine::Image>>& dots) {
    // Everything is switched off before the zone's dots are switched on. Done the other way round,
    // this loop would hide the dots just chosen.
    for (auto& dot : _allDots)
        if (dot.alive()) dot->gameObject()->SetActive(false);
    _orderedDots.clear();
    for (const auto& dot : dots) {
        if (!dot.alive()) continue;
        _orderedDots.push_back(dot);
        dot->gameObject()->SetActive(true);
        Colour(dot.get(), _notPlayedColor);
    }
}

void RankedPromotionDots::UpdateAspect(const Models::RankedStatus& rankedStatus, bool animate) {
    const float newPoints = rankedStatus.AbsoluteRankedPoints();
    const float newEdgeFight = rankedStatus.EdgeFightStatus();
    // A refresh with an unchanged status repaints the row without replaying the last match's
    // animation.
    const bool edgeFightChanged = newEdgeFight != _previousEdgeFightStatus;
    _previousEdgeFightStatus = newEdgeFight;
    const Models::RankedSeasonStatus zone = rankedStatus.SeasonStatus();
    // Read before the zone is overwritten at the end; it tells a fight that has just ended from a
    // standing that was already outside any zone.
    const bool previousZoneHadDots = _dotsCollections.contains(_previousRankedStatus);
    if (const auto dots = _dotsCollections.find(zone); dots != _dotsCollections.end()) {
        InitializeCollection(dots->second);
        // EdgeFight takes a pointer to a non-const status, so it works on a copy and the caller's
        // standing stays untouched.
        Models::RankedStatus copy = rankedStatus;
        const auto played = Models::EdgeFight<Models::RankedStatus>(&copy).PlayedMatches();
        // Older matches take their colour at once and only the newest may animate: with three
        // played, that is i = 2.
        for (std::size_t i = 0; i < played.size(); ++i)
            AssignMatchOutcome(played[i], animate && edgeFightChanged && i + 1 == played.size());
        Show(animate);
    } else {
        if (gameObject()->activeInHierarchy()) {
            if (animate && previousZoneHadDots)
                Later(vx::ObjectRef<RankedPromotionDots>(this), kHideDelayAfterEdgeFight,
                      [](RankedPromotionDots& dots) { dots.Hide(true); });
            else Hide(animate);
        }
        // The match that decided the fight still gets its dot before the row leaves.
        if (previousZoneHadDots) AssignMatchOutcome(newPoints > _previousRankedPoints, animate);
    }
    // Outside a zone there is no list of played matches to read, so the deciding result comes from
    // the points: a rise from 100 to 120 counts as a victory, while equal or fewer points count as
    // a defeat. This value must therefore be replaced only after that comparison.
    _previousRankedPoints = newPoints;
    _previousRankedStatus = zone;
}

void RankedPromotionDots::Show(bool animate) {
    if (gameObject()->activeInHierarchy() || _isVisible) return;
    gameObject()->SetActive(true);
    _isVisible = true;
    float delay = 0.0f;
    for (auto& dot : _allDots) {
        if (!dot.alive()) continue;
        if (animate) {
            dot->gameObject()->transform().SetLocalScale(Engine::Vector3::zero());
            if (dot->gameObject()->activeSelf()) GuiExtensions::PopIn(dot->gameObjectPtr(), kPopTime, delay);
            // Unused dots take up a turn as well, so a dot's wait depends on its place in
            // _allDots: at the default 0.08 s the third live dot starts after 0.16 s, whether or
            // not the first two are in use.
            delay += _appearDelayPerDot;
        } else {
            dot->gameObject()->transform().SetLocalScale(Engine::Vector3::one());
        }
    }
}

// Takes one free dot out of the list, so no dot is given to two matches. With the default
// directions and three dots, a victory followed by a defeat colours the first green and the third
// red, and the middle one stays grey for the next match.
void RankedPromotionDots::AssignMatchOutcome(bool victory, bool performAnimations) {
    if (_orderedDots.empty()) {
        Engine::Debug::LogException(vx::InvalidOperationException(
            "Unable to assign another match outcome: this RankedPromotionDots control is already full"));
        return;
    }
    const DotsFillDirection direction = victory ? _winFillDirection : _loseFillDirection;
    vx::ObjectRef<Engine::Image> dot;
    switch (direction) {
    case DotsFillDirection::First:
        dot = _orderedDots.front();
        _orderedDots.pop_front();
        break;
    case DotsFillDirection::Last:
        dot = _orderedDots.back();
        _orderedDots.pop_back();
        break;
    default: throw vx::NotSupportedException("Unsupported fill direction " + ToString(direction));
    }
    const Engine::Color color = victory ? _victoryColor : _loseColor;
    if (!performAnimations) {
        Colour(dot.get(), color);
        return;
    }
    GuiExtensions::Pulse(dot->gameObjectPtr(), 0.3f, 1.4f);
    // The dot has already left the free list and only its colour waits, so a further result
    // arriving during the delay gets a different dot.
    Later(vx::ObjectRef<RankedPromotionDots>(this), victory ? _victoryActivationDelay : _defeatActivationDelay,
          [dot, color](RankedPromotionDots& dots) {
              if (dot.alive()) dots.Colour(dot.get(), color);
          });
}

void RankedPromotionDots::Hide(bool animate) {
    if (!gameObject()->activeInHierarchy() || !_isVisible) return;
    // Cleared at once, although an animated row stays active until its dots have popped out.
    _isVisible = false;
    if (!animate) {
        gameObject()->SetActive(false);
        return;
    }
    // The last dot to appear leaves first.
    float delay = 0.0f;
    for (auto dot = _allDots.rbegin(); dot != _allDots.rend(); ++dot) {
        if (!dot->alive() || !(*dot)->gameObject()->activeSelf()) continue;
        GuiExtensions::PopOut((*dot)->gameObjectPtr(), Battlefield::GUI::PopOutAction::None, kPopTime, delay);
        delay += _appearDelayPerDot;
    }
    // The object is switched off only after the last pop has finished. With three dots at the
    // default step they start at 0, 0.08 and 0.16 s, the last ends at 0.46 s, and the row goes at
    // 0.24 + 0.3 + 0.1 = 0.64 s.
    Later(vx::ObjectRef<RankedPromotionDots>(this), delay + kPopTime + 0.1f, [](RankedPromotionDots& dots) {
        if (!dots._isVisible) dots.gameObject()->SetActive(false);
    });
}

} // namespace Vexlings::Game::Menu
