#pragma once
// A looked-up element does not exist: a child or ancestor object, a component, a collider, an
// asset or an entry of an asset bundle, a zone, a list button, a hint.

#include "base/errors/Exception.h"

#include <string>

namespace Vexlings::Exceptions {

class ElementNotFoundException : public vx::Exception {
public:
    explicit ElementNotFoundException(std::string message) : vx::Exception(std::move(message)) {}
    std::string TypeName() const override { return "Vexlings.Exceptions.ElementNotFoundException"; }
};

} // namespace Vexlings::Exceptions
