#include "models/extensions/ModelNavigationExtensions.h"

#include "data/Cache.h"
#include "models/staticdata/IPhysicalModifier.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"

#include <algorithm>

namespace Vexlings::Models::Extensions::ModelNavigationExtensions {

std::shared_ptr<Material> GetMaterial(const IPhysicalModifier& element) {
    return Caching::Cache::Manager().Get<Material>(element.MaterialId());
}

std::shared_ptr<Race> GetRace(const Skin& skin) {
    for (const auto& race : Caching::Cache::Manager().GetAll<Race>(false))
        if (race && race->SkinsIds &&
            std::find(race->SkinsIds->begin(), race->SkinsIds->end(), skin.Id()) != race->SkinsIds->end())
            return race;
    return nullptr;
}

} // namespace Vexlings::Models::Extensions::ModelNavigationExtensions
