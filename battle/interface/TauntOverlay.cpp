/*
 * Plays one taunt at a time as an icon with a line of text that grows, holds and shrinks on
 * unscaled time. Play sets the content and restarts the clock, and Update then drives the scale,
 * fires the mission addition once and hides everything at the end. The addition hands this overlay
 * to the mission panel, and TryGetAffectingAmount answers for a mission from the current taunt,
 * which is kept after the animation has finished.
 */
#include "battle/interface/TauntOverlay.h"

#include "assets/ResourceManager.h"
#include "battle/core/Opponent.h"
#include "battle/interface/missions/IngameMissionPanel.h"
#include "battle/interface/missions/IngameMissionRecap.h"
#include "battle/missions/MissionTracker.h"
#include "models/missions/Mission.h"
#include "models/missions/MissionConditionAssignment.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

using AssetsDatabase::ResourceManager;

// The canvas and this component sit on the outer object and the visuals on a child, so hiding can
// deactivate the child while the outer object stays active.
vx::ObjectRef<TauntOverlay> TauntOverlay::Create(Engine::SceneObject* parent, IngameMissionPanel* missionPanel) {
    auto object = Engine::SceneObject::Create("TauntOverlay", parent);
    auto rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({640.0f, 200.0f});
    rect->SetAnchoredPosition({0.0f, 240.0f});
    auto overlay = object->AddComponent<TauntOverlay>();
    overlay->_missionPanel = vx::ObjectRef<IngameMissionPanel>(missionPanel);
    overlay->_canvas = object->AddComponent<Engine::Canvas>();
    overlay->_canvas->SetOverrideSorting(true);
    overlay->_canvas->SetSortingOrder(20);
    auto content = Engine::SceneObject::Create("Content", object.get());
    content->AddComponent<Engine::RectTransform>()->SetSizeDelta({640.0f, 200.0f});
    overlay->_content = content;
    overlay->_icon = TemplateParts::Picture("Icon", content.get(), {120.0f, 120.0f}, {-220.0f, 0.0f});
    auto label = Engine::SceneObject::Create("Text", content.get())->AddComponent<Engine::RectTransform>();
    label->SetSizeDelta({440.0f, 120.0f});
    label->SetAnchoredPosition({70.0f, 0.0f});
    overlay->_text = label->gameObjectPtr()->AddComponent<Engine::Text>();
    overlay->_text->SetFontSize(56);
    overlay->_text->SetAlignment(Engine::TextAnchor::MiddleLeft);
    // Hidden and empty until the first taunt, the icon see-through.
    overlay->_text->SetText("");
    if (const auto* manager = ResourceManager::Singleton()) overlay->_icon->SetSprite(manager->TransparentSprite);
    overlay->SetShown(false);
    return overlay;
}

void TauntOverlay::SetShown(bool shown) {
    if (_canvas.alive()) _canvas->SetEnabled(shown);
    if (_content.alive()) _content->SetActive(shown);
}

void TauntOverlay::Play(std::shared_ptr<Core::EnqueuedTaunt> taunt) {
    // The same taunt object is ignored even after its animation has ended, because it stays the
    // current one; a replay needs a new object, which may have the same type.
    if (!taunt || taunt == _currentTaunt) return;
    if (!_currentTaunt || _currentTaunt->Type != taunt->Type) {
        if (_icon.alive())
            if (const auto* manager = ResourceManager::Singleton()) {
                const auto found = manager->TauntIcons.find(taunt->Type);
                _icon->SetSprite(found != manager->TauntIcons.end() ? found->second : manager->TransparentSprite);
            }
        SetText(taunt->Message);
        SetColor(taunt->Color);
    }
    // Replaced only after the type comparison above, which needs the previous taunt; the parameter
    // is empty from here on.
    _currentTaunt = std::move(taunt);
    SetShown(true);
    // The animation from its start: the pop, the hold, the fade.
    _playedFor = 0.0f;
    _playing = true;
    _additionTriggered = false;
    // Starts at zero scale so that nothing shows at full size before the next Update sets the
    // scale.
    if (_content.alive()) _content->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
}

void TauntOverlay::SetText(const std::string& text) {
    if (_text.alive()) _text->SetText(text);
}

void TauntOverlay::SetColor(Engine::Color color) {
    if (_text.alive()) _text->SetColor(color);
}

void TauntOverlay::TriggerMissionAdditionIcon() {
    if (IsDestroyed() || !_missionPanel.alive()) return;
    _missionPanel->TriggerProgressAddition(*this);
}

Engine::RectTransform* TauntOverlay::CanvasPosition() const {
    if (!_icon.alive()) return nullptr;
    auto rect = _icon->GetComponent<Engine::RectTransform>();
    return rect ? rect.get() : nullptr;
}

bool TauntOverlay::TryGetAffectingAmount(const IngameMissionRecap& mission, float& amount, MissionProgressAdditionIcon& iconType) const {
    // Both outputs get defaults first, so a false result still leaves them set, with an amount of
    // 1.
    amount = 1.0f;
    iconType = static_cast<MissionProgressAdditionIcon>(1);
    if (!_currentTaunt) return false;
    const Missions::MissionTracker* tracker = mission.Tracking();
    if (tracker == nullptr || !tracker->Mission || tracker->Owner.get() != _currentTaunt->Responsible.get()) return false;
    Models::MissionConditionAssignment award;
    if (!tracker->Mission->TryGetCondition(Models::MissionCondition::AwardCollection, award) || !award.Parameter() ||
        *award.Parameter() != static_cast<int>(_currentTaunt->Type))
        return false;
    // The two enums are matched by name, not by number; a taunt type whose name has no counterpart
    // gives false and leaves the default icon type.
    MissionProgressAdditionIcon named{};
    if (!TryParse(ToString(_currentTaunt->Type), named, false)) return false;
    iconType = named;
    return true;
}

void TauntOverlay::Update() {
    if (!_playing) return;
    _playedFor += Engine::Time::unscaledDeltaTime();
    if (_content.alive()) {
        const float pop = std::clamp(_playedFor / POP_TIME, 0.0f, 1.0f);
        const float fade = std::clamp((CLIP_LENGTH - _playedFor) / POP_TIME, 0.0f, 1.0f);
        // The smaller of the two ramps wins: 0.15 seconds in, pop is 0.5 and fade 1, so the scale
        // is 0.5; at 1.35 seconds pop is 1 and fade 0.5, so it is 0.5 again.
        const float scale = std::min(pop, fade);
        _content->transform().SetLocalScale({scale, scale, 1.0f});
    }
    // Tested before the end of the clip, so one long frame that jumps from 0.5 to 1.6 seconds
    // still sends the addition; the flag limits it to once per play.
    if (!_additionTriggered && _playedFor >= MISSION_ADDITION_TIME) {
        _additionTriggered = true;
        TriggerMissionAdditionIcon();
    }
    if (_playedFor >= CLIP_LENGTH) {
        _playing = false;
        SetShown(false);
    }
}

void TauntOverlay::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_content);
    drop.Remap(_canvas);
    drop.Remap(_text);
    drop.Remap(_icon);
    drop.Remap(_missionPanel);
    _currentTaunt.reset();
}

} // namespace Vexlings::Game::Battlefield::GUI
