/*
 * Takes the token off the reward show's pending receivers, then marks it inactive for good.
 */
#include "ui/toolkit/rewards/PauseRewardReception.h"

#include "ui/toolkit/rewards/RewardManager.h"

namespace Vexlings::Game::Battlefield::GUI {

void PauseRewardReception::Unpause() {
    Menu::RewardManager::NotifyReceiverCompletion(this);
    _active = false;
}

} // namespace Vexlings::Game::Battlefield::GUI
