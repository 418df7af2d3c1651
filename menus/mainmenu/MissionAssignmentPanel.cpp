/*
 * Builds and runs the window that announces new missions. Show counts the logged-in player's
 * marked missions, makes sure a template exists and hands it to the modal popup together with the
 * handler; ShowIfNeeded completes that handler itself when no window came up. Awake then pairs
 * cards with missions by index, clears the marks and lays out the visible cards, so the count for
 * the title has to be taken before it. Start moves the button to the window's frame, and Close
 * goes through the modal popup.
 */
#include "menus/mainmenu/MissionAssignmentPanel.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "models/missions/Mission.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/missions/MissionControl.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "utils/audio/AudioPlayer.h"

#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::ModalPopup;
using Battlefield::GUI::VexlingsButton;
using Battlefield::GUI::Controls::EntityMapped::MissionControl;
using Battlefield::GUI::TemplateParts::Placed;
using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;

constexpr float kCardWidth = 320.0f;
constexpr float kCardHeight = 400.0f;
constexpr float kCardGap = 20.0f;

// Sits 30 above the centre, the height at which Awake puts the cards, and takes no touches. Sliced
// drawing keeps the rounded corners in shape at either width.
vx::ObjectRef<Engine::Image> Backdrop(const std::string& name, SceneObject* parent, Vector2 size) {
    auto image = Placed(name, parent, size, {0.0f, 30.0f})->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(Color32(226, 206, 170, 255), Color32(150, 110, 70, 255), 20));
    image->SetType(Engine::Image::Type::Sliced);
    image->SetRaycastTarget(false);
    return image;
}

vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(MissionAssignmentPanel::TEMPLATE_NAME);
    root->AddComponent<Engine::RectTransform>()->SetSizeDelta({1440.0f, 600.0f});
    auto panel = root->AddComponent<MissionAssignmentPanel>();
    // Each background leaves one gap around and between its cards: four give 4 * 320 + 5 * 20 =
    // 1380 wide, two give 2 * 320 + 3 * 20 = 700, and both are 400 + 2 * 20 = 440 high.
    panel->_fourMissionBackground = Backdrop("FourMissionBackground", root.get(), {4.0f * kCardWidth + 5.0f * kCardGap, kCardHeight + 2.0f * kCardGap});
    panel->_twoMissionBackground = Backdrop("TwoMissionBackground", root.get(), {2.0f * kCardWidth + 3.0f * kCardGap, kCardHeight + 2.0f * kCardGap});
    // The four cards are made without a place of their own; it depends on how many show, which is
    // settled in Awake.
    for (int i = 0; i < 4; ++i)
        panel->_missions.push_back(MissionControl::Create("Mission " + std::to_string(i + 1), root.get(), {kCardWidth, kCardHeight}, {}));
    auto rect = Placed("ConfirmationButton", root.get(), {360.0f, 100.0f}, {0.0f, -270.0f});
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(Color32(247, 178, 62, 255), Color32(120, 84, 50, 255), 18));
    image->SetType(Engine::Image::Type::Sliced);
    auto button = rect->gameObject()->AddComponent<VexlingsButton>();
    button->SetTargetGraphic(image);
    auto label = Placed("Label", rect->gameObjectPtr(), {340.0f, 90.0f}, {})->gameObject()->AddComponent<Engine::RichText>();
    label->SetFontSize(42.0f);
    label->SetFontStyle(Engine::FontStyle::Bold);
    label->SetColor(Engine::Color(0.30f, 0.22f, 0.14f, 1.0f));
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    label->SetText("Let's go!");
    button->Label = label;
    panel->_confirmationButton = button;
    return root;
}

} // namespace

// Four or more get the longer wording: 4 gives "You have been assigned 4 new missions", 3 gives
// "You have 3 new missions!".
std::string MissionAssignmentPanel::Title(std::size_t newMissions) {
    return newMissions > 3 ? vx::Format("You have been assigned {0} new missions", newMissions)
                           : vx::Format("You have {0} new missions!", newMissions);
}

std::size_t MissionAssignmentPanel::NewMissionsCount(const Models::PlayerFull& player) {
    return static_cast<std::size_t>(std::count_if(player.ActiveMissions.begin(), player.ActiveMissions.end(),
                                                  [](const auto& mission) { return mission && mission->NewlyAssigned; }));
}

// Show gets its own copy of the pointer, so the handler is still here to complete when it returns
// false: no player, nothing new, or a popup that did not open.
void MissionAssignmentPanel::ShowIfNeeded(Handler callbacks) {
    if (!Show(callbacks)) Utils::CallbacksExtensions::Succeed(callbacks);
}

bool MissionAssignmentPanel::Show(Handler callbacks) {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    const std::size_t count = player ? NewMissionsCount(*player) : 0;
    if (count == 0) return false;
    // Has to come before ShowPopup, which asks for the template by name. The layout built here
    // serves only when the content brings none.
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                        [] { return BuildTemplate(); });
    ModalPopup::Options options;
    options.Title = Title(count);
    options.WindowCallbacks = std::move(callbacks);
    // Start plays the panel's own sound, if one is linked, so the window's is silenced.
    options.PopupSound = AssetsDatabase::ResourceManager::Singleton()->NoSound;
    options.CloseWhenClickingOutside = true;
    options.ShowBackground = true;
    options.BlockBackground = true;
    options.FrameAspect = ModalPopup::PopupPanelFrame::Frame1;
    return ModalPopup::ShowPopup(TEMPLATE_NAME, options).alive();
}

void MissionAssignmentPanel::Awake() {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    std::vector<MissionControl*> shown;
    for (std::size_t i = 0; i < _missions.size(); ++i) {
        if (!_missions[i].alive()) continue;
        // Card i belongs to active mission i, so the cards shown can have holes between them: with
        // missions 0 and 2 new, cards 0 and 2 show, and the shown list closes them up as 0 and 1.
        const std::shared_ptr<Models::Mission> mission =
            player && i < player->ActiveMissions.size() ? player->ActiveMissions[i] : nullptr;
        const bool isNew = mission && mission->NewlyAssigned;
        _missions[i]->gameObjectPtr()->SetActive(isNew);
        if (!isNew) continue;
        // Seen now: the notice does not come back for it on this device.
        mission->NewlyAssigned = false;
        _missions[i]->SetRelatedEntity(mission);
        shown.push_back(_missions[i].get());
    }
    // One or two cards take the small background, three or four the large one.
    TwoMissionMode = shown.size() < 3;
    if (_fourMissionBackground.alive()) _fourMissionBackground->gameObjectPtr()->SetActive(!TwoMissionMode);
    if (_twoMissionBackground.alive()) _twoMissionBackground->gameObjectPtr()->SetActive(TwoMissionMode);
    // The cards shown stand side by side in the middle of their background.
    const float width = static_cast<float>(shown.size()) * kCardWidth + static_cast<float>(shown.size() - 1) * kCardGap;
    // Centres the row on x = 0: two cards are 660 wide and stand at -170 and 170, three are 1000
    // wide and stand at -340, 0 and 340.
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (auto rect = shown[i]->gameObjectPtr()->GetComponent<Engine::RectTransform>(); rect.alive())
            rect->SetAnchoredPosition({-width / 2.0f + kCardWidth / 2.0f + static_cast<float>(i) * (kCardWidth + kCardGap), 30.0f});
    if (_confirmationButton.alive()) {
        const vx::ObjectRef<MissionAssignmentPanel> self(this);
        _confirmationButton->onClick().AddListener([self] {
            if (self.alive()) self->Close();
        });
    }
}

// With no modal window around, the button stays inside the panel.
void MissionAssignmentPanel::Start() {
    if (_soundToPlay.alive()) Utils::AudioPlayer::Play(_soundToPlay);
    // The button sits on the window's frame, out of the background's mask.
    if (_confirmationButton.alive() && ModalPopup::IsCurrentlyInstanced())
        if (const auto& frame = ModalPopup::Singleton()->PanelFrame; frame.alive())
            _confirmationButton->gameObjectPtr()->SetParent(frame->gameObjectPtr(), true);
}

void MissionAssignmentPanel::Close() {
    if (ModalPopup::IsVisible()) ModalPopup::HidePopup();
}

void MissionAssignmentPanel::ReleaseReferences() {
    // Comes before the references are dropped, while the button can still be reached; once moved
    // to the frame it is no longer under the panel and could outlive it with the listener
    // attached.
    if (_confirmationButton.alive()) _confirmationButton->onClick().RemoveAllListeners();
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    for (auto& card : _missions) drop.Remap(card);
    drop.Remap(_confirmationButton);
    drop.Remap(_soundToPlay);
    drop.Remap(_fourMissionBackground);
    drop.Remap(_twoMissionBackground);
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::MissionAssignmentPanel);
