#pragma once
// Class-level creation attributes of service classes: how SingletonBehaviour<T> finds or makes the
// one instance. A class declares them as static constexpr members, which derived classes inherit:
//   static constexpr bool kCanBeSearchedInScene = true;
//   static constexpr bool kDoNotDestroyOnLoad = true;
//   static constexpr GuiPrefabAttribute kGuiPrefab{"Name", 10, GuiPrefabCanvasMode::OwnCanvas};
//   static constexpr BundledPrefabAttribute kBundledPrefab{"bundle", ""};
//   static constexpr PrefabAttribute kPrefab{};
//   static constexpr AllowedScenesAttribute kAllowedScenes{Scene::Battlefield};
// The two markers are also class-registry attributes, for classes registered with VX_REGISTER_CLASS.

#include "runtime/GameScene.h"

#include "base/types/ClassInfo.h"
#include "base/types/Enum.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vexlings::Game::Utils {

// An instance may already exist in the scene and is searched for before anything is created.
struct CanBeSearchedInSceneAttribute : vx::Attribute {};

// The instance survives scene changes.
struct DoNotDestroyOnLoad : vx::Attribute {};

// Where an interface template is placed.
// SceneMainCanvas: under the scene's main canvas, whose children are then ordered by z-index;
// OwnCanvas: at the scene root, the template's own canvas sorting by the z-index; NoCanvas: at the
// scene root; DontLoadFromGuiPrefabs: no template is loaded.
VX_ENUM(GuiPrefabCanvasMode, std::uint8_t, (SceneMainCanvas, 0), (OwnCanvas, 1), (NoCanvas, 2),
        (DontLoadFromGuiPrefabs, 3));

// Create the instance from the interface template `Name`, placed as `CanvasMode` says, ordered by `ZIndex`.
struct GuiPrefabAttribute {
    std::string_view Name;
    std::int32_t ZIndex;
    GuiPrefabCanvasMode CanvasMode;
};

// Create the instance from the template `Name` of the asset bundle `BundleName`; an empty or
// white-space name means the class's short name.
struct BundledPrefabAttribute {
    std::string_view BundleName;
    std::string_view Name;
};

// Create the instance from the built-in resource template `Name`; empty means the class's short name.
struct PrefabAttribute {
    std::string_view Name = "";
};

// The instance may be created only while the active scene is among `Scenes`.
struct AllowedScenesAttribute {
    Scene Scenes;
};

// Lookups of the attributes a class declares (its base classes' included, through member lookup).
template <class T>
constexpr bool HasCanBeSearchedInSceneAttribute() {
    if constexpr (requires { T::kCanBeSearchedInScene; }) return static_cast<bool>(T::kCanBeSearchedInScene);
    else return false;
}

template <class T>
constexpr bool HasDoNotDestroyOnLoadAttribute() {
    if constexpr (requires { T::kDoNotDestroyOnLoad; }) return static_cast<bool>(T::kDoNotDestroyOnLoad);
    else return false;
}

template <class T>
constexpr std::optional<GuiPrefabAttribute> GuiPrefabAttributeOf() {
    if constexpr (requires { GuiPrefabAttribute{T::kGuiPrefab}; }) return GuiPrefabAttribute{T::kGuiPrefab};
    else return std::nullopt;
}

template <class T>
constexpr std::optional<BundledPrefabAttribute> BundledPrefabAttributeOf() {
    if constexpr (requires { BundledPrefabAttribute{T::kBundledPrefab}; }) return BundledPrefabAttribute{T::kBundledPrefab};
    else return std::nullopt;
}

template <class T>
constexpr std::optional<PrefabAttribute> PrefabAttributeOf() {
    if constexpr (requires { PrefabAttribute{T::kPrefab}; }) return PrefabAttribute{T::kPrefab};
    else return std::nullopt;
}

template <class T>
constexpr std::optional<AllowedScenesAttribute> AllowedScenesAttributeOf() {
    if constexpr (requires { AllowedScenesAttribute{T::kAllowedScenes}; }) return AllowedScenesAttribute{T::kAllowedScenes};
    else return std::nullopt;
}

} // namespace Vexlings::Game::Utils
