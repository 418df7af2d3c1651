/*
 * Words the error by how many ids the caller names: none, a list, or a single one.
 */
#include "runtime/exceptions/EntitiesNotFoundException.h"

#include "base/text/Format.h"
#include "base/types/TypeName.h"

namespace Vexlings::Models::Caching {

namespace {

// An empty list gets its own sentence, as the other would end with nothing after the colon; ids 4
// and 9 give "4, 9".
std::string BuildMessage(const std::type_info& type, std::span<const std::int32_t> ids) {
    const std::string name = vx::ShortTypeName(type);
    if (ids.empty()) return vx::Format("Unable to find any entity of type '{0}'.", name);
    std::string list;
    for (std::int32_t id : ids) {
        // The list is empty only before the first id, so no separator leads or trails.
        if (!list.empty()) list += ", ";
        list += std::to_string(id);
    }
    return vx::Format("Unable to find entities of type '{0}' with the following IDs: {1}.", name, list);
}

} // namespace

EntitiesNotFoundException::EntitiesNotFoundException(const std::type_info& type, std::span<const std::int32_t> ids)
    : vx::Exception(BuildMessage(type, ids)) {}

// Goes past BuildMessage for a singular wording; a span holding one id still gets the plural one.
EntitiesNotFoundException::EntitiesNotFoundException(const std::type_info& type, std::int32_t id)
    : vx::Exception(vx::Format("Unable to find any entity of type '{0}' with the following ID: {1}.",
                               vx::ShortTypeName(type), id)) {}

} // namespace Vexlings::Models::Caching
