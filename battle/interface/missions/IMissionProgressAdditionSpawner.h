#pragma once
// An in-match event that can advance a mission row (a closing damage bubble): where on the canvas
// its progress starts flying, and by how much and with which icon it advances a row's mission.

#include "battle/interface/missions/MissionProgressAdditionIcon.h"

namespace Engine {
class RectTransform;
}

namespace Vexlings::Game::Battlefield::GUI {

class IngameMissionRecap;

class IMissionProgressAdditionSpawner {
public:
    virtual ~IMissionProgressAdditionSpawner() = default;
    // The interface rectangle the addition starts from; null when it is gone.
    virtual Engine::RectTransform* CanvasPosition() const = 0;
    // Whether the event advances the row's mission, with the amount and the icon kind.
    virtual bool TryGetAffectingAmount(const IngameMissionRecap& mission, float& amount, MissionProgressAdditionIcon& iconType) const = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
