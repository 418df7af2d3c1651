/*
 * Makes a hit-point label from a template and keeps it in step with a body. AddLabel only hangs
 * the copy under the given object; Start finds the body and the text and moves the label onto the
 * body. Update then rewrites the text when the value changes, and destroys the label at zero.
 */
#include "battle/interface/debug/HP.h"

#include "assets/ResourceLoaderExtensions.h"
#include "assets/ResourceTemplates.h"
#include "battle/entities/damage/DamageableEntity.h"

#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {
// In front of the body's sprites.
constexpr Engine::Vector3 LABEL_OFFSET{0.0f, 0.0f, -5.0f};
} // namespace

vx::ObjectRef<HP> HP::AddLabel(Engine::SceneObject& object) {
    const auto source = AssetsDatabase::ResourceTemplates::Load(TEMPLATE_NAME);
    if (!source.alive()) return {};
    const auto copy =
        Utils::ResourceLoaderExtensions::CreateCopy(source.get(), Engine::Vector3(), Engine::Quaternion::identity(), nullptr);
    copy->SetParent(&object, false);
    copy->transform().SetLocalPosition(LABEL_OFFSET);
    auto label = copy->GetComponent<HP>();
    // A template without the component still works, as one is added to the copy.
    if (!label.alive()) label = copy->AddComponent<HP>();
    return label;
}

void HP::Start() {
    // The search starts at the object given to AddLabel, the label's parent until the lines below
    // move it.
    if (Engine::SceneObject* parent = gameObjectPtr()->parentPtr()) _body = parent->GetComponentInChildren<Core::DamageableEntity>();
    if (_body.alive()) {
        gameObjectPtr()->SetParent(_body->gameObjectPtr(), false);
        transform().SetLocalPosition(LABEL_OFFSET);
        // A body turned to face the other way would mirror the digits: they read left to right.
        if (transform().lossyScale().x < 0.0f) {
            // With a parent scale of -1 and a local scale of 1, the local one becomes -1 and the
            // product 1 again.
            Engine::Vector3 scale = transform().localScale();
            scale.x = -scale.x;
            transform().SetLocalScale(scale);
        }
    }
    _text = GetComponentInChildren<Engine::RichText>();
    if (!_body.alive() || !_text.alive()) gameObjectPtr()->SetActive(false);
}

void HP::Update() {
    if (!_body.alive() || !_text.alive()) return;
    const float hitPoints = _body->CurrentDurability();
    // The shown value starts as NaN, which equals nothing, so the first update always writes.
    if (hitPoints == _shownHitPoints) return;
    _shownHitPoints = hitPoints;
    if (hitPoints <= 0.0f) {
        Engine::Destroy(gameObject());
        return;
    }
    // At 75 of 100, h is 0.75: the text reads 75.00 and the colour is (0.25, 0.75, 0.5).
    const float h = hitPoints / _body->MaxDurability;
    _text->SetText(vx::Format("{0:0.00}", hitPoints));
    _text->SetColor(Engine::Color(1.0f - h, h, 0.5f));
}

void HP::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_body);
    drop.Remap(_text);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::HP);
