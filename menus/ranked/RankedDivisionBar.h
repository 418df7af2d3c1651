#pragma once
// The progress bar of a player's current ranked division, with the icons of that division and of the
// next one up, the points label and the promotion and retrogression dots. It shows a standing at
// once, or animates the points gained or lost since the standing it showed last: the fill runs at a
// steady speed and, when a division boundary is crossed, the icons change and the fill starts over.

#include "models/ranking/Rank.h"
#include "models/ranking/RankedStatus.h"
#include "models/ranking/RankedStatusDifference.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Engine {
class Image;
class RichText;
}

namespace Vexlings::Game::Menu {
class RankedPromotionDots;
}

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class RankedDivisionIcon;

class RankedDivisionBar : public Engine::ComponentBase<RankedDivisionBar> {
public:
    // Scene data.
    vx::ObjectRef<RankedDivisionIcon> _currentRankIcon;
    vx::ObjectRef<RankedDivisionIcon> _nextRankIcon;
    vx::ObjectRef<Engine::Image> _progressBar;
    vx::ObjectRef<Engine::Image> _progressBarIncrease;
    vx::ObjectRef<Engine::Image> _progressBarIncreaseMask;
    // Seconds an animation takes over the whole points difference.
    float _updateTime = 1.5f;
    vx::ObjectRef<Menu::RankedPromotionDots> _promotionDots;
    vx::ObjectRef<Menu::RankedPromotionDots> _retrogressionDots;
    vx::ObjectRef<Engine::RichText> _pointsLabel;

    // Shows the standing; animated, from the one shown last (which must exist).
    // ArgumentNullException "rank" without a standing.
    void SetAppearance(const Models::RankedStatus* status, bool animated);
    // Nothing shown yet, 0.03 points or more apart, or another edge-fight state.
    bool IsCurrentStatusDifferentThan(const Models::RankedStatus& newStatus) const;
    const std::optional<Models::RankedStatus>& LastDisplayedStatus() const noexcept { return _lastDisplayedStatus; }
    void SetLastDisplayedStatus(std::optional<Models::RankedStatus> status) { _lastDisplayedStatus = std::move(status); }
    void ResetBars();
    bool IsAnimating() const noexcept { return _animation.has_value(); }

    // The division above: the same rank one division up, or from division 1 division 5 of the next
    // rank (kept within Wood to Gold).
    static std::pair<Models::Rank, std::uint8_t> NextDivision(Models::Rank rank, std::uint8_t division);
    // "{0:0}/{1:0}" with the division points and 100.
    static std::string PointsLabel(float divisionPoints);
    // The fill a difference starts from: a full (rising) or empty (falling) bar when it crosses a
    // division, else the final points' fill.
    static float ResetTarget(const Models::RankedStatusDifference& difference, bool increasing);

    void Update() override;

private:
    struct Animation {
        Models::RankedStatusDifference Difference;
        int Index = 0;
        float Speed = 0.0f;
        float Direction = 0.0f;
        bool Increasing = false;
    };

    void UpdateDivision(const Models::RankedStatus& currentRank, bool animated);
    void StartAnimation(Models::RankedStatusDifference difference);
    void StopAnimation();
    // False once the animation is over.
    bool StepAnimation(Animation& animation);
    void ResetDivisionBar(const Models::RankedStatusDifference& difference, bool increasing);
    void RefreshHighlightColor(Models::Rank rank, bool increasing);
    void SetPointsLabel(float points);
    static void Fill(const vx::ObjectRef<Engine::Image>& image, float amount);

    std::optional<Models::RankedStatus> _lastDisplayedStatus;
    std::optional<Models::Rank> _lastDisplayedRank;
    bool _lastDisplayedDirection = false;
    std::uint8_t _lastDisplayedDivision = 0;
    int _currentAnimationIndex = 0;
    std::optional<Animation> _animation;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
