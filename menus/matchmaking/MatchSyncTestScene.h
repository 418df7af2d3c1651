#pragma once
// A development scene that plays a match of the server again, one recorded attack at a time, so
// that a developer can compare what the physics makes of it on two devices: both sides are loaded
// from the record, every weapon reloads at once, and each press of the next-action button plays
// the next attack. The reload times are changed on the sides' own copies of their weapons, never
// on the shared static data, so later matches keep the real ones.

#include "menus/matchmaking/PhysicsSyncTestScene.h"

#include "models/match/ScreenSide.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "runtime/routines/StepSequence.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Button;
class InputField;
} // namespace Engine

namespace Vexlings::Models {
class Attack;
class Composition;
class Match;
class Player;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::Core {
class FakeDebugMatch;
class MatchRandom;
class Opponent;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Menu {

class MatchSyncTestScene final : public Engine::ComponentBase<MatchSyncTestScene, PhysicsSyncTestScene> {
public:
    static constexpr const char* SCENE_NAME = "MatchSyncTestScene";

    // Scene values.
    vx::ObjectRef<Engine::InputField> MatchIdInput;
    vx::ObjectRef<Engine::Button> NextActionButton;

    template <class V>
    static void Fields(V& v) {
        PhysicsSyncTestScene::Fields(v);
        v.Link("MatchIdInput", &MatchSyncTestScene::MatchIdInput);
        v.Link("NextActionButton", &MatchSyncTestScene::NextActionButton);
    }

    MatchSyncTestScene();
    ~MatchSyncTestScene() override;

    // Registers the scene's builder: the physics world, the ground, the bodies' container, the
    // label, the match id input and the next-action button.
    static void RegisterScene();

    void Initialize() override;
    void Drop() override {}

    // Fetches the match whose id the input holds (nothing when it is not a number); the sides are
    // loaded at the next physics step.
    void StartLoadingMatch();
    // Plays the next recorded attack.
    void PerformNextAction();
    void CheckForNextAction();

    const std::map<std::int32_t, vx::ObjectRef<Battlefield::Core::Opponent>>& Players() const noexcept { return _players; }
    int AttacksLeft() const noexcept { return static_cast<int>(_matchActions.size()); }
    // Both sides are loaded and initialised.
    bool IsMatchLoaded() const noexcept { return _loaded; }

    void FixedUpdate() override;
    void ReleaseReferences() override;

private:
    void BeginLoading(const Models::Match& record);
    vx::ObjectRef<Battlefield::Core::Opponent> LoadSide(const std::shared_ptr<Models::Composition>& composition,
                                                        const std::shared_ptr<Models::Player>& player, Models::ScreenSide side,
                                                        std::int32_t matchId);
    void FinishLoading();

    std::map<std::int32_t, vx::ObjectRef<Battlefield::Core::Opponent>> _players;
    std::shared_ptr<Models::Match> _matchToLoad;
    std::shared_ptr<Models::Match> _loadedRecord;
    std::deque<std::shared_ptr<Models::Attack>> _matchActions;
    std::unique_ptr<Battlefield::Core::FakeDebugMatch> _currentMatch;
    // The match's seeded generator, as the battle has it, while the scene plays the match.
    std::unique_ptr<Battlefield::Core::MatchRandom> _random;
    // The sides' fortresses, placed a little every physics step, one side after the other.
    std::deque<Utils::Coroutines::StepSequence<vx::ObjectRef<Engine::SceneObject>>> _fortressLoaders;
    std::vector<vx::ObjectRef<Battlefield::Core::Opponent>> _sides;
    bool _loaded = false;
};

} // namespace Vexlings::Game::Menu
