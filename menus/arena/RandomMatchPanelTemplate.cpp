// The random-match panel's built-in interface template, with placeholder art: the title, the
// description, the time waited beside the average wait, and the cancel button. Put into the
// interface bundle when the bundle holds none.

#include "menus/arena/RandomMatchPanel.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <string>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::TemplateParts::Placed;
using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector2;

// Shared by the texts and the cancel button's caption.
const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);

// A text in this screen's colour.
vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                     const std::string& text) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, kTextColor);
}

// Builds the object tree and stores the parts that change at run time in the panel's fields, which
// is how the panel's methods reach them. Texts whose reference is not kept stay as written here.
vx::ObjectRef<SceneObject> BuildTemplate() {
    // The same name LookForRandomMatch gives to ShowPopup, so the two must stay equal.
    auto root = SceneObject::CreateTemplate(RandomMatchPanel::TEMPLATE_NAME);
    root->AddComponent<Engine::RectTransform>()->SetSizeDelta({800.0f, 560.0f});
    auto panel = root->AddComponent<RandomMatchPanel>();
    // Stands only for kinds to which TitleFor gives no title.
    panel->_title = Text("Title", root.get(), {760.0f, 80.0f}, {0.0f, 210.0f}, 54.0f, "Random match");
    // Shown until SetDescription replaces it.
    panel->_description = Text("Description", root.get(), {760.0f, 150.0f}, {0.0f, 80.0f}, 34.0f,
                               "Looking for an opponent...");
    // The captions and times form two columns at x -190 and 190. Their centres lie 380 apart and
    // each is 360 wide, which leaves a gap of 20 between them.
    Text("ElapsedCaption", root.get(), {360.0f, 50.0f}, {-190.0f, -30.0f}, 30.0f, "Waiting");
    panel->_elapsedTime = Text("ElapsedTime", root.get(), {360.0f, 70.0f}, {-190.0f, -85.0f}, 52.0f, "0:00");
    Text("AverageCaption", root.get(), {360.0f, 50.0f}, {190.0f, -30.0f}, 30.0f, "Average wait");
    // A sample value: Awake hides it and SearchStarted overwrites it with the real average.
    panel->_averageTime = Text("AverageTime", root.get(), {360.0f, 70.0f}, {190.0f, -85.0f}, 52.0f, "0:30");
    // OnEnable hides this button, and Update brings it back after kCancelButtonDelay.
    panel->_cancelButton = Battlefield::GUI::TemplateParts::RoundedButton("Cancel", root.get(), {320.0f, 100.0f}, {0.0f, -205.0f},
                                                                         Color32(220, 120, 90, 255), "Cancel", 44.0f, kTextColor);
    return root;
}

} // namespace

// LookForRandomMatch calls this ahead of every popup it opens.
void RandomMatchPanel::EnsureTemplateRegistered() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                        [] { return BuildTemplate(); });
}

} // namespace Vexlings::Game::Menu
