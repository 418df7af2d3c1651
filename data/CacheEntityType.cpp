/*
 * Settles base-ness between types known only at run time by running one's _thrower inside the
 * other's _catcher.
 */
#include "data/CacheEntityType.h"

#include "base/types/TypeName.h"

namespace Vexlings::Models::Caching {

CacheEntityType::CacheEntityType(const std::type_info& type, Thrower thrower, Catcher catcher)
    : _type(&type),
      _thrower(thrower),
      _catcher(catcher),
      _name(vx::ShortTypeName(type)),
      _fullName(vx::FullTypeName(type)) {}

bool CacheEntityType::IsTypeOrDerivedFrom(const CacheEntityType& requested) const {
    // Equal types are answered here, without the cost of a throw.
    if (*_type == *requested._type) return true;
    return requested._catcher(_thrower);
}

} // namespace Vexlings::Models::Caching
