#pragma once
// The never-destroyed holder of the game's shared art and of the asset database; made from its
// resource template and kept across scene changes.

#include "assets/AssetsDb.h"
#include "runtime/SingletonBehaviour.h"

#include <string_view>

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::AssetsDatabase {

class ResourceManager final : public Utils::SingletonBehaviour<ResourceManager> {
public:
    static constexpr Utils::PrefabAttribute kPrefab{};
    static constexpr bool kDoNotDestroyOnLoad = true;

    // Gets the singleton (creating it when needed) and completes the asset database's start-up once;
    // a repeated call only logs the database's warning.
    static void EnsureFullInitialization();

    // A copy of the interface template `name` placed under `parent` (at the scene root when none),
    // or the template itself with `dontCreateCopy`. A missing template is an ElementNotFoundException.
    static vx::ObjectRef<Engine::SceneObject> GetGuiElement(std::string_view name, Engine::SceneObject* parent,
                                                            bool dontCreateCopy);

    // The scene's main camera, kept once found and looked up again once it no longer exists; none
    // when the scene has no main camera.
    static vx::ObjectRef<Engine::Camera> MainCamera();

    AssetsDb::AssetsDbInitializationStatus AssetsDbInitializationStatus() const noexcept { return _status; }
    void SetAssetsDbInitializationStatus(AssetsDb::AssetsDbInitializationStatus value) noexcept { _status = value; }

protected:
    void InitializeOnAwake() override;

private:
    AssetsDb _assetsDb;
    AssetsDb::AssetsDbInitializationStatus _status = AssetsDb::AssetsDbInitializationStatus::NotInitialized;
};

} // namespace Vexlings::Game::AssetsDatabase
