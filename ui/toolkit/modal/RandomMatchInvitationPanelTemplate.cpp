/*
 * Builds in code the object tree of the invitation panel, for use when the interface bundle brings
 * none. EnsureRegistered files a builder under the panel's asset path, and that builder makes the
 * root, attaches the panel component and fills its five linked fields as the children are created.
 * Text and Button are small helpers that give the children this screen's look.
 */
#include "ui/toolkit/modal/RandomMatchInvitationPanelTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "ui/toolkit/modal/RandomMatchInvitationPanel.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <string>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;

const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);

using TemplateParts::Placed;

// A text in this screen's colour.
vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                     const std::string& text) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, kTextColor);
}

// Image and button sit on the same object, so the picture is also the button's target graphic. The
// caption is a child of 280 by 90, a little smaller than the 300 by 100 button, which keeps the
// text off the border.
vx::ObjectRef<VexlingsButton> Button(const std::string& name, SceneObject* parent, Vector2 position, Color32 fill,
                                     const std::string& caption) {
    auto rect = Placed(name, parent, {300.0f, 100.0f}, position);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(fill, Color32(90, 60, 30, 255), 18));
    // Sliced drawing keeps the rounded corners at their own size while the middle stretches to the
    // button.
    image->SetType(Engine::Image::Type::Sliced);
    auto button = rect->gameObject()->AddComponent<VexlingsButton>();
    button->SetTargetGraphic(image);
    button->Label = Text("Label", rect->gameObjectPtr(), {280.0f, 90.0f}, {}, 42.0f, caption);
    return button;
}

vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(RandomMatchInvitationPanel::TEMPLATE_NAME);
    root->AddComponent<RectTransform>()->SetSizeDelta({900.0f, 560.0f});
    auto panel = root->AddComponent<RandomMatchInvitationPanel>();
    auto icon = Placed("ModeIcon", root.get(), {160.0f, 160.0f}, {0.0f, 170.0f});
    panel->modeImage = icon->gameObject()->AddComponent<Engine::Image>();
    // The icon is decoration, so it takes no part in pointer hits.
    panel->modeImage->SetRaycastTarget(false);
    // The marker stays unfilled here: with "duel" put in, the title would read "Up for a duel?".
    panel->title = Text("Title", root.get(), {860.0f, 70.0f}, {0.0f, 40.0f}, 48.0f, "Up for a {0}?");
    panel->description = Text("Description", root.get(), {860.0f, 120.0f}, {0.0f, -70.0f}, 36.0f,
                              "A player looking for an opponent invites you: will you take [HIM] on?");
    // The two buttons stand 360 apart and are 300 wide, which leaves a gap of 60 between them.
    panel->acceptButton = Button("Accept", root.get(), {180.0f, -210.0f}, Color32(150, 200, 90, 255), "Accept");
    panel->rejectButton = Button("Reject", root.get(), {-180.0f, -210.0f}, Color32(220, 120, 90, 255), "Not now");
    return root;
}

} // namespace

void RandomMatchInvitationPanelTemplate::EnsureRegistered() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE,
                                                        RandomMatchInvitationPanel::ASSET_PATH, [] { return BuildTemplate(); });
}

} // namespace Vexlings::Game::Battlefield::GUI
