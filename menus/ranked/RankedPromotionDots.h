#pragma once
// The row of dots that shows the decisive matches of an edge fight (the promotion or retrogression
// zone at the edge of a division or a league): one dot per match of the zone, grey until played,
// then green for a victory or red for a defeat, victories filling from one end and defeats from the
// other. The division bar holds one row for promotion and one for retrogression and updates them
// from the standing it shows.

#include "models/ranking/RankedSeasonStatus.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace Engine {
class Image;
}

namespace Vexlings::Models {
class RankedStatus;
}

namespace Vexlings::Game::Menu {

class RankedPromotionDots : public Engine::ComponentBase<RankedPromotionDots> {
public:
    VX_ENUM_IN_CLASS(DotsFillDirection, std::uint8_t, (First, 0), (Last, 1));

    // Scene data: every dot of the control, and the dots each zone uses.
    std::vector<vx::ObjectRef<Engine::Image>> _allDots;
    std::map<Models::RankedSeasonStatus, std::vector<vx::ObjectRef<Engine::Image>>> _dotsCollections;
    Engine::Color _notPlayedColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color _victoryColor{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color _loseColor{1.0f, 0.0f, 0.0f, 1.0f};
    DotsFillDirection _winFillDirection = DotsFillDirection::First;
    DotsFillDirection _loseFillDirection = DotsFillDirection::Last;
    // The wait before a dot played with animation takes its colour, in real seconds.
    float _victoryActivationDelay = 0.5f;
    float _defeatActivationDelay = 0.5f;
    // The time each dot waits before popping in (its order of appearance), in real seconds.
    float _appearDelayPerDot = 0.08f;

    // Shows the zone of the standing with its played matches; out of a zone the row leaves (5 s
    // later when animated, so the deciding match's dot is seen first).
    void UpdateAspect(const Models::RankedStatus& rankedStatus, bool animate);
    void Show(bool animate);
    void Hide(bool animate);
    // Colours the next free dot at the outcome's end; a full row logs an error and ignores it.
    void AssignMatchOutcome(bool victory, bool performAnimations);
    // The dots of a zone: the others hide, these show grey and become the free dots.
    void InitializeCollection(const std::vector<vx::ObjectRef<Engine::Image>>& dots);

    std::size_t FreeDotsCount() const noexcept { return _orderedDots.size(); }
    bool IsVisible() const noexcept { return _isVisible; }

private:
    void Colour(Engine::Image* dot, Engine::Color color);

    std::list<vx::ObjectRef<Engine::Image>> _orderedDots;
    float _previousRankedPoints = 0.0f;
    Models::RankedSeasonStatus _previousRankedStatus = Models::RankedSeasonStatus::NotPlayingThisSeason;
    float _previousEdgeFightStatus = 0.0f;
    bool _isVisible = true;
};

} // namespace Vexlings::Game::Menu
