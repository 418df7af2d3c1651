/*
 * Reads and writes a label's text, colour and icon in one way, whichever kind of text component it
 * has. Each text method tries PlainText first and falls back to RichLabel, so the plain text wins
 * when both exist. Without a matching component the setters do nothing and the getters return an
 * empty or default value.
 */
#include "ui/toolkit/labels/LabelWithIcon.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Vexlings::Game::Battlefield::GUI {

Engine::Text* LabelWithIcon::PlainText() {
    // A text found here is kept in _text, so the children are searched again only while there is
    // none or once it has been destroyed.
    if (!_text.alive() && gameObjectPtr()) _text = gameObjectPtr()->GetComponentInChildren<Engine::Text>(true);
    return _text.alive() ? _text.get() : nullptr;
}

Engine::RichText* LabelWithIcon::RichLabel() const {
    if (!gameObjectPtr()) return nullptr;
    // Not kept, unlike the plain text: each call searches the children again.
    return gameObjectPtr()->GetComponentInChildren<Engine::RichText>(true).get();
}

std::optional<std::string> LabelWithIcon::Text() {
    if (auto* plain = PlainText()) return plain->text();
    if (auto* rich = RichLabel()) return rich->text();
    return std::nullopt;
}

void LabelWithIcon::SetText(const std::string& value) {
    if (auto* plain = PlainText()) plain->SetText(value);
    else if (auto* rich = RichLabel()) rich->SetText(value);
}

Engine::Color LabelWithIcon::TextColor() {
    if (auto* plain = PlainText()) return plain->color();
    if (auto* rich = RichLabel()) return rich->color();
    return Engine::Color::white();
}

void LabelWithIcon::SetTextColor(Engine::Color value) {
    if (auto* plain = PlainText()) plain->SetColor(value);
    else if (auto* rich = RichLabel()) rich->SetColor(value);
}

vx::ObjectRef<Engine::Sprite> LabelWithIcon::Icon() const {
    return _iconImage.alive() ? _iconImage->sprite() : vx::ObjectRef<Engine::Sprite>();
}

void LabelWithIcon::SetIcon(vx::ObjectRef<Engine::Sprite> value) {
    if (_iconImage.alive()) _iconImage->SetSprite(std::move(value));
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::LabelWithIcon);
