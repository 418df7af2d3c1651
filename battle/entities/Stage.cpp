/*
 * Reads the stage's measures from named scene objects on first request and caches them, so those
 * objects must be in place before the first read. The extended size falls back on the stage size,
 * which falls back on a constant. The terrain switch acts on the linked object and keeps a flag
 * for when there is none.
 */
#include "battle/entities/Stage.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/colliders/Collider2DComponent.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Core {

namespace {

// A box's own extent in the world (unrotated), without the physics layer's skin around the shape.
std::optional<Engine::Vector2> BoxSizeOf(std::string_view objectName) {
    // A missing object and a missing box both give an empty result, leaving the fallback to the
    // caller.
    const auto object = Engine::SceneObject::Find(objectName);
    if (!object.alive()) return std::nullopt;
    const auto box = object->GetComponent<Engine::BoxCollider2DComponent>();
    if (!box.alive()) return std::nullopt;
    const Engine::Vector3 scale = object->transform().lossyScale();
    // A mirrored object has a negative scale, hence the absolute values: a 20 by 10 box scaled by
    // (-2, 1.5) measures 40 by 15.
    return Engine::Vector2(std::fabs(box->size().x * scale.x), std::fabs(box->size().y * scale.y));
}

} // namespace

void Stage::InitializeOnAwake() {
    if (ExtendedTerrain.alive()) ExtendedTerrain->SetActive(false);
}

Engine::Vector2 Stage::StageSize() const {
    // The default is cached like a measured size, so a limits object that appears later is not
    // noticed.
    if (!_stageSize) _stageSize = BoxSizeOf("CameraLimits").value_or(DEFAULT_STAGE_SIZE);
    return *_stageSize;
}

Engine::Vector2 Stage::ExtendedStageSize() const {
    // The argument of value_or is evaluated in either case, so this call also fills the cached
    // stage size.
    if (!_extendedStageSize) _extendedStageSize = BoxSizeOf("ExtendedCameraLimits").value_or(StageSize());
    return *_extendedStageSize;
}

float Stage::TerrainHeight() const {
    if (!_terrainHeight) {
        // Stored first, so the return below has a value even when no terrain or collider is found.
        _terrainHeight = DEFAULT_TERRAIN_HEIGHT;
        if (const auto terrain = Engine::SceneObject::Find("Central Terrain"); terrain.alive()) {
            if (const auto box = terrain->GetComponent<Engine::BoxCollider2DComponent>(); box.alive()) {
                const float scale = terrain->transform().lossyScale().y;
                // Centre offset plus half the height, scaled and added to the object's position:
                // position -3, offset 0.5, height 4 and scale 1.5 give -3 + 2.5 * 1.5 = 0.75.
                _terrainHeight = terrain->transform().position().y + (box->offset().y + std::fabs(box->size().y) * 0.5f) * scale;
            } else if (const auto collider = terrain->GetComponent<Engine::Collider2DComponent>(); collider.alive()) {
                _terrainHeight = collider->bounds().yMax();
            }
        }
    }
    return *_terrainHeight;
}

bool Stage::IsExtendedTerrainEnabled() const {
    // The object's own active state wins over the flag, so a change made directly on the object is
    // reported too.
    return ExtendedTerrain.alive() ? ExtendedTerrain->activeSelf() : _extendedTerrainEnabled;
}

void Stage::SetIsExtendedTerrainEnabled(bool value) {
    // Remembered before the check, so the getter returns this value even without a terrain object.
    _extendedTerrainEnabled = value;
    if (!ExtendedTerrain.alive()) {
        Engine::Debug::LogException(std::make_exception_ptr(vx::Exception(vx::Format(
                                        "IsExtendedTerrainEnabled was attempted to be set on '{0}', but it is not initialized yet.", value))),
                                    this);
        return;
    }
    ExtendedTerrain->SetActive(value);
    if (Bushes.alive()) Bushes->SetActive(!value);
}

void Stage::ReleaseReferences() {
    SingletonBehaviour::ReleaseReferences();
    ExtendedTerrain = {};
    Bushes = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::Stage);
