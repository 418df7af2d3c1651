#pragma once
// The purchase dialog of an item: opened for a card's entity (or an entity), with the action to run
// when it closes, bought or not. Here it presents the item and its close button; buying belongs to
// the bazaar's own screens.

#include "base/types/Enum.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Vexlings::Models {
class VexlingsEntity;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class EntityMappedControl;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

VX_ENUM(NavigationArrowsMode, std::uint8_t, (None, 0), (ShowLocked, 1), (ShowAll, 2));

class UnlockItemPanel {
public:
    UnlockItemPanel() = delete;

    template <class T>
    static void Show(Battlefield::GUI::EntityMappedControl<T>* selectedItem, std::function<void()> onClosed,
                     std::function<void(Battlefield::GUI::EntityMappedControl<T>*)> onUnlocked,
                     NavigationArrowsMode navigationArrowsMode, bool bringOverRecapMenu) {
        Open(selectedItem ? selectedItem->RelatedVexlingsEntity() : nullptr, std::move(onClosed), bringOverRecapMenu);
    }
    template <class T>
    static void ShowEntity(std::shared_ptr<T> entity, std::function<void()> onClosed,
                           std::function<void(std::shared_ptr<T>)> onUnlocked, bool bringOverRecapMenu) {
        Open(std::move(entity), std::move(onClosed), bringOverRecapMenu);
    }

    // The title of the dialog.
    static constexpr const char* TITLE = "Unlock";

private:
    static void Open(std::shared_ptr<Models::VexlingsEntity> entity, std::function<void()> onClosed, bool bringOverRecapMenu);
};

} // namespace Vexlings::Game::Menu
