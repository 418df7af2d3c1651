#include "assets/looks/MissionsResources.h"

#include "engine/assets/AssetFields.h"

namespace Vexlings::Game::Menu {

void MissionsResources::ReadAssetFields(Engine::AssetFields& fields) {
    fields.Read("MissionReferences", [&](const Engine::AssetField& f) {
        for (const Engine::AssetField& item : f.Items()) MissionReferences.push_back(item.AsAsset<Engine::SceneObject>());
    });
}

} // namespace Vexlings::Game::Menu
