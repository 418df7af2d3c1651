#pragma once
// A frame animation shown by an interface image (laid over an item, a bar's end splash), played at
// its asset's pace like the battle's animated effects.

#include "battle/presentation/effects/AnimatedEffectBase.h"

#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield {

class AnimatedGuiImage final : public Engine::ComponentBase<AnimatedGuiImage, AnimatedEffectBase<Engine::Image>> {
public:
    // The image that shows the frames: found among its object and children (inactive ones included)
    // on first use, and made to let pointer input through.
    vx::ObjectRef<Engine::Image> Image();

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
};

} // namespace Vexlings::Game::Battlefield
