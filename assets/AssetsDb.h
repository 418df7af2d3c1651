#pragma once
// The asset database: maps names and game entities to the assets of the bundles. Its start-up runs
// in two phases (Initialize when the resource manager wakes, EnsureFullInitialization later); the
// resource manager owns it and keeps its status.

#include "base/Enum.h"
#include "base/ObjectRef.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine { class SceneObject; }

namespace Vexlings::Game::AssetsDatabase {

class AssetsDb {
public:
    VX_ENUM_IN_CLASS(AssetsDbInitializationStatus, std::uint8_t, (NotInitialized, 0), (InitializationStarted, 1),
                     (InitializationCompleted, 2));

    // The bundle of the interface templates.
    static constexpr const char* GUI_ELEMENTS_BUNDLE = "gui_elements";

    // The database's own never-destroyed object ("Replace me"), named as the caller of the loads it
    // makes on its own behalf; none before Initialize.
    static inline vx::ObjectRef<Engine::SceneObject> ReplaceMe;

    // First phase: from NotInitialized to InitializationStarted. Any other status is an
    // InvalidOperationException "AssetsDB is already {0}! Cannot call Initialize() again.".
    void Initialize(AssetsDbInitializationStatus& status);
    // Second phase: from InitializationStarted to InitializationCompleted; in any other status only
    // the warning "AssetsDB is already {0}! Ignoring 'EnsureFullInitialization()' call.".
    void EnsureFullInitialization(AssetsDbInitializationStatus& status);

    // The interface template of that asset name in the interface-template bundle (errors on).
    vx::ObjectRef<Engine::SceneObject> GetGuiElement(std::string_view assetName) const;
};

} // namespace Vexlings::Game::AssetsDatabase
