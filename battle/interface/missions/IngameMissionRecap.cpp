/*
 * Builds one mission row from code and keeps it in step with a mission tracker. Create makes the
 * parts and Initialize binds them to the tracker, so the two must run in that order. Initialize
 * then either settles the row at once, removing the parts that follow progress, or starts the
 * MissionTrackingUI. During the match, RefreshMissionProgress moves the second ring and
 * SetMainIcon shows the outcome. Parts can be destroyed along the way, so the methods test their
 * references before using them.
 */
#include "battle/interface/missions/IngameMissionRecap.h"

#include "assets/PlaceholderArt.h"
#include "assets/ResourceManager.h"
#include "assets/looks/MissionIconRenderer.h"
#include "battle/interface/missions/IngameMissionPanel.h"
#include "battle/interface/missions/MissionTrackingUI.h"
#include "ui/toolkit/bars/ColoredBar.h"
#include "models/missions/Mission.h"

#include "base/errors/Exception.h"
#include "ui/toolkit/bars/ProgressBar.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "utils/audio/AudioPlayer.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

namespace Art = AssetsDatabase::PlaceholderArt;
using Engine::Vector2;

using TemplateParts::Picture;

// Hands the same image back so that Create can wrap a Picture call and store the result in one
// expression.
vx::ObjectRef<Engine::Image> Filled(vx::ObjectRef<Engine::Image> image, Engine::ImageDrawData::FillMethod method, float fill) {
    image->SetType(Engine::Image::Type::Filled);
    image->SetFillMethod(method);
    image->SetFillAmount(fill);
    return image;
}

} // namespace

vx::ObjectRef<IngameMissionRecap> IngameMissionRecap::Create(Engine::SceneObject* parent, int index) {
    auto rect = Engine::SceneObject::Create("IngameMissionRecap " + std::to_string(index), parent)->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({280.0f, 84.0f});
    // Rows are 84 high at a distance of 92, which leaves a gap of 8. Index 0 is centred at 138 and
    // index 3 at -138, so four rows span 180 to -180 and fit the panel's height of 370; a fifth
    // would hang below it.
    rect->SetAnchoredPosition({0.0f, 138.0f - 92.0f * static_cast<float>(index)});
    Engine::SceneObject& object = *rect->gameObjectPtr();
    Picture("Background", &object, {280.0f, 84.0f}, {0.0f, 0.0f})->SetSprite(Art::RoundedPanel({30, 28, 40, 200}, {15, 12, 20, 255}, 14));
    auto row = object.AddComponent<IngameMissionRecap>();
    auto icon = Picture("RecapIcon", &object, {64.0f, 64.0f}, {-100.0f, 0.0f});
    icon->SetSprite(Art::Ring({90, 90, 110, 255}, 64, 32));
    row->_recapIcon = icon->GetComponent<Engine::RectTransform>();
    row->_missionIcon = Picture("MissionIcon", icon->gameObjectPtr(), {52.0f, 52.0f}, {0.0f, 0.0f});
    // Two rings of the same size and place: this one holds the progress stored before the match,
    // the next one the progress including this match. Both start at the empty end of the visible
    // arc.
    row->_missionProgressBar = Filled(Picture("MissionProgress", &object, {76.0f, 76.0f}, {-100.0f, 0.0f}),
                                      Engine::ImageDrawData::FillMethod::Radial360, RingFill(0.0f, 1.0f));
    row->_missionProgressBar->SetSprite(Art::Ring({250, 210, 80, 255}, 64, 6));
    row->_missionAdditionalProgressBar = Filled(Picture("AdditionalProgress", &object, {76.0f, 76.0f}, {-100.0f, 0.0f}),
                                                Engine::ImageDrawData::FillMethod::Radial360, RingFill(0.0f, 1.0f));
    row->_missionAdditionalProgressBar->SetSprite(Art::Ring({120, 230, 120, 200}, 64, 6));

    // The condition's bar: a track, a masked fill (the bar adds its preview behind it) and its text.
    auto track = Picture("Bar", &object, {150.0f, 22.0f}, {50.0f, -18.0f});
    track->SetSprite(Art::Solid({26, 26, 26, 230}));
    auto mask = Filled(Picture("Mask", track->gameObjectPtr(), {150.0f, 22.0f}, {0.0f, 0.0f}),
                       Engine::ImageDrawData::FillMethod::Horizontal, 0.0f);
    mask->SetSprite(Art::Solid({255, 255, 255, 255}));
    mask->gameObject()->AddComponent<Engine::Mask>();
    auto fill = Picture("Fill", mask->gameObjectPtr(), {150.0f, 22.0f}, {0.0f, 0.0f});
    fill->SetSprite(Art::Solid({255, 255, 255, 255}));
    fill->SetColor({0.95f, 0.6f, 0.15f, 1.0f});
    auto barText = Engine::SceneObject::Create("Text", track->gameObjectPtr())->AddComponent<Engine::RectTransform>();
    barText->SetSizeDelta({150.0f, 22.0f});
    // Switched off before the ProgressBar is added. Initialize prepares the bar explicitly and
    // switches it on only if the tracking needs it.
    track->gameObject()->SetActive(false);
    row->_bar = track->gameObject()->AddComponent<ProgressBar>();
    row->_bar->Size = ProgressBarSize::Small;
    // The bar works on parts made here: the mask's fill amount starts at 0, and the coloured fill
    // is a child of the mask, so it shows as far as the mask is filled.
    row->_bar->_progressMask = mask;
    row->_bar->_filledBar = fill;
    row->_bar->_emptyBar = track;
    row->_bar->_showPreview = true;
    row->_bar->_innerText = barText->gameObjectPtr()->AddComponent<Engine::RichText>();
    row->_bar->_innerText->SetFontSize(16);
    row->_bar->_innerText->SetAlignment(Engine::TextAnchor::MiddleCenter);

    // The condition's icon, left of the bar; the tracking moves it over when no part needs the bar.
    row->_trackerPlaceholder = Picture("ConditionIcon", &object, {40.0f, 40.0f}, {-40.0f, -18.0f});
    row->_trackerPlaceholder->SetSprite(Art::Solid({0, 0, 0, 0}));

    // The main icon over its backdrop, right of the row.
    row->_checkmarkBackground = Picture("MainIconBackdrop", &object, {56.0f, 56.0f}, {108.0f, 14.0f});
    row->_checkmarkBackground->SetSprite(Art::Ring({255, 255, 255, 255}, 64, 32));
    row->_checkmarkBackground->gameObject()->SetActive(false);
    // A child of the backdrop, so the icon stays hidden until the backdrop's object is activated.
    row->_checkmark = Picture("MainIcon", row->_checkmarkBackground->gameObjectPtr(), {48.0f, 48.0f}, {0.0f, 0.0f});
    row->_mainIconSprites = {{MainIconType::Success, Art::Ring({90, 220, 110, 255}, 64, 32)},
                             {MainIconType::Fail, Art::Ring({220, 70, 70, 255}, 64, 32)},
                             {MainIconType::NeedToWin, Art::Ring({255, 255, 255, 255}, 64, 10)}};
    // The default matters: for a mission that is already complete, Initialize activates the
    // backdrop without calling SetMainIcon, and this sprite is what appears.
    row->_checkmark->SetSprite(row->_mainIconSprites[MainIconType::Success]);

    auto label = Engine::SceneObject::Create("Description", &object)->AddComponent<Engine::RectTransform>();
    label->SetSizeDelta({180.0f, 36.0f});
    label->SetAnchoredPosition({40.0f, 16.0f});
    row->_description = label->gameObjectPtr()->AddComponent<Engine::Text>();
    row->_description->SetFontSize(20);
    row->_trackingUi = object.AddComponent<MissionTrackingUI>();
    // The tracking gets the same image the row keeps as its placeholder, so moving or changing it
    // there changes the row's own icon.
    row->_trackingUi->Icon = row->_trackerPlaceholder;
    return row;
}

// Maps progress onto the part of the circle from 0.29 to 0.74. For 30 of 120 the share is 0.25 and
// the fill 0.29 + 0.45 * 0.25 = 0.4025. Progress beyond the goal stays at 0.74, and an unlock
// amount of zero or less gives 0.29 instead of a division by zero.
float IngameMissionRecap::RingFill(float amount, float unlockAmount) {
    const float share = unlockAmount > 0.0f ? std::clamp(amount / unlockAmount, 0.0f, 1.0f) : 0.0f;
    return 0.29f + (0.74f - 0.29f) * share;
}

// A missing tracker is a caller's error and throws, while a tracker without a mission just hides
// the row. The panel skips hidden rows when it hands out additions.
void IngameMissionRecap::Initialize(Missions::MissionTracker* tracker, IngameMissionPanel* /*container*/) {
    if (tracker == nullptr) throw vx::ArgumentNullException("tracker");
    _tracking = vx::ObjectRef<Missions::MissionTracker>(tracker);
    const auto& mission = tracker->Mission;
    // The card's own parts are not on the row: binding gives it the mission's colour only.
    SetRelatedEntity(mission);
    if (!mission) {
        gameObjectPtr()->SetActive(false);
        return;
    }
    if (_description.alive()) _description->SetText(mission->Description);
    ShowMissionIcon(mission);
    const float stored = mission->CurrentAmount();
    // Both rings start at the stored amount, so no extra progress shows until
    // RefreshMissionProgress moves the second one.
    if (_missionProgressBar.alive()) _missionProgressBar->SetFillAmount(RingFill(stored, mission->UnlockAmount));
    if (_missionAdditionalProgressBar.alive()) _missionAdditionalProgressBar->SetFillAmount(RingFill(stored, mission->UnlockAmount));
    // Needs the mission bound above for its colour. Alpha 0 keeps the backdrop itself invisible
    // when the settled branch below activates it to show the icon.
    if (_checkmarkBackground.alive()) _checkmarkBackground->SetColor(GuiExtensions::SetAlpha(TypeColor(), 0.0f));

    // Nothing this match can change: the row says so at once and tracks nothing.
    if (mission->IsCompleted() || !tracker->SatisfiesMatchPreconditions()) {
        if (_missionAdditionalProgressBar.alive()) Engine::Destroy(_missionAdditionalProgressBar->gameObjectPtr());
        // Emptying the reference makes a later RefreshMissionProgress return at its first test.
        _missionAdditionalProgressBar = {};
        if (!mission->IsCompleted()) {
            // Set without sound, as the row is only being built. Fail is definitive, so no later
            // call can change the icon.
            SetMainIcon(MainIconType::Fail, false);
            if (_missionProgressBar.alive()) _missionProgressBar->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
        }
        if (_checkmarkBackground.alive()) _checkmarkBackground->gameObject()->SetActive(true);
        if (_bar.alive()) Engine::Destroy(_bar->gameObjectPtr());
        _bar = {};
        // Destroys the component alone, unlike the ring and the bar above: it sits on the row's
        // own object, and destroying that would remove the whole row.
        if (_trackingUi.alive()) Engine::Destroy(_trackingUi);
        _trackingUi = {};
        return;
    }
    // The parts set the bar up as they start: it is ready before them, and shows only when one needs it.
    if (_bar.alive()) _bar->EnsureInitialized();
    if (_trackingUi.alive()) _trackingUi->Initialize(this);
    // Asked after the tracking is initialized, because which parts exist decides whether the bar
    // is needed.
    if (_bar.alive()) _bar->gameObject()->SetActive(_trackingUi.alive() && _trackingUi->NeedsBar());
}

// NeedToWin is provisional and may be replaced; any other icon locks the row, and later calls
// return at the first line. So NeedToWin followed by Success ends on Success, while Fail followed
// by Success stays on Fail.
void IngameMissionRecap::SetMainIcon(MainIconType icon, bool playSound) {
    if (_mainIconIsDefinitive || IsDestroyed() || !_checkmark.alive()) return;
    // The icon takes over from the bar, which this method does not bring back.
    if (_bar.alive() && _trackingUi.alive() && _trackingUi->NeedsBar()) _bar->gameObject()->SetActive(false);
    if (const auto sprite = _mainIconSprites.find(icon); sprite != _mainIconSprites.end()) _checkmark->SetSprite(sprite->second);
    auto rect = _checkmark->GetComponent<Engine::RectTransform>();
    if (icon == MainIconType::NeedToWin) {
        // The provisional icon gets its colour through the tint shader and keeps a white image
        // colour. The definitive branch clears the material and puts the type's colour on the
        // image, so the tint does not carry over to it.
        GuiExtensions::SetColorShader(_checkmark.get(), ColorShader::Tint, TypeColor());
        _checkmark->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        if (rect) rect->SetSizeDelta({64.0f, 64.0f});
    } else {
        _mainIconIsDefinitive = true;
        _checkmark->SetMaterial({});
        _checkmark->SetColor(TypeColor());
        if (rect) rect->SetSizeDelta({48.0f, 48.0f});
    }
    if (_checkmarkBackground.alive()) {
        // Must be active for the icon inside it to be seen. Its own fade waits one second and runs
        // on unscaled time, so a changed time scale does not hold it up.
        _checkmarkBackground->gameObject()->SetActive(true);
        Engine::Tweens::FadeTo(*_checkmarkBackground, 0.5f, 0.75f)->SetDelay(1.0f).SetUnscaled(true);
    }
    GuiExtensions::PopIn(_checkmark.get(), 0.3f);
    // Sound comes last and is optional: without a resource manager, its mission resources or an
    // entry for this icon, the row has already changed and simply stays quiet.
    if (!playSound) return;
    const auto* manager = AssetsDatabase::ResourceManager::Singleton();
    const auto* resources = manager != nullptr ? manager->MissionsResources.get() : nullptr;
    if (resources == nullptr) return;
    if (const auto sound = resources->IngameStatusChangeSounds.find(icon); sound != resources->IngameStatusChangeSounds.end())
        Utils::AudioPlayer::Play(sound->second, std::nullopt, 1.0f, 10, 1.0f);
}

ProgressBar* IngameMissionRecap::Bar() const { return _bar.alive() ? _bar.get() : nullptr; }

void IngameMissionRecap::ShowMissionIcon(const std::shared_ptr<Models::Mission>& mission) {
    const auto* resources = AssetsDatabase::ResourceManager::Singleton();
    // Without an icon image or a renderer the row keeps its bare ring.
    if (!_missionIcon.alive() || resources == nullptr || !resources->MissionIconRenderer.alive()) return;
    // The row can do without its picture: a failure to compose it is only logged.
    try {
        resources->MissionIconRenderer->AssignMissionSprite(mission, _missionIcon);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

// Takes the total, not the step since the last call, so repeating a call with the same progress
// leaves the ring where it is. The ring of stored progress is not touched.
void IngameMissionRecap::RefreshMissionProgress(const Missions::MissionTracker::ProgressChange& currentProgress) {
    if (!_missionAdditionalProgressBar.alive() || !_tracking.alive() || !_tracking->Mission) return;
    _missionAdditionalProgressBar->SetFillAmount(RingFill(currentProgress.TotalMissionProgress(), _tracking->Mission->UnlockAmount));
}

// True for a mission complete in its stored state or one whose tracking reports completion during
// this match; the panel sends no additions to either.
bool IngameMissionRecap::IsCompleted() const {
    if (_tracking.alive() && _tracking->Mission && _tracking->Mission->IsCompleted()) return true;
    return _trackingUi.alive() && _trackingUi->IsCompleted();
}

// Null once Initialize has settled the row, since no tracking is left then.
MissionTrackingUI* IngameMissionRecap::TrackingUI() const { return _trackingUi.alive() ? _trackingUi.get() : nullptr; }

Engine::RectTransform* IngameMissionRecap::AdditionDestination() const { return _recapIcon.alive() ? _recapIcon.get() : nullptr; }

// The base class handles its own references first; the row then goes through the parts it added.
// In the sprite map the icon kinds stay as keys and just the sprite references are remapped.
void IngameMissionRecap::ReleaseReferences() {
    MissionControl::ReleaseReferences();
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_tracking);
    drop.Remap(_recapIcon);
    drop.Remap(_missionIcon);
    drop.Remap(_missionProgressBar);
    drop.Remap(_missionAdditionalProgressBar);
    drop.Remap(_bar);
    drop.Remap(_trackerPlaceholder);
    drop.Remap(_checkmark);
    drop.Remap(_checkmarkBackground);
    for (auto& [type, sprite] : _mainIconSprites) drop.Remap(sprite);
    drop.Remap(_description);
    drop.Remap(_trackingUi);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::IngameMissionRecap);
