#include "menus/matchmaking/FriendMatchInvitationGumpTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "menus/matchmaking/FriendMatchInvitationGump.h"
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
    auto label = Placed(name, parent, size, position)->gameObject()->AddComponent<Engine::RichText>();
    label->SetFontSize(fontSize);
    label->SetColor(kTextColor);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

vx::ObjectRef<VexlingsButton> Button(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, Color32 fill,
                                     const std::string& caption) {
    auto rect = Placed(name, parent, size, position);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(fill, Color32(90, 60, 30, 255), 18));
    image->SetType(Engine::Image::Type::Sliced);
    auto button = rect->gameObject()->AddComponent<VexlingsButton>();
    button->SetTargetGraphic(image);
    button->Label = Text("Label", rect->gameObjectPtr(), {size.x - 20.0f, size.y - 10.0f}, {}, 36.0f);
    button->Label->SetText(caption);
    return button;
}

vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(FriendMatchInvitationGump::TEMPLATE_NAME);
    root->AddComponent<RectTransform>()->SetSizeDelta({1000.0f, 680.0f});
    auto dialog = root->AddComponent<FriendMatchInvitationGump>();
    dialog->_title = Text("Title", root.get(), {960.0f, 70.0f}, {0.0f, 270.0f}, 50.0f);
    dialog->_mainText = Text("MainText", root.get(), {940.0f, 180.0f}, {0.0f, 130.0f}, 34.0f);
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
