#pragma once
// Handle of a loaded (or once loaded) scene: its name, build index and root objects.

#include "base/types/ObjectRef.h"

#include <string>
#include <vector>

namespace Engine {

class SceneObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : _handle(handle) {}

    int handle() const { return _handle; }
    // False for the default handle and for scenes that were never created.
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    // Position in the registration order of SceneManager::RegisterScene; -1 for scenes made otherwise
    // (the persistent scene).
    int buildIndex() const;
    int rootCount() const;
    std::vector<vx::ObjectRef<SceneObject>> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a._handle == b._handle; }

private:
    int _handle = 0;
};

} // namespace Engine
