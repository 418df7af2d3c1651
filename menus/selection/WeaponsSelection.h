#pragma once
// The controller of the weapons scene, the last choice before a match: the player of the side
// being configured gives each of the three animals a weapon, by dragging a card's icon onto the
// animal's slot or by double-clicking a card (empty slots first, in the order Tall, Small, Fat,
// then each slot in turn), sees the summed damage and reload of the choice, and confirms. A local
// match moves on to the other side or to the battle; an online match sends the choice and waits,
// behind a loading screen, until the server says the opponent is ready too.

#include "menus/framework/BaseMenuScene.h"

#include "lobby/OpponentSetup.h"
#include "models/staticdata/AnimalType.h"

#include "base/types/ObjectRef.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Vexlings::Models {
class Weapon;
}

namespace Vexlings::Models::Proxy::BinaryMessages {
class IBinaryMessage;
}

namespace Vexlings::Game::Battlefield::GUI {
class MultiColoredBar;
class ProgressBar;
class VexlingsButton;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Battlefield::GUI::Controls {
class WeaponSlot;
class DropZone;
class Draggable;
namespace EntityMapped {
class WeaponControl;
}
} // namespace Vexlings::Game::Battlefield::GUI::Controls

namespace Vexlings::Game::Menu {

class WeaponsSelection final : public Engine::ComponentBase<WeaponsSelection, BaseMenuScene> {
public:
    using WeaponMap = ApiProxy::OpponentSetup::WeaponMap;

    // The text of the loading screen while the opponent chooses, and the period of the poll.
    static constexpr const char* WAITING_TEXT = "Waiting for opponent..";
    static constexpr float READY_POLL_INTERVAL = 10.0f;

    // Builds the scene (its canvas, slots, card lists, recap bars, buttons and this controller)
    // whenever it is loaded.
    static void RegisterScene();

    // Scene data, laid out by the scene's builder.
    vx::ObjectRef<Engine::RectTransform> WeaponsPanelList, WeaponsPanelGrid;
    vx::ObjectRef<Battlefield::GUI::MultiColoredBar> TotalDamageBar;
    vx::ObjectRef<Battlefield::GUI::ProgressBar> TotalReloadBar;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _confirmButton, _viewToggle, BackButton;

    // The weapon of each slot (none for an empty one); setting fills every slot from the map.
    WeaponMap SelectedWeapons() const;
    void SetSelectedWeapons(const std::optional<WeaponMap>& weapons);
    void UpdateRecap();
    void ToggleView() { ShowGridView(!_isGridCurrentView); }
    void ShowGridView(bool gridMode);
    bool IsGridCurrentView() const noexcept { return _isGridCurrentView; }
    void WeaponDropped(Battlefield::GUI::Controls::DropZone* slot, Battlefield::GUI::Controls::Draggable* weapon);
    void ApplyNewlySelectedWeapons();
    void SelectNextWeapon(const std::shared_ptr<Models::Weapon>& weapon);
    void ConfirmChoices(Battlefield::GUI::VexlingsButton* caller);
    void WaitForOpponent();
    bool IsWaitingForOpponent() const noexcept { return _isWaitingForOpponent; }
    bool CanGoBackward() const noexcept { return _canGoBackward; }
    // The slot of an animal; none when the scene has none for it.
    Battlefield::GUI::Controls::WeaponSlot* SlotOf(Models::AnimalType animal) const;

    // The poll's test: only the message that the current set-up's match is configured (an unrelated
    // message, or one about another match, must not end the wait).
    static bool IsOpponentReadyMessage(const Models::Proxy::BinaryMessages::IBinaryMessage& message, std::int32_t matchId);
    // A deep link out of the scene asks whether to abort the game.
    void CheckIfDeepLinkCanChangeScene(const DeepLink& deepLink, std::function<void(bool)> callback) override;

protected:
    void InitializeOnAwake() override;
    void StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) override;
    void BackClick() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

private:
    void RefreshWeapons(Engine::RectTransform* weaponsContainer, const std::string& templateName, bool selectFirst);
    void AssignDoubleClickToSelect(Battlefield::GUI::Controls::EntityMapped::WeaponControl* weaponControl);

    bool _isListInitialized = false;
    bool _isGridInitialized = false;
    std::map<Models::AnimalType, vx::ObjectRef<Battlefield::GUI::Controls::WeaponSlot>> _slots;
    bool _isGridCurrentView = false;
    bool _canGoBackward = true;
    int _lastSlotAssignedWithDoubleClick = -1;
    std::optional<std::array<vx::ObjectRef<Battlefield::GUI::Controls::WeaponSlot>, 3>> _sortedSlots;
    bool _isWaitingForOpponent = false;
};

} // namespace Vexlings::Game::Menu
