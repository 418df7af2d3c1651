/*
 * Turns a compiler's type name into the dotted form in steps: demangle, replace "::", then
 * optionally cut down to the last segment.
 */
#include "base/types/TypeName.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace vx {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string DottedName(std::string_view qualified) {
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

std::string FullTypeName(const std::type_info& type) { return DottedName(DemangledName(type)); }

std::string_view ShortTypeName(std::string_view fullName) {
    // Template arguments hold dots of their own; the name is the last segment before them.
    const std::size_t end = fullName.find('<');
    // Searches backwards from the '<', or from the end when there is none: in "Ns.List<A.B>" it
    // finds the dot at 2, not the one inside the brackets.
    const std::size_t dot = fullName.rfind('.', end);
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

// The view points into a temporary string, so it is copied before that string dies at the end of
// the expression.
std::string ShortTypeName(const std::type_info& type) { return std::string(ShortTypeName(FullTypeName(type))); }

} // namespace vx
