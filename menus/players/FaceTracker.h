#pragma once
// Keeps an animal preview's head in step with a battle animal's health: each hit and the death of
// the animal's body set the preview's health. It lives as long as the body's subscriptions, which
// go with the body.

#include "base/types/ObjectRef.h"

#include <memory>

namespace Vexlings::Game::Battlefield::Core {
class Animal;
class DamageableEntity;
struct Damage;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield::GUI::Controls {

class AnimalPreview;

class FaceTracker : public std::enable_shared_from_this<FaceTracker> {
public:
    // Follows the animal; with either missing, a warning and nothing more.
    static std::shared_ptr<FaceTracker> Create(vx::ObjectRef<Core::Animal> animal, vx::ObjectRef<AnimalPreview> preview);

    void RefreshAfterAnimalDamage(Core::DamageableEntity* damageableEntity, const Core::Damage& damage);
    void RefreshAfterAnimalDead(Core::DamageableEntity* damageableEntity);

private:
    FaceTracker(vx::ObjectRef<Core::Animal> animal, vx::ObjectRef<AnimalPreview> preview);
    void Refresh();

    vx::ObjectRef<Core::Animal> _animal;
    vx::ObjectRef<AnimalPreview> _preview;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls
