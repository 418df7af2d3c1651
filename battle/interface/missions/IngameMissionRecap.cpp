#include "battle/interface/missions/IngameMissionRecap.h"

#include "assets/PlaceholderArt.h"
#include "assets/ResourceManager.h"
#include "assets/looks/MissionIconRenderer.h"
#include "battle/interface/missions/IngameMissionPanel.h"
#include "battle/interface/missions/MissionTrackingUI.h"
#include "models/missions/Mission.h"

#include "base/errors/Exception.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/Debug.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

namespace Art = AssetsDatabase::PlaceholderArt;
using Engine::Vector2;

using TemplateParts::Picture;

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
    rect->SetAnchoredPosition({0.0f, 138.0f - 92.0f * static_cast<float>(index)});
    Engine::SceneObject& object = *rect->gameObjectPtr();
    Picture("Background", &object, {280.0f, 84.0f}, {0.0f, 0.0f})->SetSprite(Art::RoundedPanel({30, 28, 40, 200}, {15, 12, 20, 255}, 14));
    auto row = object.AddComponent<IngameMissionRecap>();
    auto icon = Picture("RecapIcon", &object, {64.0f, 64.0f}, {-100.0f, 0.0f});
    icon->SetSprite(Art::Ring({90, 90, 110, 255}, 64, 32));
    row->_recapIcon = icon->GetComponent<Engine::RectTransform>();
    row->_missionIcon = Picture("MissionIcon", icon->gameObjectPtr(), {52.0f, 52.0f}, {0.0f, 0.0f});
    row->_missionProgressBar = Filled(Picture("MissionProgress", &object, {76.0f, 76.0f}, {-100.0f, 0.0f}),
                                      Engine::ImageDrawData::FillMethod::Radial360, RingFill(0.0f, 1.0f));
    row->_missionProgressBar->SetSprite(Art::Ring({250, 210, 80, 255}, 64, 6));
    row->_missionAdditionalProgressBar = Filled(Picture("AdditionalProgress", &object, {76.0f, 76.0f}, {-100.0f, 0.0f}),
                                                Engine::ImageDrawData::FillMethod::Radial360, RingFill(0.0f, 1.0f));
    row->_missionAdditionalProgressBar->SetSprite(Art::Ring({120, 230, 120, 200}, 64, 6));
    Picture("BarTrack", &object, {170.0f, 22.0f}, {40.0f, -18.0f})->SetColor({0.1f, 0.1f, 0.1f, 0.9f});
    row->_barPreview = Filled(Picture("BarPreview", &object, {170.0f, 22.0f}, {40.0f, -18.0f}), Engine::ImageDrawData::FillMethod::Horizontal, 0.0f);
    row->_barPreview->SetSprite(Art::Solid({255, 255, 255, 255}));
    row->_barPreview->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    row->_barFill = Filled(Picture("Bar", &object, {170.0f, 22.0f}, {40.0f, -18.0f}), Engine::ImageDrawData::FillMethod::Horizontal, 0.0f);
    row->_barFill->SetSprite(Art::Solid({255, 255, 255, 255}));
    row->_barFill->SetColor({0.95f, 0.6f, 0.15f, 1.0f});
    auto label = Engine::SceneObject::Create("Description", &object)->AddComponent<Engine::RectTransform>();
    label->SetSizeDelta({180.0f, 36.0f});
    label->SetAnchoredPosition({40.0f, 16.0f});
    row->_description = label->gameObjectPtr()->AddComponent<Engine::Text>();
    row->_description->SetFontSize(20);
    row->_trackingUi = object.AddComponent<MissionTrackingUI>();
    return row;
}

float IngameMissionRecap::RingFill(float amount, float unlockAmount) {
    const float share = unlockAmount > 0.0f ? std::clamp(amount / unlockAmount, 0.0f, 1.0f) : 0.0f;
    return 0.29f + (0.74f - 0.29f) * share;
}

void IngameMissionRecap::Initialize(Missions::MissionTracker* tracker, IngameMissionPanel* /*container*/) {
    if (tracker == nullptr) throw vx::ArgumentNullException("tracker");
    _tracking = vx::ObjectRef<Missions::MissionTracker>(tracker);
    const auto& mission = tracker->Mission;
    if (!mission || mission->IsCompleted()) {
        gameObjectPtr()->SetActive(false);
        return;
    }
    if (_description.alive()) _description->SetText(mission->Description);
    ShowMissionIcon(mission);
    const float stored = mission->CurrentAmount();
    if (_missionProgressBar.alive()) _missionProgressBar->SetFillAmount(RingFill(stored, mission->UnlockAmount));
    if (_missionAdditionalProgressBar.alive()) _missionAdditionalProgressBar->SetFillAmount(RingFill(stored, mission->UnlockAmount));
    if (_trackingUi.alive()) _trackingUi->Initialize(this);
}

void IngameMissionRecap::ShowMissionIcon(const std::shared_ptr<Models::Mission>& mission) {
    const auto* resources = AssetsDatabase::ResourceManager::Singleton();
    if (!_missionIcon.alive() || resources == nullptr || !resources->MissionIconRenderer.alive()) return;
    // The row can do without its picture: a failure to compose it is only logged.
    try {
        resources->MissionIconRenderer->AssignMissionSprite(mission, _missionIcon);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

void IngameMissionRecap::RefreshMissionProgress(const Missions::MissionTracker::ProgressChange& currentProgress) {
    if (!_missionAdditionalProgressBar.alive() || !_tracking.alive() || !_tracking->Mission) return;
    _missionAdditionalProgressBar->SetFillAmount(RingFill(currentProgress.TotalMissionProgress(), _tracking->Mission->UnlockAmount));
}

void IngameMissionRecap::ShowConditionProgress(const Missions::MissionTracker::ProgressChange& change, bool previewOnly) {
    if (!_tracking.alive() || !_tracking->Mission) return;
    const float missing = _tracking->Mission->MissingAmount();
    const float ratio = missing > 0.0f ? std::clamp(change.Current / missing, 0.0f, 1.0f) : 1.0f;
    if (previewOnly) {
        if (_barPreview.alive()) Engine::Tweens::FillTo(*_barPreview, ratio, 0.3f);
    } else if (_barFill.alive()) {
        _barFill->SetFillAmount(ratio);
    }
}

bool IngameMissionRecap::IsCompleted() const {
    if (_tracking.alive() && _tracking->Mission && _tracking->Mission->IsCompleted()) return true;
    return _trackingUi.alive() && _trackingUi->IsCompleted();
}

MissionTrackingUI* IngameMissionRecap::TrackingUI() const { return _trackingUi.alive() ? _trackingUi.get() : nullptr; }

Engine::RectTransform* IngameMissionRecap::AdditionDestination() const { return _recapIcon.alive() ? _recapIcon.get() : nullptr; }

void IngameMissionRecap::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_tracking);
    drop.Remap(_recapIcon);
    drop.Remap(_missionIcon);
    drop.Remap(_missionProgressBar);
    drop.Remap(_missionAdditionalProgressBar);
    drop.Remap(_barFill);
    drop.Remap(_barPreview);
    drop.Remap(_description);
    drop.Remap(_trackingUi);
}

} // namespace Vexlings::Game::Battlefield::GUI
