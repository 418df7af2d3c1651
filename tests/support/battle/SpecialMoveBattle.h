#pragma once
// A hotseat battle of the armed compositions (match id 4242, the seed of the match's generator)
// whose race is the one a test names, with that race's special move as the side takes it from the
// race's shipped bundle (made by name for a race whose bundle has none), for scenarios of the races'
// special moves: helpers to give a side a fortress of stone blocks, order a side's move and read
// the match's draws from the match log. The game's own files and the remote configuration go to a
// folder of the battle's own (named by pid, test and battle), removed when the battle ends.

#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/OwnDataFolder.h"
#include "tests/support/data/TestFolder.h"

#include "models/match/ScreenSide.h"
#include "models/staticdata/SpecialMove.h"

#include "base/types/ObjectRef.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield::Core {
class DamageableEntity;
class Opponent;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Testing {

// One draw of the match's generator as the match log gives it.
struct LoggedDraw {
    std::string caller;
    float value = 0.0f;
    // The physics step it was made in; -1 outside a turn.
    int frame = -1;
};

class SpecialMoveBattle {
public:
    // Fills the cache with the armed weapons; their race is renamed `race` and given `move`.
    SpecialMoveBattle(const std::string& race, const Models::SpecialMove& move);

    // Starts the battle from the record (the hotseat record when none) and runs to the live turn.
    void StartAtLiveTurn(int turn, std::shared_ptr<Models::Match> record = nullptr);

    Game::Battlefield::Core::Match& Match() const { return *battle.Match(); }
    vx::ObjectRef<Game::Battlefield::Core::Opponent> Side(Models::ScreenSide side) const;

    // A fortress root for a side that has none, with `columns` × `rows` unit stone blocks on the
    // Stuff layer standing on the ground from x = `left`; returns the blocks, bottom row first.
    std::vector<vx::ObjectRef<Game::Battlefield::Core::DamageableEntity>> BuildFortress(Models::ScreenSide side, float left,
                                                                                        int columns, int rows);

    // Runs the action inside the physics world's entity updates of the next step, the world kept
    // awake for the steps after it (queued damage is applied at the entities' next updates).
    void InWorldStep(const std::function<void()>& action, int awakeSteps = 10);

    // The side in turn orders its special move; runs until the move has been activated.
    void OrderSpecialMove(Models::ScreenSide side);
    // The side in turn skips its turn.
    void SkipTurn(Models::ScreenSide side);
    // Frames until the match waits for the input of that turn.
    bool RunToLiveTurn(int turn, int maxFrames = 40000) { return battle.RunToLiveTurn(turn, maxFrames); }

    // Every draw logged so far, in order.
    std::vector<LoggedDraw> Draws() const;
    // The draws since `first` (an earlier Draws().size()) whose caller holds `caller`.
    std::vector<LoggedDraw> DrawsBy(const std::string& caller, std::size_t first = 0) const;

private:
    // Made before the battle and removed after it.
    TestFolder _folder;
    OwnDataFolder _data;

public:
    HeadlessBattle battle;
    // The physics step in which the last ordered move was activated.
    int activatedAt = -1;
};

} // namespace Vexlings::Testing
