#pragma once
// The koalas' special move: the lights go out and one of the rival's living animals, chosen by the
// match's generator, is killed in the dark.

#include "battle/entities/behaviours/BaseSpecialMove.h"

namespace Engine {
class AudioClip;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class Animal;

class KoalasSpecialMove final : public Engine::ComponentBase<KoalasSpecialMove, BaseSpecialMove> {
public:
    KoalasSpecialMove();
    ~KoalasSpecialMove() override;

    // The steps after the activation at which the click sounds, the battlefield goes dark, the victim
    // dies, the ambient sound plays and the light comes back.
    static constexpr int CLICK_STEP = 40;
    static constexpr int DARKNESS_STEP = 48;
    static constexpr int KILL_STEP = 61;
    static constexpr int AMBIENT_STEP = 108;
    static constexpr int LIGHT_STEP = 148;
    // The camera shows the victim (with a battle controller only).
    static constexpr int CAMERA_STEP = 256;

    vx::ObjectRef<Engine::AudioClip> ClickSound;

    template <class V>
    static void Fields(V& v) {
        BaseSpecialMove::Fields(v);
        v.Asset("ClickSound", &KoalasSpecialMove::ClickSound);
        // A copy of a move in play keeps its last victim.
        v.KeptLink("Victim", &KoalasSpecialMove::_victim);
    }

    // The animal killed by the last activation; none before.
    vx::ObjectRef<Animal> Victim() const;

    void ReleaseReferences() override;

protected:
    void Initialize() override;
    void ActivateSpecialAbility() override;

private:
    void KillVictim();
    void ShowVictim();

    vx::ObjectRef<Animal> _victim;
};

} // namespace Vexlings::Game::Battlefield::Core
