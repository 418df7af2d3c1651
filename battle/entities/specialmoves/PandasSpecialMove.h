#pragma once
// The pandas' special move: the side's most hurt animal is healed to full health. It is ready only
// while some living animal of the side is below 90 % of its hit points.

#include "battle/entities/behaviours/BaseSpecialMove.h"

namespace Vexlings::Game::Battlefield::Core {

class Animal;

class PandasSpecialMove final : public Engine::ComponentBase<PandasSpecialMove, BaseSpecialMove> {
public:
    PandasSpecialMove();
    ~PandasSpecialMove() override;

    static constexpr int AMBIENT_STEP = 26;
    static constexpr int HEAL_STEP = 40;

    template <class V>
    static void Fields(V& v) {
        BaseSpecialMove::Fields(v);
        // A copy of a move in play keeps the animal it was to heal.
        v.KeptLink("AnimalToHeal", &PandasSpecialMove::_animalToHeal);
    }

    bool IsReady() const override;
    // Heals the chosen animal by what it lacks now; an animal that died meanwhile stays dead.
    void HealAnimal();
    vx::ObjectRef<Animal> AnimalToHeal() const;

    void ReleaseReferences() override;

protected:
    void Initialize() override;
    void ActivateSpecialAbility() override;

private:
    vx::ObjectRef<Animal> _animalToHeal;
};

} // namespace Vexlings::Game::Battlefield::Core
