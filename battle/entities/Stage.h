#pragma once
// The stage of a battle or of the designer: its measures, read once per scene from the scene's
// objects ("CameraLimits" and "ExtendedCameraLimits" by their box colliders, "Central Terrain" by the
// top of its collider) or the defaults when the scene holds no such object, and the switch between
// the normal and the extended terrain. The battle's stage comes from its template, with the extended
// terrain and the bushes; it is made with its defaults when the scene holds none.

#include "runtime/SingletonBehaviour.h"

#include "engine/core/math/Vector2.h"

#include "base/types/ObjectRef.h"

#include <optional>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield::Core {

class Stage : public Utils::SingletonBehaviour<Stage> {
public:
    static constexpr Engine::Vector2 DEFAULT_STAGE_SIZE{40.0f, 25.0f};
    static constexpr float DEFAULT_TERRAIN_HEIGHT = 0.0f;

    // The size of the camera limits' box (x the width the two fortresses share).
    Engine::Vector2 StageSize() const;
    // The same for the extended camera limits; the stage size without them.
    Engine::Vector2 ExtendedStageSize() const;
    // The top of the central terrain's collider: the line the fortresses stand on.
    float TerrainHeight() const;

    // The ground beyond the stage's edges, which a vehicle entering from outside drives on; on
    // while such a vehicle is in play. Without an extended terrain object the setting is logged and
    // only remembered.
    bool IsExtendedTerrainEnabled() const;
    void SetIsExtendedTerrainEnabled(bool value);
    // Template values: the extended terrain, and the bushes shown while it is off.
    vx::ObjectRef<Engine::SceneObject> ExtendedTerrain;
    vx::ObjectRef<Engine::SceneObject> Bushes;

    template <class V>
    static void Fields(V& v) {
        v.Link("ExtendedTerrain", &Stage::ExtendedTerrain);
        v.Link("Bushes", &Stage::Bushes);
    }

    // Kept for callers of the debug display, which the game does not show.
    void SetDebugText(const std::string& key, const std::string& value) {}

    void ReleaseReferences() override;

protected:
    void InitializeOnAwake() override;

private:
    mutable std::optional<Engine::Vector2> _stageSize;
    mutable std::optional<Engine::Vector2> _extendedStageSize;
    mutable std::optional<float> _terrainHeight;
    bool _extendedTerrainEnabled = false;
};

} // namespace Vexlings::Game::Battlefield::Core
