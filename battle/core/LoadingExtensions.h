#pragma once
// Turns model entities into scene objects: inactive template copies of fortress elements,
// projectiles and weapons; the scene object of one element of a fortress design (groups
// recursively); a whole fortress at once for the designer or a batch of elements per frame for a
// battle; and the object of one side of a battle with its Opponent.

#include "models/match/ScreenSide.h"
#include "runtime/routines/StepSequence.h"

#include "base/errors/Exception.h"
#include "base/types/ObjectRef.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

namespace Vexlings::Models {
class BuildingElement;
class Composition;
class FortressFull;
class Player;
class VexlingsEntity;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::Core {
class JointBlock;
class Opponent;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Utils::LoadingExtensions {

// The distance between the two fortress origins of a battle, as a fraction of the stage width.
inline constexpr float DISTANCE_BETWEEN_FORTRESSES = 0.56f;
// Elements a battle places per frame: many during a replay, where nobody watches the build-up.
inline constexpr int ELEMENTS_PER_FRAME = 15;
inline constexpr int ELEMENTS_PER_FRAME_IN_REPLAY = 300;

// The batch size a fortress load starts now takes: ELEMENTS_PER_FRAME_IN_REPLAY while a replay is
// shown, otherwise ELEMENTS_PER_FRAME. Asked by every load, so a replay after a live battle (or
// the other way round) in the same run loads at its own pace.
int BuildingElementsLoadedPerFrame();

// An inactive copy of the entity's template (a block, joint or animal element; a projectile; a
// weapon), its 2D bodies not simulated. Missing position and rotation take the template's local
// ones. Only in the fixed physics step or the physics world's update (InvalidOperationException);
// NotImplementedException for groups and other entities.
vx::ObjectRef<Engine::SceneObject> LoadAsset(const Models::VexlingsEntity& entityInfo,
                                             std::optional<Engine::Vector3> position = std::nullopt,
                                             std::optional<Engine::Quaternion> rotation = std::nullopt,
                                             Engine::Transform* parent = nullptr);

// The bundle's asset of that name, or `defaultValue` when the bundle does not hold the name.
// ArgumentNullException "bundle" or "assetName".
template <class T>
vx::ObjectRef<T> LoadAsset(Engine::AssetBundle* bundle, const std::string& assetName, vx::ObjectRef<T> defaultValue = {}) {
    if (!bundle) throw vx::ArgumentNullException("bundle");
    if (assetName.empty()) throw vx::ArgumentNullException("assetName");
    return bundle->Contains(assetName) ? bundle->LoadAsset<T>(assetName) : defaultValue;
}

// The element's object, active, under `parentGameObject`: blocks and joints with their element id,
// record and fortress, animals owned by the fortress's owner, groups with their children. Design mode
// is `isInDesignMode` when given, else whether the designer's scene is active. Joints are appended
// to `jointsToLink` when given (their connections are made once the whole fortress stands). Only in
// the fixed physics step.
vx::ObjectRef<Engine::SceneObject> LoadBuildingElement(const Models::BuildingElement* elementInfo,
                                                       Engine::SceneObject* parentGameObject,
                                                       std::optional<bool> isInDesignMode = std::nullopt,
                                                       std::vector<vx::ObjectRef<Battlefield::Core::JointBlock>>* jointsToLink = nullptr);

// The whole design at once, active, at the stage's terrain height: in design mode every element
// keeps its designer handle and joints stay unconnected; otherwise joints are connected. A mirrored
// fortress gets an inert right-side Opponent as its owner and is mirrored about its origin.
// ArgumentNullException "fortressInfo".
vx::ObjectRef<Engine::SceneObject> LoadFortressBlueprints(std::shared_ptr<Models::FortressFull> fortressInfo,
                                                          bool loadInDesignMode, bool mirrored);

// Places the composition's fortress for a battle side, BuildingElementsLoadedPerFrame elements a
// step, and yields the fortress root as its last value once the fortress stands, mirrored for the
// right side, assigned to the side and with its joints connected. Runs in the fixed-step segment.
// A composition without a design places the side's fighters alone. ArgumentNullException
// "opponent" or "composition" at the first step.
Coroutines::StepSequence<vx::ObjectRef<Engine::SceneObject>> LoadFortress(vx::ObjectRef<Battlefield::Core::Opponent> opponent,
                                                                          std::shared_ptr<Models::Composition> composition);

// The side's object "{side} Player" with its Opponent: the player, the side, the race, skin and
// weapons of the composition; locally operated for the logged-in player and the online bot; ready
// for its special move.
vx::ObjectRef<Battlefield::Core::Opponent> LoadOpponent(const Models::Composition& opponentInfo,
                                                         std::shared_ptr<Models::Player> playerInfo, Models::ScreenSide side);

} // namespace Vexlings::Game::Utils::LoadingExtensions
