#include "assets/ResourceManager.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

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

// "Name(Clone)" -> "Name", surrounding blanks trimmed.
std::string WithoutCloneSuffix(std::string name) {
    if (const auto clone = name.rfind("(Clone)"); clone != std::string::npos && clone + 7 == name.size())
        name.erase(clone);
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = name.find_last_not_of(" \t");
    return name.substr(first, last - first + 1);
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
    copy->SetName(WithoutCloneSuffix(copy->name()));
    return copy;
}

vx::ObjectRef<Engine::Camera> ResourceManager::MainCamera() {
    if (!g_mainCamera.alive()) g_mainCamera = Engine::Camera::main();
    return g_mainCamera.alive() ? g_mainCamera : vx::ObjectRef<Engine::Camera>();
}

void ResourceManager::InitializeOnAwake() { _assetsDb.Initialize(_status); }

} // namespace Vexlings::Game::AssetsDatabase
