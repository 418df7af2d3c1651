#pragma once
// The failure of a JSON read: text that is not JSON, or a value of the wrong kind for its member.
// Path names the member where the read stopped ("BasePrice.Coins", "Friends[2].Name").

#include <exception>
#include <string>

#include "base/errors/Exception.h"

namespace Vexlings::Models::Extensions {

class JsonReadException : public vx::FormatException {
public:
    JsonReadException(std::string path, const std::string& detail, std::exception_ptr inner = nullptr);
    const std::string& Path() const noexcept { return _path; }
    std::string TypeName() const override { return "Vexlings.Models.Extensions.JsonReadException"; }

private:
    std::string _path;
};

} // namespace Vexlings::Models::Extensions
