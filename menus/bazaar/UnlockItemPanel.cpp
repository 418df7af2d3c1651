#include "menus/bazaar/UnlockItemPanel.h"

#include "models/VexlingsEntity.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "engine/ui/text/RichTextMarkup.h"

namespace Vexlings::Game::Menu {

void UnlockItemPanel::Open(std::shared_ptr<Models::VexlingsEntity> entity, std::function<void()> onClosed,
                           bool /*bringOverRecapMenu*/) {
    std::string name = entity ? entity->Name().value_or("") : std::string();
    // The name is the entity's own text: shown as it is, markup and all.
    Ostrel::PopupManager::Singleton()->ShowPopupWithButton(Engine::RichTextMarkup::Escape(name), TITLE, "Close",
                                                           [onClosed = std::move(onClosed)](Ostrel::MessageBoxAction) {
                                                               if (onClosed) onClosed();
                                                           });
}

} // namespace Vexlings::Game::Menu
