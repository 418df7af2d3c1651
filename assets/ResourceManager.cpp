#include "assets/ResourceManager.h"

#include "base/InvariantText.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "utils/extensions/HierarchyExtensions.h"

#include <cctype>
#include <string>

namespace Vexlings::Game::AssetsDatabase {

namespace {

// The scene's main camera once found.
vx::ObjectRef<Engine::Camera> g_mainCamera;

std::string ToLowerAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void ResourceManager::EnsureFullInitialization() {
    ResourceManager* manager = Singleton();
    manager->_assetsDb.EnsureFullInitialization(manager->_status);
}

vx::ObjectRef<Engine::SceneObject> ResourceManager::GetGuiElement(std::string_view name, Engine::SceneObject* parent,
                                                                  bool dontCreateCopy) {
    const std::string assetName = ToLowerAscii("Assets/Vexlings/GUI/DynamicallyLoaded/" + std::string(name)) + ".prefab";
    auto element = Singleton()->_assetsDb.GetGuiElement(assetName);
    if (dontCreateCopy) return element;
    // Under an interface parent the copy keeps the template's local layout.
    auto copy = Engine::Instantiate(*element, parent, false);
    // Named like the template: "(Clone)" removed, surrounding blanks trimmed.
    Utils::ExtensionMethods::RemoveCloneFromName(copy.get());
    copy->SetName(std::string(vx::TrimWhiteSpace(copy->name())));
    return copy;
}

vx::ObjectRef<Engine::Camera> ResourceManager::MainCamera() {
    if (!g_mainCamera.alive()) g_mainCamera = Engine::Camera::main();
    return g_mainCamera.alive() ? g_mainCamera : vx::ObjectRef<Engine::Camera>();
}

void ResourceManager::InitializeOnAwake() { _assetsDb.Initialize(_status); }

} // namespace Vexlings::Game::AssetsDatabase
