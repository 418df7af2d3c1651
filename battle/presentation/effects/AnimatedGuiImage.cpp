/*
 * Lets the shared frame animation draw on interface images. The accessors pass colour, picture and
 * enabled state on to the main or the upcoming image, and fall back to white, no sprite or
 * disabled when that image is gone. The base class drives them; Image() is for callers who need
 * the image itself.
 */
#include "battle/presentation/effects/AnimatedGuiImage.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield {

vx::ObjectRef<Engine::Image> AnimatedGuiImage::Image() {
    if (!_sprite.alive()) _sprite = GetComponentInChildren<Engine::Image>(true);
    // Repeated on every call, because Awake in the base may have found the image first and does
    // not touch this setting.
    if (_sprite.alive()) _sprite->SetRaycastTarget(false);
    return _sprite;
}

Engine::Color AnimatedGuiImage::MainColor() const { return _sprite.alive() ? _sprite->color() : Engine::Color::white(); }
void AnimatedGuiImage::SetMainColor(Engine::Color value) {
    if (_sprite.alive()) _sprite->SetColor(value);
}
// The upcoming image exists only when frames are blended.
Engine::Color AnimatedGuiImage::UpcomingColor() const {
    return _upcomingSprite.alive() ? _upcomingSprite->color() : Engine::Color::white();
}
void AnimatedGuiImage::SetUpcomingColor(Engine::Color value) {
    if (_upcomingSprite.alive()) _upcomingSprite->SetColor(value);
}
vx::ObjectRef<Engine::Sprite> AnimatedGuiImage::MainSprite() const { return _sprite.alive() ? _sprite->sprite() : nullptr; }
void AnimatedGuiImage::SetMainSprite(vx::ObjectRef<Engine::Sprite> value) {
    if (_sprite.alive()) _sprite->SetSprite(std::move(value));
}
vx::ObjectRef<Engine::Sprite> AnimatedGuiImage::UpcomingSprite() const {
    return _upcomingSprite.alive() ? _upcomingSprite->sprite() : nullptr;
}
void AnimatedGuiImage::SetUpcomingSprite(vx::ObjectRef<Engine::Sprite> value) {
    if (_upcomingSprite.alive()) _upcomingSprite->SetSprite(std::move(value));
}
// A missing image counts as disabled.
bool AnimatedGuiImage::MainEnabled() const { return _sprite.alive() && _sprite->enabled(); }
void AnimatedGuiImage::SetMainEnabled(bool value) {
    if (_sprite.alive()) _sprite->SetEnabled(value);
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::AnimatedGuiImage);
