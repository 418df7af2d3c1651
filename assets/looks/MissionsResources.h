#pragma once
// The art of the missions that the interface shows outside the missions panel: one mission-reference
// icon template per active-mission slot, coloured by its slot.

#include "base/types/ObjectRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/scene/SceneObject.h"

#include <vector>

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::Menu {

class MissionsResources final : public Engine::DataAsset {
public:
    // One per active-mission slot, in slot order; the number of active missions never exceeds them.
    std::vector<vx::ObjectRef<Engine::SceneObject>> MissionReferences;

    // Content field: "MissionReferences" (a list of interface templates).
    void ReadAssetFields(Engine::AssetFields& fields);
};

} // namespace Vexlings::Game::Menu
