#pragma once
// One clickable zone of the island: the section it stands for, the scene it opens, the game feature
// whose minimum level locks it, its sign and lock message. A touch on an unlocked zone glides the
// camera there and, once the glide has had its time, opens the zone's scene or runs its action; a
// touch on a locked zone makes its lock message pulse. One zone acts at a time, on every island.

#include "assets/FeatureDescriptions.h"
#include "runtime/GameScene.h"
#include "runtime/IslandSections.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/ui/RichText.h"
#include "engine/ui/events/EventInterfaces.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Vexlings::Game::Menu {

class MainMenuZone : public Engine::ComponentBase<MainMenuZone, Engine::Component>, public Engine::IPointerDownHandler {
public:
    // Scene data.
    Utils::Scene SceneOpened = Utils::Scene::Invalid;
    IslandSections Section = IslandSections::Undefined;
    float ZoomOrthoSize = 5.0f;

    template <class V>
    static void Fields(V& v) {
        v.Value("SceneOpened", &MainMenuZone::SceneOpened);
        v.Value("Section", &MainMenuZone::Section);
        v.Value("_type", &MainMenuZone::_type);
        v.Link("_signText", &MainMenuZone::_signText);
        v.Link("_unlockText", &MainMenuZone::_unlockText);
        v.Value("_onClickedAction", &MainMenuZone::_onClickedAction);
        v.Value("_applyMaterialToChildren", &MainMenuZone::_applyMaterialToChildren);
        v.Link("_focusedPosition", &MainMenuZone::_focusedPosition);
        v.Value("ZoomOrthoSize", &MainMenuZone::ZoomOrthoSize);
    }

    // Recomputes the lock from the logged-in player's level: the sign's font, the lock message and
    // the zone's art take the island's enabled or disabled looks.
    void Refresh();
    bool IsEnabled() const noexcept { return _isEnabled; }
    // The level that unlocks the zone (0 when no level lists its feature), computed once.
    std::int32_t MinLevelRequired();
    vx::ObjectRef<Engine::RichText> SignText() const { return _signText; }
    vx::ObjectRef<Engine::RichText> UnlockText() const { return _unlockText; }
    // The point the camera centres on when zoomed on the zone.
    Engine::Vector3 ZoomedSpot() const;
    // With `removeOthers` every listener goes, the scene data's included; a non-empty action is added.
    void SetOnClickAction(std::function<void()> newAction, bool removeOthers);
    // The island binds the scene data's action (an island operation named in the content) here.
    const std::string& SceneDataAction() const noexcept { return _onClickedAction; }
    void SetSceneDataListener(std::function<void()> listener) { _sceneDataListener = std::move(listener); }

    // A zone was touched and its action is still to come; no zone reacts meanwhile.
    static bool IsMovingToAnotherZone() noexcept { return _isMovingToAnotherZone; }
    static void ResetForNewRun() noexcept;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDestroy() override;

    // How long the camera glides before the touched zone acts, in real seconds.
    static constexpr float kActionDelay = 1.1f;

private:
    void Act();
    void PulseLockMessage();

    AssetsDatabase::FeatureType _type = AssetsDatabase::FeatureType::None;
    vx::ObjectRef<Engine::RichText> _signText;
    vx::ObjectRef<Engine::RichText> _unlockText;
    std::string _onClickedAction;
    bool _applyMaterialToChildren = false;
    vx::ObjectRef<Engine::SceneObject> _focusedPosition;
    std::optional<Engine::Color> _defaultTextColor;
    bool _isEnabled = false;
    std::int32_t _minLevelRequired = std::numeric_limits<std::int32_t>::max();
    std::function<void()> _sceneDataListener;
    std::vector<std::function<void()>> _runtimeListeners;
    bool _hasRuntimeListeners = false;

    static inline bool _isMovingToAnotherZone = false;
};

} // namespace Vexlings::Game::Menu
