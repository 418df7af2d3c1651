/*
 * Scans an object's name for a record id and words the warnings for a failed lookup.
 * VexlingEntityComponent::Info calls the parser first; a name without an id leads to both
 * warnings, an id without a record just to the second.
 */
#include "battle/entities/VexlingEntityComponent.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <cctype>
#include <charconv>

namespace Vexlings::Game::Battlefield::Core::vexling_entity_detail {

// "BB_12" gives 12, and "Big BB_7" gives 7, because the run "Big" has no underscore and digit
// right after it.
std::optional<std::int32_t> ParseIdFromName(const std::string& objectName) {
    const std::size_t n = objectName.size();
    for (std::size_t start = 0; start < n; ++start) {
        // The cast matters: isalpha is undefined for negative char values, which non-ASCII bytes
        // can have.
        if (!std::isalpha(static_cast<unsigned char>(objectName[start]))) continue;
        std::size_t i = start;
        while (i < n && std::isalpha(static_cast<unsigned char>(objectName[i]))) ++i;
        if (i < n && objectName[i] == '_' && i + 1 < n && std::isdigit(static_cast<unsigned char>(objectName[i + 1]))) {
            std::size_t end = i + 1;
            while (end < n && std::isdigit(static_cast<unsigned char>(objectName[end]))) ++end;
            std::int32_t id = 0;
            const auto [ptr, error] = std::from_chars(objectName.data() + i + 1, objectName.data() + end, id);
            // Digits too large for 32 bits end the search; a later match in the name is not tried.
            if (error != std::errc() || ptr != objectName.data() + end) return std::nullopt;
            return id;
        }
        // The letters of this run cannot start a match further on: skip past them.
        start = i - 1;
    }
    return std::nullopt;
}

void LogUnidentified(const std::string& typeName, const std::string& objectName) {
    Engine::Debug::LogWarning(vx::Format("Unable to identify ID for this {0} ({1})", typeName, objectName));
}

void LogMissing(const std::string& typeName, const std::string& componentName, const std::string& objectName) {
    Engine::Debug::LogWarning(vx::Format("{0} for this {1} ({2}) is missing", typeName, componentName, objectName));
}

} // namespace Vexlings::Game::Battlefield::Core::vexling_entity_detail
