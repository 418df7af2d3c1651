#pragma once
// From the ids that model records hold to the records themselves, through the static-data cache.

#include <memory>

namespace Vexlings::Models {
class IPhysicalModifier;
class Material;
class Race;
class Skin;
} // namespace Vexlings::Models

namespace Vexlings::Models::Extensions::ModelNavigationExtensions {

// The material of the element's MaterialId (blocks, projectiles, any physical modifier); fails as
// the cache fails for an id it does not hold.
std::shared_ptr<Material> GetMaterial(const IPhysicalModifier& element);
// The first race, in the cache's order of all races, whose skins include the skin; none when no
// race lists it (the generic skin).
std::shared_ptr<Race> GetRace(const Skin& skin);

} // namespace Vexlings::Models::Extensions::ModelNavigationExtensions
