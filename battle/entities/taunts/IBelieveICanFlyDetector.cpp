/*
 * Polls a box around the object in FixedUpdate and compares the colliders found with those of the
 * previous look, so that staying inside is not a new entry. Newcomers go to OnAreaEntered, which
 * filters them by match status, turn and layer and then enqueues the taunt for the side opposite
 * the animal's. The list of credited layers is emptied lazily, by the first entry that passes the
 * status check in a later turn.
 */
#include "battle/entities/taunts/IBelieveICanFlyDetector.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/MatchStatus.h"
#include "battle/entities/taunts/TauntsManager.h"
#include "utils/geometry/Layers.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core {

namespace {

// The side an animal layer's flight credits: the other side than the animal's.
std::optional<Models::ScreenSide> CreditedSide(int layer) {
    using Utils::Layers;
    // Dead layers credit the same side as their living counterparts; an empty result means the
    // layer belongs to no animal.
    switch (static_cast<Layers>(layer)) {
    case Layers::FatLeft: case Layers::SmallLeft: case Layers::TallLeft:
    case Layers::FatLeftDead: case Layers::SmallLeftDead: case Layers::TallLeftDead: return Models::ScreenSide::RightSide;
    case Layers::FatRight: case Layers::SmallRight: case Layers::TallRight:
    case Layers::FatRightDead: case Layers::SmallRightDead: case Layers::TallRightDead: return Models::ScreenSide::LeftSide;
    default: return std::nullopt;
    }
}

} // namespace

void IBelieveICanFlyDetector::FixedUpdate() {
    static constexpr std::uint32_t kAnimals = [] {
        std::uint32_t mask = 0;
        for (int layer : {11, 12, 13, 14, 15, 16, 22, 23, 24, 25, 26, 27}) mask |= 1u << layer;
        return mask;
    }();
    const Engine::Vector3 at = transform().position();
    const auto overlapping = Engine::Physics2D::OverlapBoxAll(Engine::Vector2(at.x, at.y), Size, 0.0f, kAnimals);
    // Mostly nobody is up there: nothing entered, nothing to remember.
    if (overlapping.empty() && _inside.empty()) return;
    for (Engine::Collider2DComponent* collider : overlapping)
        if (std::find(_inside.begin(), _inside.end(), collider) == _inside.end()) OnAreaEntered(collider);
    // Remembered whether or not OnAreaEntered credited it: a collider that came in before the shot
    // has to leave and return to count as a newcomer.
    _inside.assign(overlapping.begin(), overlapping.end());
}

void IBelieveICanFlyDetector::OnAreaEntered(Engine::Collider2DComponent* other) {
    if (other == nullptr || !Match::IsCurrentlyInstanced()) return;
    Match& match = *Match::Singleton();
    const MatchStatuses status = match.Status()->Current();
    if (status != MatchStatuses::Shoot && status != MatchStatuses::Effects) return;
    const std::int16_t turn = Match::CurrentTurnNumber();
    // The start value of -1 lets turn 0 pass; further entries in the same turn keep the list.
    if (turn > _lastTurnWithAnImpact) {
        _alreadyTouchedThisTurn.clear();
        _lastTurnWithAnImpact = turn;
    }
    const int layer = other->gameObjectPtr()->layer();
    // Compared by layer, not by collider, so two colliders sharing a layer earn one taunt.
    if (layer > 27 || std::find(_alreadyTouchedThisTurn.begin(), _alreadyTouchedThisTurn.end(), layer) != _alreadyTouchedThisTurn.end())
        return;
    const auto credited = CreditedSide(layer);
    if (!credited) return;
    _alreadyTouchedThisTurn.push_back(layer);
    if (TauntsManager::IsCurrentlyInstanced())
        TauntsManager::Singleton()->EnqueueTaunt(TauntType::IBelieveICanFly, match.GetOpponent(*credited));
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::IBelieveICanFlyDetector);
