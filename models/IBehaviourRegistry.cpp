/*
 * Filters a record's behaviour names through IsKnown, which the concrete registry supplies, so an
 * unknown name costs a warning and not the rest of the list.
 */
#include "models/IBehaviourRegistry.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"

namespace Vexlings::Models {

std::vector<std::string> IBehaviourRegistry::FilterKnown(const std::vector<std::string>& names, std::string_view owner) const {
    std::vector<std::string> known;
    known.reserve(names.size());
    // A known name listed twice comes out twice.
    for (const std::string& name : names) {
        if (IsKnown(name)) {
            known.push_back(name);
        } else {
            Engine::Debug::LogWarning(vx::Format("Ignoring unknown behaviour \"{0}\" of {1}", name, owner));
        }
    }
    return known;
}

} // namespace Vexlings::Models
