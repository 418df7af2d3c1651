#pragma once
// The AI that plays a side on this device: at the side's turn start it waits its thinking delay,
// calculates an attack and hands it to the side's NotifyInput like a human's input. Its decisions
// use the device's own random numbers: only the input that results reaches the simulation.

#include "battle/core/ai/DefaultParabolicAim.h"
#include "runtime/routines/StepSequence.h"

#include "base/types/ObjectRef.h"

#include <memory>
#include <vector>

namespace Vexlings::Models::Proxy::BinaryMessages {
class ShootMessage;
}

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Game::Battlefield::Core {
class Animal;
class Opponent;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield::Core::AI {

class AiPlayer : public std::enable_shared_from_this<AiPlayer> {
public:
    virtual ~AiPlayer() = default;

    vx::ObjectRef<Opponent> AssociatedPlayer;
    // While false the AI holds its attack.
    bool Enabled = true;

    // Starts the waiting and the calculation of the side's attack.
    void PerformAttack(float secondsToWait, std::shared_ptr<GUI::Callbacks<bool>> callbacks);

protected:
    // ArgumentNullException "relatedOpponent" for a missing side.
    explicit AiPlayer(vx::ObjectRef<Opponent> relatedOpponent);

    // Fills the shot and yields true to shoot it, or yields false after doing something else.
    virtual Utils::Coroutines::StepSequence<bool> CalculateNextAttack(
        std::shared_ptr<Models::Proxy::BinaryMessages::ShootMessage> result, std::shared_ptr<GUI::Callbacks<bool>> callbacks) = 0;

    std::vector<vx::ObjectRef<Animal>> AvailableAnimals() const;
    std::vector<vx::ObjectRef<Animal>> AnimalsToKill() const;

    DefaultParabolicAim _defaultAim;

private:
    static Utils::Coroutines::StepSequence<bool> AttackRoutine(std::shared_ptr<AiPlayer> self,
                                                               std::shared_ptr<Models::Proxy::BinaryMessages::ShootMessage> message,
                                                               std::shared_ptr<GUI::Callbacks<bool>> callbacks);

    float _timeForNextAttack = 0.0f;
};

} // namespace Vexlings::Game::Battlefield::Core::AI
