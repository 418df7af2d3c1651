#include "models/extensions/ModelsExtensions.h"

#include "base/DateTime.h"
#include "base/Exception.h"
#include "models/player/PlayerFull.h"

namespace Vexlings::Game::Utils::ModelsExtensions {

vx::TimeSpan GetTimeSinceRegistration(const Models::PlayerFull* player) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    return vx::DateTime::UtcNow() - player->RegistrationDate;
}

} // namespace Vexlings::Game::Utils::ModelsExtensions
