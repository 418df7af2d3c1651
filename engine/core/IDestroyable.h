#pragma once
// Engine objects other than scene objects and components (textures, materials, meshes) that
// Engine::Destroy can release: they implement DestroyNow and mark themselves destroyed there.

namespace Engine {

class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void DestroyNow() = 0;
};

} // namespace Engine
