#include "ui/toolkit/rewards/PauseRewardReception.h"

#include "menus/bazaar/recap/RewardManager.h"

namespace Vexlings::Game::Battlefield::GUI {

void PauseRewardReception::Unpause() {
    Menu::RewardManager::NotifyReceiverCompletion(this);
    _active = false;
}

} // namespace Vexlings::Game::Battlefield::GUI
