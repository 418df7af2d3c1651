#pragma once
// A development scene that checks by eye that fortresses fall the same way on two devices: a button
// per fortress of the static data loads it on one side, then the other (or on both with mirrored
// loading), the weapon buttons choose what its animals hold, and the drop button lets an object
// fall onto each loaded fortress; the label shows the running averages of the pile.

#include "menus/matchmaking/PhysicsSyncTestScene.h"

#include "battle/entities/damage/Damage.h"
#include "models/match/ScreenSide.h"
#include "runtime/routines/StepSequence.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace Engine {
class Button;
class Toggle;
} // namespace Engine

namespace Vexlings::Models {
class Composition;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::Core {
class DamageableEntity;
class Opponent;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Menu {

class FortressSyncTestScene final : public Engine::ComponentBase<FortressSyncTestScene, PhysicsSyncTestScene> {
public:
    static constexpr const char* SCENE_NAME = "FortressSyncTestScene";
    // The weapon every animal holds until a weapon button is pressed.
    static constexpr std::int32_t DEFAULT_WEAPON_ID = 5;

    // Scene values.
    vx::ObjectRef<Engine::Button> FortressButtonTemplate;
    vx::ObjectRef<Engine::SceneObject> FortressButtonsContainer;
    vx::ObjectRef<Engine::SceneObject> WeaponsButtonsContainer;
    vx::ObjectRef<Engine::Button> WeaponsButtonTemplate;
    vx::ObjectRef<Engine::Toggle> MirroredLoading;
    vx::ObjectRef<Engine::Button> DropButton;

    template <class V>
    static void Fields(V& v) {
        PhysicsSyncTestScene::Fields(v);
        v.Link("FortressButtonTemplate", &FortressSyncTestScene::FortressButtonTemplate);
        v.Link("FortressButtonsContainer", &FortressSyncTestScene::FortressButtonsContainer);
        v.Link("WeaponsButtonsContainer", &FortressSyncTestScene::WeaponsButtonsContainer);
        v.Link("WeaponsButtonTemplate", &FortressSyncTestScene::WeaponsButtonTemplate);
        v.Link("MirroredLoading", &FortressSyncTestScene::MirroredLoading);
        v.Link("DropButton", &FortressSyncTestScene::DropButton);
    }

    FortressSyncTestScene();
    ~FortressSyncTestScene() override;

    static void RegisterScene();

    void Initialize() override;
    void Drop() override {}

    // Queues the composition for the side whose turn it is (or both, mirrored).
    void LoadFortress(std::shared_ptr<Models::Composition> composition);
    void DropOnFortresses();
    void RestoreDropAvailability();
    void SelectWeapon(std::int32_t weaponId) { _selectedWeaponId = weaponId; }

    const vx::ObjectRef<Engine::SceneObject>& CurrentFortress(Models::ScreenSide side) const {
        return side == Models::ScreenSide::LeftSide ? _currentLeftFortress : _currentRightFortress;
    }
    bool IsLoading() const noexcept { return !_fortressesToLoad.empty() || _loading.has_value(); }
    const vx::ObjectRef<Battlefield::Core::Opponent>& SideOf(Models::ScreenSide side) const {
        return side == Models::ScreenSide::LeftSide ? _leftSide : _rightSide;
    }

    void FixedUpdate() override;
    void ReleaseReferences() override;

private:
    void StartLoadingSide(Models::ScreenSide side, const std::shared_ptr<Models::Composition>& composition);
    void FinishLoadingSide();
    void HandleAnimalDamage(Battlefield::Core::DamageableEntity* entity, Battlefield::Core::Damage damage);
    void RemoveSide(Models::ScreenSide side);

    vx::ObjectRef<Engine::SceneObject> _currentLeftFortress, _currentRightFortress, _lastFortressLoaded;
    vx::ObjectRef<Battlefield::Core::Opponent> _leftSide, _rightSide;
    std::int32_t _selectedWeaponId = 0;
    std::map<Models::ScreenSide, std::shared_ptr<Models::Composition>> _fortressesToLoad;
    bool _dropOnNextFrame = false;
    // The side whose fortress is being placed, a little every physics step.
    struct Loading {
        Models::ScreenSide side;
        vx::ObjectRef<Battlefield::Core::Opponent> opponent;
        Utils::Coroutines::StepSequence<vx::ObjectRef<Engine::SceneObject>> placing;
        // The fortress's root, the placing's last value.
        vx::ObjectRef<Engine::SceneObject> root;
    };
    std::optional<Loading> _loading;
};

} // namespace Vexlings::Game::Menu
