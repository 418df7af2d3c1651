/*
 * Fills a table of callbacks and hands it to the runtime, which can then reach the resource
 * manager, the bundles, the code-built templates and the current canvas through it. The callbacks
 * capture nothing, so they stay valid after Register returns and look up their answers anew at
 * each call. Objects cross this boundary as raw pointers in some callbacks and as references in
 * others.
 */
#include "assets/SingletonTemplateSource.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/ResourceManager.h"
#include "assets/ResourceTemplates.h"
#include "runtime/InterfaceHooks.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Vexlings::Game::AssetsDatabase::SingletonTemplateSource {

void Register() {
    Utils::TemplateHooks hooks;
    hooks.CompleteResources = [] { ResourceManager::EnsureFullInitialization(); };
    hooks.GuiElement = [](const std::string& name, Engine::SceneObject* parent) {
        return ResourceManager::GetGuiElement(name, parent, false);
    };
    hooks.BundledTemplate = [](std::string_view bundleName, std::string_view assetPath) {
        return Utils::AssetBundleManager::Load<Engine::SceneObject>(bundleName, assetPath, AssetsDb::ReplaceMe.get(), true);
    };
    // Goes through ResourceTemplates::Load, so a template registered in code wins over one of the
    // same name in the resource bundle.
    hooks.Template = [](std::string_view name) { return ResourceTemplates::Load(name); };
    hooks.CurrentCanvas = []() -> Engine::Canvas* { return Utils::Geometry2dExtensions::GetCurrentCanvas().get(); };
    hooks.SortByZIndex = [](Engine::Canvas* canvas) {
        // The hook receives a raw pointer, which is wrapped again because the sorting helper takes
        // an object reference.
        Utils::Geometry2dExtensions::SortInstancedChildrenBasedOnZIndex(vx::ObjectRef<Engine::Canvas>(canvas));
    };
    hooks.SetParent = [](Engine::SceneObject* child, Engine::SceneObject* parent) {
        Utils::ExtensionMethods::SetParent(child, parent);
    };
    // The table is moved away here, so every callback has to be set before this line.
    Utils::TemplateHooks::Register(std::move(hooks));
}

} // namespace Vexlings::Game::AssetsDatabase::SingletonTemplateSource
