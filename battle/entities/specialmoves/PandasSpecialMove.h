#pragma once
// The pandas' special move: the side's most hurt animal is healed to full health. It is ready only
// while some living animal of the side is below 90 % of its hit points.

#include "battle/entities/behaviours/BaseSpecialMove.h"

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::Battlefield::Core {

class Animal;

class PandasSpecialMove final : public Engine::ComponentBase<PandasSpecialMove, BaseSpecialMove> {
public:
    PandasSpecialMove();
    PandasSpecialMove(const PandasSpecialMove& other);
    ~PandasSpecialMove() override;

    static constexpr int AMBIENT_STEP = 26;
    static constexpr int HEAL_STEP = 40;

    bool IsReady() const override;
    // Heals the chosen animal by what it lacks now; an animal that died meanwhile stays dead.
    void HealAnimal();
    vx::ObjectRef<Animal> AnimalToHeal() const;

    void ReadAssetFields(Engine::AssetFields& fields);
    void ReleaseReferences() override;

protected:
    void Initialize() override;
    void ActivateSpecialAbility() override;

private:
    vx::ObjectRef<Animal> _animalToHeal;
};

} // namespace Vexlings::Game::Battlefield::Core
