#pragma once
// An object whose holder ends its work explicitly (a timed operation, a background operation).

namespace Assets::Vexlings::Scripts::Utils {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace Assets::Vexlings::Scripts::Utils
