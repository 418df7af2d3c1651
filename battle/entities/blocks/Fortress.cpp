/*
 * Keeps the state shared by a whole fortress: a table from element ids to scene objects, links
 * from blocks and joints to their designer components, the cached bounds with the camera point,
 * and the looping ambient sounds. While the fortress is assembled, elements register and receive
 * their final id, and joints then look up the objects they link by that id.
 * ClearBuildingBlockCache ends that phase for good, so registration and lookup have to come before
 * it. The ambient sounds follow a separate path: a use count per sound type, guarded by a mutex,
 * decides when a loop starts and stops.
 */
#include "battle/entities/blocks/Fortress.h"

#include "battle/core/Opponent.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/blocks/JointBlock.h"
#include "assets/ResourceManager.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "designer/ManipulableElement.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/geometry/ColliderOutlineExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

// The raw pointer serves only as a map key: it is never dereferenced here and does not keep the
// block alive. Entries stay until ReleaseReferences empties the map.
void Fortress::LinkWithManipulableElement(BuildingBlock* block, vx::ObjectRef<Designer::ManipulableElement> element) {
    _blockElements[block] = std::move(element);
}

void Fortress::LinkWithManipulableElement(JointBlock* joint, vx::ObjectRef<Designer::ManipulableElement> element) {
    _jointElements[joint] = std::move(element);
}

vx::ObjectRef<Designer::ManipulableElement> Fortress::ManipulableElementOf(const BuildingBlock* block) const {
    // Looks up with find rather than operator[], so asking about an unlinked block returns an
    // empty reference and adds no entry.
    const auto found = _blockElements.find(block);
    return found != _blockElements.end() ? found->second : vx::ObjectRef<Designer::ManipulableElement>();
}

vx::ObjectRef<Designer::ManipulableElement> Fortress::ManipulableElementOf(const JointBlock* joint) const {
    const auto found = _jointElements.find(joint);
    return found != _jointElements.end() ? found->second : vx::ObjectRef<Designer::ManipulableElement>();
}

vx::ObjectRef<BuildingBlock> Fortress::FindBlock(std::int32_t elementId) const {
    const Engine::SceneObject* root = gameObjectPtr();
    if (!root || elementId <= 0) return {};
    // Walks the scene hierarchy instead of the id table, so it still finds blocks after
    // ClearBuildingBlockCache.
    for (const auto& block : root->GetComponentsInChildren<BuildingBlock>(true))
        if (block->ElementId() == elementId) return block;
    return {};
}

namespace {

constexpr const char* CACHE_CLEARED = "Unable to handle registered building elements: cache has already been cleared";

// The ambience's clip of the type; none, logged, when the content lacks it: the burning or shocked
// block that asked must go on with its simulation whatever the sounds.
vx::ObjectRef<Engine::AudioClip> AmbientClip(AssetsDatabase::SoundType type, AssetsDatabase::CompositeSoundType composite,
                                             const vx::Object* caller) {
    // Whatever the resource manager throws ends here and becomes an empty reference, so callers
    // must cope with having no clip.
    try {
        return AssetsDatabase::ResourceManager::GetAmbientSound(type, caller, composite);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), caller);
        return {};
    }
}

} // namespace

// Keeps _lastBuildingElementIdAssigned at or above each id in the table, which is what makes a
// fresh id free. With the highest at 7, id 0 becomes 8; a given id of 12 then raises the highest
// to 12, and the next fresh id is 13.
std::int32_t Fortress::RegisterBuildingElement(std::int32_t id, Engine::SceneObject* element) {
    if (_buildingElementsCleared) {
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(CACHE_CLEARED), this);
        return id;
    }
    if (id < 1) {
        id = ++_lastBuildingElementIdAssigned;
    } else if (id > _lastBuildingElementIdAssigned) {
        _lastBuildingElementIdAssigned = id;
    }
    const auto found = _buildingElements.find(id);
    if (found != _buildingElements.end()) {
        // Registering the same object again under its id changes nothing, so a repeated call is
        // harmless.
        if (found->second.get() == element) return id;
        const std::string holder = found->second.alive() ? found->second->name() : std::string("a destroyed object");
        // Asking with 0 takes the next id above the highest, which cannot be in the table, so this
        // recursion goes one level deep. The first holder keeps its id and the newcomer has to
        // adopt the returned one.
        const std::int32_t fresh = RegisterBuildingElement(0, element);
        Engine::Debug::LogWarning(vx::Format("Building element id {0} of '{1}' is already used by '{2}': registered as {3}", id,
                                             element ? element->name() : std::string(), holder, fresh),
                                  this);
        return fresh;
    }
    _buildingElements.emplace(id, vx::ObjectRef<Engine::SceneObject>(element));
    return id;
}

Engine::SceneObject* Fortress::GetBuildingElement(std::int32_t id) const {
    if (_buildingElementsCleared) {
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(CACHE_CLEARED), this);
        return nullptr;
    }
    const auto found = _buildingElements.find(id);
    // An entry whose object has been destroyed counts as absent. Callers get a null pointer in
    // either case and must check for it.
    if (found == _buildingElements.end() || !found->second.alive()) {
        Engine::Debug::LogWarning(vx::Format("No building element with id {0} in fortress '{1}'", id,
                                             gameObjectPtr() ? gameObjectPtr()->name() : std::string()), this);
        return nullptr;
    }
    return found->second.get();
}

void Fortress::ClearBuildingBlockCache() {
    _buildingElements.clear();
    // Nothing here sets this flag back. It lets later calls be reported as coming too late rather
    // than as an unknown id.
    _buildingElementsCleared = true;
}

void Fortress::PlayAmbientSound(AssetsDatabase::SoundType soundType) {
    // The mutex is not recursive, so the ambient sound methods must not call one another while
    // they hold it.
    const std::lock_guard lock(_ambientSoundsLock);
    if (!Utils::AudioPlayer::Enabled()) return;
    const auto found = _activeAmbientSounds.find(soundType);
    if (found != _activeAmbientSounds.end()) {
        // A count above 1 means the loop already plays.
        if (++found->second.ExecutingCount <= 1 && found->second.Source.alive()) found->second.Source->Play();
        return;
    }
    AmbientSound sound;
    sound.Source = gameObjectPtr()->AddComponent<Engine::AudioSource>();
    // The clip may be empty if it could not be loaded. The source is set up and counted all the
    // same, so the matching stop still finds an entry.
    sound.Source->SetClip(AmbientClip(soundType, AssetsDatabase::CompositeSoundType::Looping, this));
    sound.Source->SetVolume(Battlefield::ReplayManager::IsActive() ? 0.85f : 1.0f);
    sound.Source->SetLoop(true);
    sound.Source->SetPriority(0);
    sound.Source->Play();
    // The count is already 1 from the struct's default, which stands for this first user.
    _activeAmbientSounds.emplace(soundType, std::move(sound));
}

bool Fortress::IsPlayingAmbientSound(AssetsDatabase::SoundType soundType) const {
    const std::lock_guard lock(_ambientSoundsLock);
    const auto found = _activeAmbientSounds.find(soundType);
    return found != _activeAmbientSounds.end() && found->second.ExecutingCount > 0;
}

int Fortress::AmbientSoundCount(AssetsDatabase::SoundType soundType) const {
    const std::lock_guard lock(_ambientSoundsLock);
    const auto found = _activeAmbientSounds.find(soundType);
    return found != _activeAmbientSounds.end() ? found->second.ExecutingCount : 0;
}

// After three plays the count is 3: two stops lower it to 1 and return early, and the third
// reaches 0, stops the loop and plays the stop sound. A forced stop goes from 3 to 0 in one call.
void Fortress::StopAmbientSound(AssetsDatabase::SoundType soundType, bool forceStop) {
    const std::lock_guard lock(_ambientSoundsLock);
    const auto found = _activeAmbientSounds.find(soundType);
    if (found == _activeAmbientSounds.end()) return;
    AmbientSound& sound = found->second;
    if (forceStop) {
        // A forced stop on a loop that is already silent returns here, so the stop sound is not
        // played a second time.
        if (sound.ExecutingCount == 0) return;
        sound.ExecutingCount = 0;
    } else if (--sound.ExecutingCount > 0) {
        return;
    }
    if (sound.Source.alive()) sound.Source->Stop();
    if (sound.ExecutingCount < 0)
        Engine::Debug::LogWarning(vx::Format("{0} ambient sound for {1} has executing count set to {2}!", soundType,
                                             gameObjectPtr()->name(), sound.ExecutingCount),
                                  this);
    const auto stopClip = AmbientClip(soundType, AssetsDatabase::CompositeSoundType::Stop, this);
    if (stopClip.alive()) Utils::AudioPlayer::Play(stopClip, std::nullopt, 1.0f, 6, 1.0f);
}

Engine::Rect Fortress::GetFortressBounds(bool recalculate) {
    if (!recalculate) return _bounds;
    // If this throws because there is nothing to measure, the previous box stays and no camera
    // point is made.
    _bounds = Utils::Geometry2dExtensions::CalculateObjectBounds(gameObjectPtr());
    if (!CameraPoint.alive()) {
        CameraPoint = Engine::SceneObject::Create("CameraFocus", gameObjectPtr());
    }
    const Engine::Vector2 centre = _bounds.center();
    // A box centred on (4, 3) puts the camera point at (4, 4, 0). The world position is set, so
    // the fortress's own placement is not added again.
    CameraPoint->transform().SetPosition(Engine::Vector3(centre.x, centre.y + 1.0f, 0.0f));
    return _bounds;
}

void Fortress::Start() {
    // A fortress without colliders yet (a new design) has no box; the camera point waits for one.
    try {
        // After the exception caught below, the bounds keep their default value until a later call
        // with recalculate succeeds. Exceptions of other types still leave Start.
        GetFortressBounds(true);
    } catch (const Exceptions::ElementNotFoundException&) {
    }
}

void Fortress::ReleaseReferences() {
    // Owner and CameraPoint go through the remap, while the four maps are emptied outright. The
    // cleared flag is left as it is.
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(Owner);
    drop.Remap(CameraPoint);
    _buildingElements.clear();
    _activeAmbientSounds.clear();
    _blockElements.clear();
    _jointElements.clear();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::Fortress);
