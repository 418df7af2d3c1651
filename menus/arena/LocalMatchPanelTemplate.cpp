// The local match panel's built-in interface template, with placeholder art: the title, the two
// toggles (who plays the other side, how the sides are set up) with their captions, and the play
// button. Put into the interface bundle when the bundle holds none.

#include "menus/arena/LocalMatchPanel.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Toggle.h"

#include <string>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::VexlingsButton;
using Battlefield::GUI::TemplateParts::Placed;
using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;

const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);

// A text in this screen's colour.
vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                     const std::string& text) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, kTextColor);
}

// A switch: its track, the knob shown while on, and its caption beside it.
vx::ObjectRef<Engine::Toggle> Switch(const std::string& name, SceneObject* parent, Vector2 position,
                                     vx::ObjectRef<Engine::RichText>& caption) {
    auto rect = Placed(name, parent, {620.0f, 90.0f}, position);
    auto track = Placed("Track", rect->gameObjectPtr(), {120.0f, 60.0f}, {-230.0f, 0.0f});
    auto background = track->gameObject()->AddComponent<Engine::Image>();
    background->SetSprite(Art::RoundedPanel(Color32(200, 180, 150, 255), Color32(90, 60, 30, 255), 28));
    auto knob = Placed("Knob", track->gameObjectPtr(), {50.0f, 50.0f}, {28.0f, 0.0f})->gameObject()->AddComponent<Engine::Image>();
    knob->SetSprite(Art::RoundedPanel(Color32(150, 200, 90, 255), Color32(60, 90, 30, 255), 24));
    knob->SetRaycastTarget(false);
    auto toggle = track->gameObject()->AddComponent<Engine::Toggle>();
    toggle->SetTargetGraphic(background);
    toggle->SetGraphic(knob);
    caption = Text("Caption", rect->gameObjectPtr(), {460.0f, 80.0f}, {70.0f, 0.0f}, 40.0f, "");
    return toggle;
}

vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(LocalMatchPanel::TEMPLATE_NAME);
    root->AddComponent<Engine::RectTransform>()->SetSizeDelta({800.0f, 560.0f});
    auto panel = root->AddComponent<LocalMatchPanel>();
    Text("Title", root.get(), {760.0f, 80.0f}, {0.0f, 210.0f}, 54.0f, "Play on this device");
    panel->_twoPlayersToggle = Switch("TwoPlayers", root.get(), {0.0f, 90.0f}, panel->_twoPlayersLabel);
    panel->_manualSetupToggle = Switch("ManualSetup", root.get(), {0.0f, -20.0f}, panel->_manualSetupLabel);
    panel->_playButton = Battlefield::GUI::TemplateParts::RoundedButton("Play", root.get(), {360.0f, 110.0f}, {0.0f, -180.0f},
                                                                       Color32(150, 200, 90, 255), "Play", 46.0f, kTextColor);
    return root;
}

} // namespace

void LocalMatchPanel::EnsureTemplateRegistered() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                        [] { return BuildTemplate(); });
}

} // namespace Vexlings::Game::Menu
