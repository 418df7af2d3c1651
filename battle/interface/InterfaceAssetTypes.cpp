#include "battle/interface/InterfaceAssetTypes.h"

#include "battle/interface/missions/IngameMissionRecap.h"
#include "battle/interface/missions/MissionTrackingKinds.h"
#include "battle/interface/missions/MissionTrackingUI.h"

#include "engine/assets/AssetTypes.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI::InterfaceAssetTypes {

void Register() {
    static const bool registered = [] {
        Engine::AssetTypes::RegisterComponent<FortressHealthTrackingUI>("FortressHealthTrackingUI");
        Engine::AssetTypes::RegisterComponent<HitTargetTrackingUI>("HitTargetTrackingUI");
        return true;
    }();
    (void)registered;
}

} // namespace Vexlings::Game::Battlefield::GUI::InterfaceAssetTypes
