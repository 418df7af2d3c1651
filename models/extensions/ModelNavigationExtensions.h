#pragma once
// From the ids that model records hold to the records themselves, through the static-data cache.

#include <memory>

namespace Vexlings::Models {
class IPhysicalModifier;
class Material;
} // namespace Vexlings::Models

namespace Vexlings::Models::Extensions::ModelNavigationExtensions {

// The material of the element's MaterialId (blocks, projectiles, any physical modifier); fails as
// the cache fails for an id it does not hold.
std::shared_ptr<Material> GetMaterial(const IPhysicalModifier& element);

} // namespace Vexlings::Models::Extensions::ModelNavigationExtensions
