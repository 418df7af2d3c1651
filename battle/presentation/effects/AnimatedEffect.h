#pragma once
// The frame animation of the battle's world: hits, splashes, puffs and muzzle flashes drawn by a
// sprite renderer of the effect's object.

#include "battle/presentation/effects/AnimatedEffectBase.h"

#include "engine/render/SpriteRenderer.h"

namespace Vexlings::Game::Battlefield {

class AnimatedEffect final : public Engine::ComponentBase<AnimatedEffect, AnimatedEffectBase<Engine::SpriteRenderer>> {
protected:
    Engine::Color MainColor() const override;
    void SetMainColor(Engine::Color value) override;
    Engine::Color UpcomingColor() const override;
    void SetUpcomingColor(Engine::Color value) override;
    vx::ObjectRef<Engine::Sprite> MainSprite() const override;
    void SetMainSprite(vx::ObjectRef<Engine::Sprite> value) override;
    vx::ObjectRef<Engine::Sprite> UpcomingSprite() const override;
    void SetUpcomingSprite(vx::ObjectRef<Engine::Sprite> value) override;
    bool MainEnabled() const override;
    void SetMainEnabled(bool value) override;

public:
    // What the renderers show now (for the checks of a play).
    const vx::ObjectRef<Engine::SpriteRenderer>& MainRenderer() const { return _sprite; }
    const vx::ObjectRef<Engine::SpriteRenderer>& UpcomingRenderer() const { return _upcomingSprite; }
};

} // namespace Vexlings::Game::Battlefield
