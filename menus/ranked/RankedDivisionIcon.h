#pragma once
// The icon of one rank and division: the rank's emblem, the division letter and parts recoloured in
// the rank's colour. It remembers what it shows, so a repeated update does nothing, and a change can
// be animated (the emblem and the letter swap halfway through a pulse, the colour glides).

#include "models/ranking/Rank.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
class RichText;
}

namespace Vexlings::Models {
class IRankedStatus;
}

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class RankedDivisionIcon : public Engine::ComponentBase<RankedDivisionIcon> {
public:
    // Scene data.
    std::vector<vx::ObjectRef<Engine::Image>> _elementsToRecolor;
    vx::ObjectRef<Engine::Image> _rankIcon;
    vx::ObjectRef<Engine::RichText> _divisionNumber;
    bool _useSmallIcon = false;
    float _colorTransitionTime = 1.5f;

    // ArgumentNullException "status".
    void UpdateAppearance(const Models::IRankedStatus* status, bool animate);
    void UpdateAppearance(Models::Rank rank, const std::string& divisionName, bool animate);
    void ChangeRank(Models::Rank rank, bool animate);
    void ChangeDivisionNumber(const std::string& divisionName, bool animated);
    // The emblem and the letter of what is remembered.
    void RefreshDivisionRank();
    void RefreshDivisionNumber();

    Models::Rank CurrentRank() const noexcept { return _currentRank; }
    const std::string& CurrentDivision() const noexcept { return _currentDivision; }

private:
    Models::Rank _currentRank = Models::Rank::None;
    std::string _currentDivision;
    bool _hasRank = false;
    bool _hasDivision = false;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
