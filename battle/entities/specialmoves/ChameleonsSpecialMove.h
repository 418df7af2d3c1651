#pragma once
// The chameleons' special move: the side's fortress and animals turn invisible for the rival's next
// turn. Activated in the owner's turn, the fortress fades out when the rival's turn is ready to be
// played and fades back in after that turn; a rival that skipped it faces the hidden fortress again.

#include "battle/entities/behaviours/BaseSpecialMove.h"

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::Core {

VX_ENUM(DissolveStatus, std::uint8_t, (Visible, 0), (WaitingForDissolve, 1), (Invisible, 2));

class Match;

class ChameleonsSpecialMove final : public Engine::ComponentBase<ChameleonsSpecialMove, BaseSpecialMove> {
public:
    // Seconds of game time the camera shows the vanishing fortress before the turn's take returns.
    static constexpr float FORTRESS_TAKE_SECONDS = 1.75f;

    ChameleonsSpecialMove();
    ~ChameleonsSpecialMove() override;

    DissolveStatus Status = DissolveStatus::Visible;

    template <class V>
    static void Fields(V& v) {
        BaseSpecialMove::Fields(v);
        // A copy of a move in play keeps where it stands.
        v.Kept("Status", &ChameleonsSpecialMove::Status);
        v.KeptLink("OtherPlayer", &ChameleonsSpecialMove::_otherPlayer);
    }

    bool IsReady() const override;
    // At every turn ready to be played: hides the fortress when the move waits for the rival's turn.
    void Dissolve();
    // After the rival's turn: shows the fortress again.
    void Appear();

    void ReleaseReferences() override;

protected:
    void Initialize() override;
    void ActivateSpecialAbility() override;
    // Lets go of the match's turn event and of a pending reappearance.
    bool OnBeforeDestroyed() override;

private:
    void FadeFortress(float alpha, float duration) const;
    void ShowFortressVanishing(Match& match);

    vx::ObjectRef<Opponent> _otherPlayer;
};

} // namespace Vexlings::Game::Battlefield::Core
