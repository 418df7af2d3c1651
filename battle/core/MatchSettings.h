#pragma once
// The settings of the match being played that the match rules adjust when the battle starts: the
// anger multiplier and the damage modifier, both 1 for a new match.

namespace Vexlings::Game::Battlefield::Core {

class MatchSettings {
public:
    float AngerMultiplier = 1.0f;
    float DamageModifier = 1.0f;

    MatchSettings() = default;
    explicit MatchSettings(bool isLinkedToValidMatch) : _isLinkedToValidMatch(isLinkedToValidMatch) {}

    // True while the settings belong to an existing battle controller.
    bool IsLinkedToValidMatch() const noexcept { return _isLinkedToValidMatch; }
    void SetIsLinkedToValidMatch(bool value) noexcept { _isLinkedToValidMatch = value; }

private:
    bool _isLinkedToValidMatch = false;
};

} // namespace Vexlings::Game::Battlefield::Core
