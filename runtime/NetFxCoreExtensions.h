#pragma once
// Questions about classes: whether a class (or one of its bases) carries a class-level attribute,
// which one, and which version the program's own code has. Classes and their attributes come from
// the class registry.

#include "base/types/ClassInfo.h"
#include "runtime/ProgramVersion.h"

#include <memory>

namespace Vexlings::Game::Utils {

class NetFxCoreExtensions {
public:
    // True when `elementType` or one of its base classes carries an attribute of kind `AttributeType`
    // (or of a kind derived from it).
    template <class AttributeType>
    static bool IsAttributeDefined(const vx::ClassInfo& elementType) {
        return vx::IsAttributeDefined<AttributeType>(elementType);
    }

    // That attribute, searched the same way; none when absent; InvalidOperationException when the
    // class that carries it has more than one of that kind.
    template <class AttributeType>
    static std::shared_ptr<const AttributeType> CustomAttribute(const vx::ClassInfo& elementType) {
        return vx::CustomAttribute<AttributeType>(elementType);
    }

    // The class description serves as its own type information.
    static const vx::ClassInfo& GetTypeInfo(const vx::ClassInfo& type) { return type; }

    // The version of the code that defines the class: for every class of the program, the program's.
    static ProgramVersion GetExecutingAssemblyVersion(const vx::ClassInfo& callingObjectType) {
        return kProgramVersion;
    }
};

} // namespace Vexlings::Game::Utils
