#include "assets/AssetsDb.h"

#include "assets/AssetBundleManager.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

namespace Vexlings::Game::AssetsDatabase {

void AssetsDb::Initialize(AssetsDbInitializationStatus& status) {
    if (status != AssetsDbInitializationStatus::NotInitialized)
        throw vx::InvalidOperationException(
            vx::Format("AssetsDB is already {0}! Cannot call Initialize() again.", ToString(status)));
    ReplaceMe = Engine::SceneObject::Create("Replace me");
    Engine::DontDestroyOnLoad(ReplaceMe);
    status = AssetsDbInitializationStatus::InitializationStarted;
}

void AssetsDb::EnsureFullInitialization(AssetsDbInitializationStatus& status) {
    if (status != AssetsDbInitializationStatus::InitializationStarted) {
        Engine::Debug::LogWarning(
            vx::Format("AssetsDB is already {0}! Ignoring 'EnsureFullInitialization()' call.", ToString(status)));
        return;
    }
    Utils::AssetBundleManager::FullyLoadAlwaysOnBundles();
    Engine::Debug::Log("Resource Manager is now fully initialized");
    status = AssetsDbInitializationStatus::InitializationCompleted;
}

vx::ObjectRef<Engine::SceneObject> AssetsDb::GetGuiElement(std::string_view assetName) const {
    return Utils::AssetBundleManager::Load<Engine::SceneObject>(GUI_ELEMENTS_BUNDLE, assetName, ReplaceMe.get(), true);
}

} // namespace Vexlings::Game::AssetsDatabase
