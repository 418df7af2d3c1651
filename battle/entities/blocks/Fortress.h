#pragma once
// The component on the root of a placed fortress: the side that owns it, the table of its elements
// by element id while it is being assembled (joints find the bodies they link through it), and the
// designer components linked to its blocks and joints while it is edited.

#include "assets/sounds/SoundType.h"

#include "base/types/ObjectRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/math/Rect.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Designer {
class ManipulableElement;
}

namespace Vexlings::Game::Battlefield::Core {

class BuildingBlock;
class JointBlock;
class Opponent;

class Fortress : public Engine::ComponentBase<Fortress> {
public:
    vx::ObjectRef<Opponent> Owner;
    // The point the camera looks at for this fortress: one unit above the centre of its last
    // computed bounds ("CameraFocus" under the fortress, made on first need).
    vx::ObjectRef<Engine::SceneObject> CameraPoint;

    // No content stores either: the loader sets them.
    template <class V>
    static void Fields(V& v) {
        v.KeptLink("Owner", &Fortress::Owner);
        v.KeptLink("CameraPoint", &Fortress::CameraPoint);
    }

    // The world box around the colliders of the fortress and everything below it. With recalculate
    // it is computed again (and written to the match log) and the camera point follows; otherwise
    // the last computed box. Computed once when the fortress starts in the scene.
    Engine::Rect GetFortressBounds(bool recalculate);

    // Records the designer component of a block or joint (the last link of an element wins).
    void LinkWithManipulableElement(BuildingBlock* block, vx::ObjectRef<Designer::ManipulableElement> element);
    void LinkWithManipulableElement(JointBlock* joint, vx::ObjectRef<Designer::ManipulableElement> element);
    vx::ObjectRef<Designer::ManipulableElement> ManipulableElementOf(const BuildingBlock* block) const;
    vx::ObjectRef<Designer::ManipulableElement> ManipulableElementOf(const JointBlock* joint) const;

    // The block of that element id anywhere below the root, inactive ones included; none when no
    // block carries it.
    vx::ObjectRef<BuildingBlock> FindBlock(std::int32_t elementId) const;

    // Registers a block or joint object and returns the id it is registered under: a fresh id
    // (highest so far + 1) for an id below 1 or for an id another object holds already (logged,
    // naming both); the given id otherwise. After ClearBuildingBlockCache: logged, id returned.
    std::int32_t RegisterBuildingElement(std::int32_t id, Engine::SceneObject* element);
    // The object registered under the id; none, logged, for an id nobody registered (a dangling
    // link of a design must not abort its load) and after ClearBuildingBlockCache.
    Engine::SceneObject* GetBuildingElement(std::int32_t id) const;
    // Drops the element table for good: once the match's physics runs nothing is registered or
    // looked up any more.
    void ClearBuildingBlockCache();
    bool IsBuildingBlockCacheCleared() const noexcept { return _buildingElementsCleared; }

    // Fortress-wide looping sounds (a fire, an electric shock), counted by their users: the first
    // play starts the type's loop, later plays only count; a stop counts down and stops the loop
    // (playing the type's stop sound) once no user is left, or at once with forceStop. Nothing is
    // counted while sound effects are off. Looks only.
    void PlayAmbientSound(AssetsDatabase::SoundType soundType);
    bool IsPlayingAmbientSound(AssetsDatabase::SoundType soundType) const;
    void StopAmbientSound(AssetsDatabase::SoundType soundType, bool forceStop);
    // How many users want the sound now (0 for a type never played; below 0 after extra stops).
    int AmbientSoundCount(AssetsDatabase::SoundType soundType) const;

    void Start() override;
    // Once destroyed: lets go of its owner and of the designer links.
    void ReleaseReferences() override;

private:
    struct AmbientSound {
        int ExecutingCount = 1;
        vx::ObjectRef<Engine::AudioSource> Source;
    };

    Engine::Rect _bounds{};
    std::int32_t _lastBuildingElementIdAssigned = 0;
    mutable std::mutex _ambientSoundsLock;
    std::map<AssetsDatabase::SoundType, AmbientSound> _activeAmbientSounds;
    std::map<std::int32_t, vx::ObjectRef<Engine::SceneObject>> _buildingElements;
    bool _buildingElementsCleared = false;
    std::map<const BuildingBlock*, vx::ObjectRef<Designer::ManipulableElement>> _blockElements;
    std::map<const JointBlock*, vx::ObjectRef<Designer::ManipulableElement>> _jointElements;
};

} // namespace Vexlings::Game::Battlefield::Core
