/*
 * Tells which side a player takes in the current match set-up and whether the computer plays that
 * player. The lookups compare entities rather than pointers, so another object for the same player
 * still matches. IsAi asks the set-up first and falls back on the player's own online-bot flag,
 * which needs no set-up.
 */
#include "lobby/MatchSetupPlayers.h"

#include "lobby/MatchSetup.h"
#include "models/player/Player.h"

#include "base/errors/Exception.h"

#include <typeinfo>

namespace Vexlings::Game::Utils::ExtensionMethods {

namespace {

// Null on either side compares unequal, so GetScreenSide accepts a null player and IsLocalAi can
// pass on an absent LocalAiPlayer. Equal ids alone are not enough: the types must match too.
bool IsSameEntity(const Models::Player* main, const Models::Player* compared) {
    return main != nullptr && compared != nullptr && typeid(*main) == typeid(*compared) && main->Id() == compared->Id();
}

} // namespace

using ApiProxy::MatchSetup;

std::optional<Models::ScreenSide> GetScreenSide(const Models::Player* player) {
    const auto left = MatchSetup::LeftPlayer();
    if (!left) return std::nullopt;
    if (IsSameEntity(left.get(), player)) return Models::ScreenSide::LeftSide;
    const auto right = MatchSetup::RightPlayer();
    if (right && IsSameEntity(right.get(), player)) return Models::ScreenSide::RightSide;
    return std::nullopt;
}

bool IsRightSidedPlayer(const Models::Player* player) {
    return GetScreenSide(player) == Models::ScreenSide::RightSide;
}

bool IsLocalAi(const Models::Player* player) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    const auto setup = MatchSetup::Current();
    if (!setup) return false;
    if (setup->ComputerPlaysBothSides)
        return IsSameEntity(setup->Left().get(), player) || IsSameEntity(setup->Right().get(), player);
    return IsSameEntity(setup->LocalAiPlayer().get(), player);
}

bool IsAi(const Models::Player* player) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    return IsLocalAi(player) || player->IsOnlineBot();
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
