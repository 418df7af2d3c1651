#include "data/CacheEntityType.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace Vexlings::Models::Caching {

CacheEntityType::CacheEntityType(const std::type_info& type, Thrower thrower, Catcher catcher)
    : _type(&type), _thrower(thrower), _catcher(catcher), _name(NameOf(type)), _fullName(FullNameOf(type)) {}

bool CacheEntityType::IsTypeOrDerivedFrom(const CacheEntityType& requested) const {
    if (*_type == *requested._type) return true;
    return requested._catcher(_thrower);
}

std::string CacheEntityType::FullNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string_view qualified = status == 0 && demangled ? demangled.get() : type.name();
    std::string name;
    name.reserve(qualified.size());
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        if (qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += qualified[i];
        }
    }
    return name;
}

std::string CacheEntityType::NameOf(const std::type_info& type) {
    std::string fullName = FullNameOf(type);
    // Template arguments may hold dots of their own; the name is the last segment before them.
    const std::size_t end = fullName.find('<');
    const std::size_t dot = fullName.rfind('.', end == std::string::npos ? std::string::npos : end);
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

} // namespace Vexlings::Models::Caching
