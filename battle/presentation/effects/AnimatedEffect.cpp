/*
 * Connects the shared frame animation to sprite renderers, passing colour, picture and enabled
 * state to the main renderer or to the one for the next frame. With a renderer gone, setters do
 * nothing and getters answer white, no sprite or disabled, so the base class can call them without
 * checking first.
 */
#include "battle/presentation/effects/AnimatedEffect.h"

#include "engine/core/FieldListCopy.h"
#include "engine/render/SpriteRenderer.h"

namespace Vexlings::Game::Battlefield {

Engine::Color AnimatedEffect::MainColor() const { return _sprite.alive() ? _sprite->color() : Engine::Color::white(); }
void AnimatedEffect::SetMainColor(Engine::Color value) {
    if (_sprite.alive()) _sprite->SetColor(value);
}
// The base makes this second renderer in Awake only when frames are blended, so white is the usual
// answer for a plain animation.
Engine::Color AnimatedEffect::UpcomingColor() const {
    return _upcomingSprite.alive() ? _upcomingSprite->color() : Engine::Color::white();
}
void AnimatedEffect::SetUpcomingColor(Engine::Color value) {
    if (_upcomingSprite.alive()) _upcomingSprite->SetColor(value);
}
vx::ObjectRef<Engine::Sprite> AnimatedEffect::MainSprite() const { return _sprite.alive() ? _sprite->sprite() : nullptr; }
void AnimatedEffect::SetMainSprite(vx::ObjectRef<Engine::Sprite> value) {
    if (_sprite.alive()) _sprite->SetSprite(std::move(value));
}
vx::ObjectRef<Engine::Sprite> AnimatedEffect::UpcomingSprite() const {
    return _upcomingSprite.alive() ? _upcomingSprite->sprite() : nullptr;
}
void AnimatedEffect::SetUpcomingSprite(vx::ObjectRef<Engine::Sprite> value) {
    if (_upcomingSprite.alive()) _upcomingSprite->SetSprite(std::move(value));
}
// False means either no renderer or a disabled one.
bool AnimatedEffect::MainEnabled() const { return _sprite.alive() && _sprite->enabled(); }
void AnimatedEffect::SetMainEnabled(bool value) {
    if (_sprite.alive()) _sprite->SetEnabled(value);
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::AnimatedEffect);
