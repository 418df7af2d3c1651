#include "battle/presentation/Tutorial.h"

#include "backend/AuthenticationManager.h"
#include "models/player/PlayerFull.h"

namespace Vexlings::Game::Battlefield {

bool Tutorial::CheckForCompletion() {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    return player && vx::HasFlag(player->HintStatus, kTutorialCollections);
}

} // namespace Vexlings::Game::Battlefield
