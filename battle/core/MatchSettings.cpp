/*
 * Resolves the settings' non-owning link to the controller, giving null once that is gone.
 */
#include "battle/core/MatchSettings.h"

#include "battle/core/Match.h"

namespace Vexlings::Game::Battlefield::Core {

MatchSettings::MatchSettings(Match* match) : _match(match), _linked(match) {}

Match* MatchSettings::LinkedMatch() const {
    if (vx::IsNullOrFakeNull(_match)) return nullptr;
    return _linked;
}

// The flag alone suffices: a stand-alone record has no controller.
bool MatchSettings::IsLinkedToValidMatch() const { return _isLinkedWithoutMatch || LinkedMatch() != nullptr; }

} // namespace Vexlings::Game::Battlefield::Core
