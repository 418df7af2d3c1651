#pragma once
// The shared art of news: for each news category the card template of the news panel, the name
// shown for it and its colour.

#include "models/news/NewsCategory.h"

#include "base/types/ObjectRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/math/Color.h"
#include "engine/core/scene/SceneObject.h"

#include <map>
#include <string>

namespace Engine {
class AssetFields;
}

namespace Vexlings::Game::Menu {

class NewsResources final : public Engine::DataAsset {
public:
    std::map<Models::NewsCategory, Engine::Color> CategoryColors;
    std::map<Models::NewsCategory, std::string> CategoryNames;
    std::map<Models::NewsCategory, vx::ObjectRef<Engine::SceneObject>> Templates;

    // Content fields: "CategoryColors", "CategoryNames" and "Templates", keyed by category name.
    void ReadAssetFields(Engine::AssetFields& fields);
};

} // namespace Vexlings::Game::Menu
