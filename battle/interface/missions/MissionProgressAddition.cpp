/*
 * Flies a progress icon from an in-match event into a mission row and hands the row the gain on
 * landing. Create builds it hidden, Show aims it at a row and registers its object with that row's
 * controller, Update moves it, and Arrive shrinks it, previews the amount and schedules its
 * destruction. The row holds back its real progress for as long as the object lives, so a flight
 * has to end in destroying it.
 */
#include "battle/interface/missions/MissionProgressAddition.h"

#include "assets/PlaceholderArt.h"
#include "battle/interface/missions/IngameMissionRecap.h"
#include "battle/interface/missions/MissionTrackingUI.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Battlefield::GUI {

// Mapped case by case, so the two enums need not share numeric values; a value equal to none of
// the five gives nullopt, which the caller must test.
std::optional<MissionProgressAdditionIcon> AdditionIconOf(Models::DamageType type) {
    switch (type) {
    case Models::DamageType::Impact: return MissionProgressAdditionIcon::Impact;
    case Models::DamageType::Fire: return MissionProgressAdditionIcon::Fire;
    case Models::DamageType::Electric: return MissionProgressAdditionIcon::Electric;
    case Models::DamageType::Explosion: return MissionProgressAdditionIcon::Explosion;
    case Models::DamageType::Heal: return MissionProgressAdditionIcon::Heal;
    }
    return std::nullopt;
}

namespace {

Engine::Color32 ColorOf(MissionProgressAdditionIcon icon) {
    switch (icon) {
    case MissionProgressAdditionIcon::Fire: return {255, 120, 30, 255};
    case MissionProgressAdditionIcon::Electric: return {100, 190, 255, 255};
    case MissionProgressAdditionIcon::Explosion: return {255, 210, 60, 255};
    case MissionProgressAdditionIcon::Heal: return {100, 255, 100, 255};
    default: return {240, 240, 240, 255};
    }
}

} // namespace

// Starts inactive and at zero scale for Show to grow; z stays 1 because only the flat size is
// animated.
vx::ObjectRef<MissionProgressAddition> MissionProgressAddition::Create(Engine::RectTransform& parent) {
    auto object = Engine::SceneObject::Create("MissionProgressAddition", parent.gameObjectPtr());
    auto rect = object->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({40.0f, 40.0f});
    auto icon = object->AddComponent<Engine::Image>();
    icon->SetRaycastTarget(false);
    auto addition = object->AddComponent<MissionProgressAddition>();
    addition->_icon = icon;
    addition->_rect = rect;
    object->transform().SetLocalScale(Engine::Vector3(0.0f, 0.0f, 1.0f));
    object->SetActive(false);
    return addition;
}

void MissionProgressAddition::Show(MissionTrackingUI* target, MissionProgressAdditionIcon icon, float amount) {
    IngameMissionRecap* row = target != nullptr ? target->GetComponent<IngameMissionRecap>().get() : nullptr;
    Engine::RectTransform* destination = row != nullptr ? row->AdditionDestination() : nullptr;
    // Given up before the row is asked to wait, so a failed start delays nothing.
    if (destination == nullptr || !_rect.alive()) {
        Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(gameObjectPtr()));
        return;
    }
    _target = vx::ObjectRef<MissionTrackingUI>(target);
    _type = icon;
    target->WaitBeforeProceeding(vx::ObjectRef<vx::Object>(gameObjectPtr()));
    _destinationReached = false;
    // Keeping the world position leaves the icon where the event was, while its coordinates now
    // count from the row's icon area.
    gameObjectPtr()->SetParent(destination->gameObjectPtr(), true);
    _smoother.emplace(0.3f, MaxSpeed);
    if (_icon.alive()) _icon->SetSprite(AssetsDatabase::PlaceholderArt::Ring(ColorOf(icon), 32, 16));
    _additionAmount = amount;
    gameObjectPtr()->SetActive(true);
    Engine::Tweens::ScaleTo(*gameObjectPtr(), Engine::Vector3::one(), 0.3f);
}

void MissionProgressAddition::Update() {
    if (_destinationReached || !_rect.alive() || !_smoother) return;
    // The row's icon area is the parent now: its centre is the origin.
    const Engine::Vector2 at = _rect->anchoredPosition();
    const Engine::Vector3 next = _smoother->Smooth({at.x, at.y, 0.0f}, Engine::Vector3(), 1.0f, Engine::Time::deltaTime());
    _rect->SetAnchoredPosition({next.x, next.y});
    // Compares the squared distance, so landing means within about 0.32 units: an offset of (0.2,
    // 0.2) gives 0.08 and lands, (0.3, 0.2) gives 0.13 and flies on.
    if (next.x * next.x + next.y * next.y < 0.1f) Arrive();
}

void MissionProgressAddition::Arrive() {
    // Set first, or Update would start another shrink on the next frame.
    _destinationReached = true;
    const vx::ObjectRef<MissionProgressAddition> self(this);
    Engine::Tweens::ScaleTo(*gameObjectPtr(), Engine::Vector3(0.0f, 0.0f, 1.0f), 0.3f)->OnComplete([self] {
        if (!self.alive()) return;
        self->gameObjectPtr()->SetActive(false);
        if (self->_target.alive()) self->_target->PreviewAddition(self->_type, self->_additionAmount);
        // The extra second keeps the row waiting, so the preview shows before the real progress is
        // applied.
        Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(self->gameObjectPtr()), 1.0f);
    });
}

void MissionProgressAddition::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_icon);
    drop.Remap(_rect);
    drop.Remap(_target);
}

} // namespace Vexlings::Game::Battlefield::GUI
