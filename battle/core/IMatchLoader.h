#pragma once
// A display that covers the loading of a match in the battle scene (the re-sync display while a
// diverged match is re-simulated from its played turns): the battle controller reports the loading
// progress, offers the play button once loading is over, and starts the match when the display
// raises LoadingEnded. Looks only: it never changes what the simulation does.

#include "base/types/Event.h"

#include <cstdint>

namespace Vexlings::Models {
class Match;
}

namespace Vexlings::Game::Battlefield::Core {

class IMatchLoader {
public:
    virtual ~IMatchLoader() = default;

    virtual void Initialize() = 0;
    virtual void StartAnimation(const Models::Match* record) = 0;
    // The turn now loading out of the turns to load.
    virtual void SetLoadingPercent(std::int16_t currentTurn, std::int16_t totalTurnsToLoad) = 0;
    // Loading is over: the display closes (at once or when the player presses play) and raises
    // LoadingEnded.
    virtual void ActivatePlayButton() = 0;
    virtual bool CanProceedToNextTurn() const = 0;

    vx::Event<> LoadingEnded;
};

} // namespace Vexlings::Game::Battlefield::Core
