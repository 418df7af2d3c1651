/*
 * Puts the path, when there is one, into the message.
 */
#include "models/json/JsonReadException.h"

namespace Vexlings::Models::Extensions {

// The base is built before _path, so path is read before it is moved.
JsonReadException::JsonReadException(std::string path, const std::string& detail, std::exception_ptr inner)
    : vx::FormatException(path.empty() ? "Error reading JSON: " + detail : "Error reading JSON at '" + path + "': " + detail,
                          inner),
      _path(std::move(path)) {}

} // namespace Vexlings::Models::Extensions
