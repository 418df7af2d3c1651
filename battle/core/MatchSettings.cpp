#include "battle/core/MatchSettings.h"

#include "battle/core/Match.h"

namespace Vexlings::Game::Battlefield::Core {

MatchSettings::MatchSettings(Match* match) : _match(match) {}

Match* MatchSettings::LinkedMatch() const {
    if (!_match.alive()) return nullptr;
    return static_cast<Match*>(_match.get());
}

bool MatchSettings::IsLinkedToValidMatch() const { return _isLinkedWithoutMatch || LinkedMatch() != nullptr; }

} // namespace Vexlings::Game::Battlefield::Core
