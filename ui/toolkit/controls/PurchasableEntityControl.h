#pragma once
// A card of something that can be bought: it joins its list's selection collection, and a button
// of it opens the purchase dialog for its entity.

#include "menus/bazaar/UnlockItemPanel.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/controls/EntityMappedControl.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

namespace Vexlings::Game::Battlefield::GUI {

template <class T>
class PurchasableEntityControl : public EntityMappedControl<T> {
public:
    // The button waits while the dialog is open.
    void OpenUnlockItemPanel(VexlingsButton* caller) {
        OpenUnlockItemPanel(Utils::CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr));
    }
    // The handler succeeds when the dialog closes, whether the item was bought or not.
    void OpenUnlockItemPanel(std::shared_ptr<Callbacks<>> callbacks) {
        Utils::CallbacksExtensions::Start(callbacks, true);
        Menu::UnlockItemPanel::Show<T>(
            this, [callbacks] { Utils::CallbacksExtensions::Succeed(callbacks); }, nullptr, Menu::NavigationArrowsMode::None,
            false);
    }

protected:
    PurchasableEntityControl() = default;

    bool AutoLinkToParentSelectableCollection() const override { return true; }
};

} // namespace Vexlings::Game::Battlefield::GUI
