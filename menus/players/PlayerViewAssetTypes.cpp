/*
 * Fills the engine's asset type registry with the player views and menu widgets, pairing a type
 * name with the C++ class to create for it. All the work happens in the initializer of a
 * function-local static, so the registrations share one guard and run together on the first call.
 * Register has to be called before templates or scenes naming these types are read.
 */
#include "menus/players/PlayerViewAssetTypes.h"

#include "menus/framework/widgets/BackgroundFlares.h"
#include "menus/framework/widgets/BasicHintProvider.h"
#include "menus/framework/widgets/DynamicParenting.h"
#include "menus/framework/widgets/UrlBasedImage.h"
#include "menus/matchmaking/FortressSlot.h"
#include "menus/players/BannerControl.h"
#include "menus/players/CompositionControl.h"
#include "menus/players/IngameCompositionControl.h"
#include "menus/players/BannerPole.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerDetailsControl.h"
#include "menus/players/PortraitIcon.h"
#include "menus/players/IngamePlayerBannerControl.h"
#include "menus/players/TurnBannerControl.h"
#include "ui/players/AnimalPreview.h"
#include "ui/toolkit/controls/AnimatedActivationControl.h"
#include "ui/toolkit/controls/AppearingToggle.h"
#include "ui/toolkit/controls/AppearingWithBackground.h"
#include "ui/toolkit/controls/DraggableToggle.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/visuals/LockedIcon.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/layout/LayoutElement.h"

namespace Vexlings::Game::Menu::PlayerViewAssetTypes {

void Register() {
    // The language runs this initializer once even when several threads arrive together; the
    // others wait for it to finish. If a registration throws, the static stays uninitialized and
    // the next call starts again from the first entry.
    static const bool registered = [] {
        namespace Views = Battlefield::GUI::Controls::EntityMapped;
        using Engine::AssetTypes;
        // The strings are the names that stored data refers to, and they are independent of the
        // C++ identifiers. A class can be renamed freely while its string stays, but changing a
        // string cuts off the data that uses the old one.
        AssetTypes::RegisterComponent<Views::PlayerBannerControl>("PlayerBannerControl");
        AssetTypes::RegisterComponent<Views::BannerControl>("BannerControl");
        AssetTypes::RegisterComponent<Views::BannerPole>("BannerPole");
        AssetTypes::RegisterComponent<Views::PortraitIcon>("PortraitIcon");
        AssetTypes::RegisterComponent<Views::PlayerDetailsControl>("PlayerDetailsControl");
        AssetTypes::RegisterComponent<Views::TurnBannerControl>("TurnBannerControl");
        AssetTypes::RegisterComponent<Views::IngamePlayerBannerControl>("IngamePlayerBannerControl");
        AssetTypes::RegisterComponent<Views::CompositionControl>("CompositionControl");
        AssetTypes::RegisterComponent<Views::IngameCompositionControl>("IngameCompositionControl");
        // From here on the classes come from several namespaces, yet they are registered under
        // bare names, so a new entry needs a name that no other class uses.
        AssetTypes::RegisterComponent<FortressSlot>("FortressSlot");
        AssetTypes::RegisterComponent<Battlefield::GUI::Controls::AnimalPreview>("AnimalPreview");
        AssetTypes::RegisterComponent<AnimatedToggle>("AnimatedToggle");
        AssetTypes::RegisterComponent<AppearingToggle>("AppearingToggle");
        AssetTypes::RegisterComponent<DraggableToggle>("DraggableToggle");
        AssetTypes::RegisterComponent<AnimatedActivationControl>("AnimatedActivationControl");
        AssetTypes::RegisterComponent<AppearingWithBackground>("AppearingWithBackground");
        AssetTypes::RegisterComponent<LockedIcon>("LockedIcon");
        AssetTypes::RegisterComponent<UrlBasedImage>("UrlBasedImage");
        AssetTypes::RegisterComponent<BackgroundFlares>("BackgroundFlares");
        AssetTypes::RegisterComponent<DynamicParenting>("DynamicParenting");
        AssetTypes::RegisterComponent<BasicHintProvider>("BasicHintProvider");
        // The value carries no meaning; it only gives the static something to be initialized with.
        return true;
    }();
    (void)registered;
}

} // namespace Vexlings::Game::Menu::PlayerViewAssetTypes
