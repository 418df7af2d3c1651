/*
 * Pairs the battle interface's component classes with the type names under which templates refer
 * to them, so that the bundle reader can build them. The strings are the key of that lookup:
 * renaming a C++ class leaves them as they are.
 */
#include "battle/interface/InterfaceAssetTypes.h"

#include "battle/entities/damage/DamageableEntity.h"
#include "battle/interface/UiFollowingManager.h"
#include "battle/interface/UiObjectFollower.h"
#include "battle/interface/debug/HP.h"
#include "battle/interface/debug/Hit.h"
#include "battle/interface/missions/IngameMissionRecap.h"
#include "battle/interface/missions/MissionTrackingKinds.h"
#include "battle/interface/missions/MissionTrackingUI.h"

#include "engine/assets/AssetTypes.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::InterfaceAssetTypes {

void Register() {
    // The initialiser of a function-local static runs on the first call only, even with several
    // threads calling, so the registrations inside are not repeated.
    static const bool registered = [] {
        Engine::AssetTypes::RegisterComponent<FortressHealthTrackingUI>("FortressHealthTrackingUI");
        Engine::AssetTypes::RegisterComponent<HitTargetTrackingUI>("HitTargetTrackingUI");
        // The battle camera keeps interface objects over the battlefield.
        Engine::AssetTypes::RegisterComponent<UiFollowingManager>("UiFollowingManager");
        Engine::AssetTypes::RegisterComponent<UiObjectFollower>("UiObjectFollower");
        // The debugging labels' templates.
        Engine::AssetTypes::RegisterComponent<Hit>("Hit");
        Engine::AssetTypes::RegisterComponent<HP>("HP");
        return true;
    }();
    (void)registered;
}

} // namespace Vexlings::Game::Battlefield::GUI::InterfaceAssetTypes
