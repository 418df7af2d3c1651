#pragma once
// Names of C++ types as logs and messages write them: dotted like "Vexlings.Models.Block", or the
// short "Block".

#include <string>
#include <string_view>
#include <typeinfo>

namespace vx {

// The compiler's readable name ("Vexlings::Models::Block"); the raw name when it can't be demangled.
std::string DemangledName(const std::type_info& type);
// `qualified` with every "::" written as "." ("Vexlings.Models.Block" for "Vexlings::Models::Block").
std::string DottedName(std::string_view qualified);
// DottedName(DemangledName(type)).
std::string FullTypeName(const std::type_info& type);
// The last dotted segment of a full name, with its template arguments ("Block" for
// "Vexlings.Models.Block", "List<Vexlings.Models.Block>" for "Ns.List<Vexlings.Models.Block>").
// A view into `fullName`.
std::string_view ShortTypeName(std::string_view fullName);
// ShortTypeName(FullTypeName(type)).
std::string ShortTypeName(const std::type_info& type);

} // namespace vx
