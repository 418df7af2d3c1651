#pragma once
// The settings of the match being played that the match rules adjust when the battle starts: the
// anger multiplier (power gained by special moves) and the damage modifier, both 1 for a new match.
// Rules find a setting by its name, "AngerMultiplier" or "DamageModifier".

#include "base/types/ObjectRef.h"

namespace Vexlings::Game::Battlefield::Core {

class Match;

class MatchSettings {
public:
    float AngerMultiplier = 1.0f;
    float DamageModifier = 1.0f;

    MatchSettings() = default;
    // Linked to the battle controller (none: linked to nothing).
    explicit MatchSettings(Match* match);
    // Linked or not without a controller: a stand-alone record for tools that apply rules.
    explicit MatchSettings(bool isLinkedToValidMatch) : _isLinkedWithoutMatch(isLinkedToValidMatch) {}

    // The controller the record belongs to, if it still exists.
    Match* LinkedMatch() const;
    // True while the settings belong to an existing battle controller.
    bool IsLinkedToValidMatch() const;

private:
    // The controller owns its settings (Match::Settings makes them), so the link back does not own
    // it: a record that held its controller would keep a finished battle in memory for good.
    const vx::Object* _match = nullptr;
    Match* _linked = nullptr;
    bool _isLinkedWithoutMatch = false;
};

} // namespace Vexlings::Game::Battlefield::Core
