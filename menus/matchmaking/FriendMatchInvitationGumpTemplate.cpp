#include "menus/matchmaking/FriendMatchInvitationGumpTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "menus/friends/FriendControl.h"
#include "menus/matchmaking/FriendMatchInvitationGump.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerBannerTemplate.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <string>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::VexlingsButton;
using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;

const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);

using Battlefield::GUI::TemplateParts::Placed;

vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, {}, kTextColor);
}

vx::ObjectRef<VexlingsButton> Button(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, Color32 fill,
                                     const std::string& caption) {
    return Battlefield::GUI::TemplateParts::RoundedButton(name, parent, size, position, fill, caption, 36.0f, kTextColor);
}

vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(FriendMatchInvitationGump::TEMPLATE_NAME);
    root->AddComponent<RectTransform>()->SetSizeDelta({1000.0f, 680.0f});
    auto dialog = root->AddComponent<FriendMatchInvitationGump>();
    // The players' banners at the dialog's sides, the friend's light beside his banner.
    const auto banner = [&](const char* name, float x) {
        auto object = SceneObject::Create(name, root.get());
        auto view = Battlefield::GUI::Controls::EntityMapped::PlayerBannerTemplate::Build(object.get());
        object->GetComponent<RectTransform>()->SetAnchoredPosition({x, 200.0f});
        object->transform().SetLocalScale({0.42f, 0.42f, 1.0f});
        return view;
    };
    dialog->_localPlayerBanner = banner("LocalPlayerBanner", -400.0f);
    dialog->_friendBanner = banner("FriendBanner", 400.0f);
    auto led = Placed("FriendLed", root.get(), {44.0f, 44.0f}, {330.0f, 150.0f});
    auto friendLed = led->gameObject()->AddComponent<Battlefield::GUI::Controls::EntityMapped::FriendControl>();
    friendLed->SetGameObjectNameAsEntityName = false;
    auto lampHolder = Placed("Light", led->gameObjectPtr(), {44.0f, 44.0f}, {});
    auto ring = lampHolder->gameObject()->AddComponent<Engine::Image>();
    ring->SetSprite(Art::Ring(Color32(90, 60, 30, 255), 64, 8));
    ring->SetRaycastTarget(false);
    auto lamp = Placed("Lamp", lampHolder->gameObjectPtr(), {32.0f, 32.0f}, {})->gameObject()->AddComponent<Engine::Image>();
    lamp->SetSprite(Art::Ring(Color32(255, 255, 255, 255), 64, 32));
    lamp->SetRaycastTarget(false);
    friendLed->_ledImage = lamp;
    dialog->_friendLed = friendLed;
    dialog->_title = Text("Title", root.get(), {960.0f, 70.0f}, {0.0f, 270.0f}, 50.0f);
    dialog->_mainText = Text("MainText", root.get(), {620.0f, 200.0f}, {0.0f, 110.0f}, 32.0f);
    const char* names[] = {"BrawlSelector", "SkirmishSelector", "BattleSelector", "WarfareSelector"};
    vx::ObjectRef<VexlingsButton>* selectors[] = {&dialog->_brawlSelector, &dialog->_skirmishSelector, &dialog->_battleSelector,
                                                  &dialog->_warfareSelector};
    for (std::size_t i = 0; i < FriendMatchInvitationGump::Modes.size(); ++i) {
        *selectors[i] = Button(names[i], root.get(), {220.0f, 90.0f}, {-345.0f + 230.0f * static_cast<float>(i), -60.0f},
                               Color32(240, 215, 150, 255), std::string(vx::EnumToString(FriendMatchInvitationGump::Modes[i])));
        // The selected mode stands out in a deeper colour.
        Engine::SpriteState sprites = (*selectors[i])->spriteState();
        sprites.highlightedSprite = Art::RoundedPanel(Color32(235, 160, 60, 255), Color32(90, 60, 30, 255), 18);
        (*selectors[i])->SetSpriteState(sprites);
    }
    dialog->_confirmButton = Button("ConfirmButton", root.get(), {300.0f, 100.0f}, {180.0f, -230.0f}, Color32(150, 200, 90, 255), "Invite");
    dialog->_declineButton = Button("DeclineButton", root.get(), {300.0f, 100.0f}, {-180.0f, -230.0f}, Color32(220, 120, 90, 255), "Cancel");
    return root;
}

} // namespace

void FriendMatchInvitationGumpTemplate::EnsureRegistered() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE,
                                                        FriendMatchInvitationGump::ASSET_PATH, [] { return BuildTemplate(); });
}

} // namespace Vexlings::Game::Menu
