/*
 * Registers one component for each type in RewardTypes, which must be filled before Awake, and
 * offers its rectangle as the card's target. Its refusal of each reward makes RewardManager clear
 * it from the pending list at once.
 */
#include "ui/toolkit/rewards/SilentRewardReceiver.h"

#include "ui/toolkit/rewards/RewardManager.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Battlefield::GUI {

void SilentRewardReceiver::Awake() {
    for (Models::RewardType type : RewardTypes) Menu::RewardManager::RegisterReceiver(type, this);
}

bool SilentRewardReceiver::IsActive() const { return !IsDestroyed() && gameObjectPtr() && !gameObjectPtr()->IsDestroyed(); }

Engine::RectTransform* SilentRewardReceiver::ReceivingZone() const {
    return IsActive() ? gameObjectPtr()->GetComponent<Engine::RectTransform>().get() : nullptr;
}

} // namespace Vexlings::Game::Battlefield::GUI
