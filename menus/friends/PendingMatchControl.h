#pragma once
// The row of a running match: the opponent, whose turn it is and how long the match has left before
// it expires; the light shows for a friend, and in green while the opponent is playing this match.

#include "menus/friends/MatchControl.h"
#include "models/match/PendingMatch.h"

#include <string>

namespace Engine {
class Sprite;
}

namespace Vexlings::Game::Battlefield::GUI {
class LabelWithIcon;
}

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class PendingMatchControl final : public Engine::ComponentBase<PendingMatchControl, MatchControl<Models::PendingMatch>> {
public:
    vx::ObjectRef<LabelWithIcon> _turnLabel;
    vx::ObjectRef<Engine::Sprite> _yourTurnIcon, _waitForOpponentIcon;

    template <class V>
    static void Fields(V& v) {
        MatchControl<Models::PendingMatch>::Fields(v);
        v.Link("TurnLabel", &PendingMatchControl::_turnLabel);
        v.Asset("YourTurnIcon", &PendingMatchControl::_yourTurnIcon);
        v.Asset("WaitForOpponentIcon", &PendingMatchControl::_waitForOpponentIcon);
    }

    // "a few moments" under a minute, whole minutes up to an hour, whole hours beyond.
    static std::string RemainingText(int minutes);
    // The turn label's text for the match as it stands now.
    static std::string TurnText(const Models::PendingMatch& match);

    bool ShouldLedBeVisible() const override;
    Engine::Color LedColor() const override;

protected:
    void PerformAdditionalMappings() override;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
