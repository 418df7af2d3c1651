#include "models/extensions/ModelNavigationExtensions.h"

#include "data/Cache.h"
#include "models/staticdata/IPhysicalModifier.h"
#include "models/staticdata/Material.h"

namespace Vexlings::Models::Extensions::ModelNavigationExtensions {

std::shared_ptr<Material> GetMaterial(const IPhysicalModifier& element) {
    return Caching::Cache::Manager().Get<Material>(element.MaterialId());
}

} // namespace Vexlings::Models::Extensions::ModelNavigationExtensions
