/*
 * Turns a type-erased model value into JSON by calling the writer function stored beside it.
 */
#include "utils/io/JsonSerializer.h"

namespace Assets::Vexlings::Scripts::Utils {

std::string JsonSerializer::LongRunningSyncProcessing(const SerializableEntity& entity) {
    // The bool conversion tests only Value, hence the second check.
    if (!entity || entity.Write == nullptr)
        throw vx::ArgumentNullException("entity", "Cannot serialize provided objects: it is null");
    return entity.Write(entity.Value.get());
}

} // namespace Assets::Vexlings::Scripts::Utils
