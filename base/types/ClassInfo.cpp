/*
 * Keeps one process-wide table of class descriptions, filled by Register and read by the lookups,
 * with a single mutex guarding both of its indexes. Entries are never removed, so the pointers
 * handed out stay valid as long as the table itself. A class stores its base only as a type index,
 * and Base resolves it through the table on each call, so a base may be registered after its
 * derived classes.
 */
#include "base/types/ClassInfo.h"

#include "base/errors/Exception.h"
#include "base/types/TypeName.h"

#include <map>
#include <mutex>

namespace vx {

namespace {

// byType owns the entries; byFullName points into them, and its ordering by name decides the
// results of All and FindByShortName.
struct Registry {
    std::mutex mutex;
    std::map<std::type_index, std::unique_ptr<ClassInfo>> byType;
    std::map<std::string, const ClassInfo*, std::less<>> byFullName;
};

// Function-local so that registrations from static initialisers of any file find it constructed.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

namespace class_info_detail {
void ThrowMultipleAttributes() { throw InvalidOperationException("Multiple custom attributes of the same type found."); }
} // namespace class_info_detail

// _shortName is computed from the member _fullName, not the moved-from parameter, so _fullName
// must stay declared before it.
ClassInfo::ClassInfo(std::type_index type, std::string fullName, std::type_index baseType, AttributeList attributes,
                     Factory factory, Upcast upcast)
    : _type(type), _fullName(std::move(fullName)), _shortName(ShortTypeName(_fullName)), _baseType(baseType),
      _attributes(std::move(attributes)), _factory(factory), _upcast(upcast) {}

const ClassInfo* ClassInfo::Base() const {
    if (_baseType == std::type_index(typeid(void))) return nullptr;
    return Of(_baseType);
}

bool ClassInfo::IsSubclassOf(const ClassInfo& other) const {
    // Each Base call locks the registry's non-recursive mutex, so this walk must not run with that
    // mutex held.
    for (const ClassInfo* c = Base(); c; c = c->Base())
        if (c == &other) return true;
    return false;
}

void* ClassInfo::CreateAs(const std::type_info& target) const {
    if (!_factory) return nullptr;
    // The target is located before the factory runs, so an unreachable one creates no object.
    const ClassInfo* reached = this;
    while (reached && reached->_type != std::type_index(target)) reached = reached->Base();
    if (!reached) return nullptr;
    void* p = _factory();
    // A base subobject may sit at another address, so the void* is converted one level at a time.
    // For C deriving from B deriving from A, creating C as A applies C's upcast, then B's.
    for (const ClassInfo* c = this; c != reached; c = c->Base()) p = c->_upcast(p);
    return p;
}

const ClassInfo* ClassInfo::Of(std::type_index type) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassInfo::FindByFullName(std::string_view fullName) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.byFullName.find(fullName);
    return it == registry.byFullName.end() ? nullptr : it->second;
}

const ClassInfo* ClassInfo::FindByShortName(std::string_view shortName) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (const auto& [fullName, info] : registry.byFullName)
        if (info->ShortName() == shortName) return info;
    return nullptr;
}

std::vector<const ClassInfo*> ClassInfo::All() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<const ClassInfo*> all;
    all.reserve(registry.byFullName.size());
    for (const auto& entry : registry.byFullName) all.push_back(entry.second);
    return all;
}

const ClassInfo& ClassInfo::Register(std::type_index type, std::string fullName, std::type_index baseType,
                                     AttributeList attributes, Factory factory, Upcast upcast) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    if (registry.byType.count(type) || registry.byFullName.count(fullName))
        throw InvalidOperationException("The class '" + fullName + "' is registered twice.");
    auto info = std::make_unique<ClassInfo>(type, std::move(fullName), baseType, std::move(attributes), factory, upcast);
    // Taken before info is moved into the map; the move leaves the heap object in place.
    const ClassInfo& entry = *info;
    registry.byFullName.emplace(entry.FullName(), &entry);
    registry.byType.emplace(type, std::move(info));
    return entry;
}

} // namespace vx
