/*
 * Keeps a map from names to template object trees and serves lookups from it first, then from the
 * shipped bundle. Register, Unregister, Load and Clear share that one map, and each holds the same
 * mutex while touching it. A reset hook, added while the program's static objects are set up,
 * empties the map through Clear.
 */
#include "assets/ResourceTemplates.h"

#include "assets/AssetBundleManager.h"
#include "assets/bundles/ShippedBundleList.h"

#include "base/errors/Exception.h"
#include "engine/core/Loop.h"
#include "engine/core/scene/SceneObject.h"

#include <map>
#include <mutex>

namespace Vexlings::Game::AssetsDatabase {

namespace {
std::mutex g_templatesLock;
// A function-local static is built on first use, so code running during static initialization can
// call this in any order. std::less<> lets find take a string_view without building a string.
std::map<std::string, vx::ObjectRef<Engine::SceneObject>, std::less<>>& Templates() {
    static std::map<std::string, vx::ObjectRef<Engine::SceneObject>, std::less<>> templates;
    return templates;
}
} // namespace

void ResourceTemplates::Register(std::string name, vx::ObjectRef<Engine::SceneObject> root) {
    if (!root.has_value()) throw vx::ArgumentNullException("root");
    std::lock_guard lock(g_templatesLock);
    Templates()[std::move(name)] = std::move(root);
}

void ResourceTemplates::Unregister(std::string_view name) {
    std::lock_guard lock(g_templatesLock);
    if (const auto found = Templates().find(name); found != Templates().end()) Templates().erase(found);
}

vx::ObjectRef<Engine::SceneObject> ResourceTemplates::Load(std::string_view name) {
    {
        std::lock_guard lock(g_templatesLock);
        // A registered template whose object is no longer alive counts as missing, and the search
        // goes on to the bundle. The inner block releases the lock before that bundle work starts.
        const auto found = Templates().find(name);
        if (found != Templates().end() && found->second.alive()) return found->second;
    }
    if (!Utils::ShippedBundleList::Contains(BUNDLE_NAME)) return {};
    // The name "Lamp" asks the bundle for "Lamp.prefab".
    return Utils::AssetBundleManager::Load<Engine::SceneObject>(BUNDLE_NAME, std::string(name) + ".prefab", nullptr, false);
}

void ResourceTemplates::Clear() {
    std::lock_guard lock(g_templatesLock);
    Templates().clear();
}

// Each engine run starts without the bundles and templates of the previous one.
namespace {
// The comma expression runs AddResetHook for its effect and yields true, which gives the
// namespace-level constant something to hold.
const bool g_resetHooked = (Engine::Loop::AddResetHook([] { ResourceTemplates::Clear(); }), true);
} // namespace

} // namespace Vexlings::Game::AssetsDatabase
