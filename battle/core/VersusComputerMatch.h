#pragma once
// A match of the person at this device against the computer, chosen by one seed as the computer's
// own matches are (AiVsAiMatch): the person plays the left side with the mouse or a finger, the
// computer the right one. The debug match a person plays in a window, with nobody logged in: the
// person then plays as a guest of this device that no server knows (the match is never reported).

#include <cstdint>
#include <memory>

namespace Vexlings::Models {
class Match;
class PlayerFull;
} // namespace Vexlings::Models

namespace Vexlings::Game::ApiProxy {
class MatchSetup;
}

namespace Vexlings::Game::Battlefield::Core {

class VersusComputerMatch {
public:
    static constexpr std::int32_t GUEST_PLAYER_ID = 1;

    // The seed's match with the logged-in player (or the guest, logged in here for the match) on the
    // left and the computer on the right, the left side first.
    static std::shared_ptr<Models::Match> Record(std::int32_t seed);
    // Makes the right side of the set-up the computer's and seeds the generators as AiVsAiMatch does.
    static void Begin(std::int32_t seed, ApiProxy::MatchSetup& setup);
    // Record, a current set-up made of it, Begin, and the battle scene loaded.
    static void Start(std::int32_t seed);
};

} // namespace Vexlings::Game::Battlefield::Core
