#include "battle/interface/InterfaceAssetTypes.h"

#include "battle/interface/UiFollowingManager.h"
#include "battle/interface/UiObjectFollower.h"

#include "battle/interface/missions/IngameMissionRecap.h"
#include "battle/interface/missions/MissionTrackingKinds.h"
#include "battle/interface/missions/MissionTrackingUI.h"

#include "engine/assets/AssetTypes.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI::InterfaceAssetTypes {

void Register() {
    static const bool registered = [] {
        Engine::AssetTypes::RegisterComponent<FortressHealthTrackingUI>("FortressHealthTrackingUI");
        Engine::AssetTypes::RegisterComponent<HitTargetTrackingUI>("HitTargetTrackingUI");
        // The battle camera keeps interface objects over the battlefield.
        Engine::AssetTypes::RegisterComponent<UiFollowingManager>("UiFollowingManager");
        Engine::AssetTypes::RegisterComponent<UiObjectFollower>("UiObjectFollower");
        return true;
    }();
    (void)registered;
}

} // namespace Vexlings::Game::Battlefield::GUI::InterfaceAssetTypes
