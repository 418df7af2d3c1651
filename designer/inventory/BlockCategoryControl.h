#pragma once
// A tab of the designer inventory's category bar: shows its category's name and icon, joins the
// selection group of the bar it is placed in, and is highlighted exactly while it is the selected
// tab (its button shows the highlighted sprite and its icon background the selected one).

#include "models/staticdata/BlockCategory.h"
#include "ui/toolkit/controls/EntityMappedControl.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class BlockCategoryControl final : public Engine::ComponentBase<BlockCategoryControl, EntityMappedControl<Models::BlockCategory>> {
public:
    // Interface-template values, all required.
    vx::ObjectRef<VexlingsButton> _button;
    vx::ObjectRef<Engine::Text> _text;
    vx::ObjectRef<Engine::Image> _iconBackground;
    vx::ObjectRef<Engine::Image> _icon;
    vx::ObjectRef<Engine::Sprite> _selectedIconBackground;

    template <class V>
    static void Fields(V& v) {
        EntityMappedControl<Models::BlockCategory>::Fields(v);
        v.Link("Button", &BlockCategoryControl::_button);
        v.Link("Text", &BlockCategoryControl::_text);
        v.Link("IconBackground", &BlockCategoryControl::_iconBackground);
        v.Link("Icon", &BlockCategoryControl::_icon);
        v.Asset("SelectedIconBackground", &BlockCategoryControl::_selectedIconBackground);
    }

    BlockCategoryControl();
    ~BlockCategoryControl() override;

    // The designer gives each card its icon from its table keyed by category id.
    void SetIcon(vx::ObjectRef<Engine::Sprite> sprite);
    // The icon background's sprite when the card woke, shown while not highlighted.
    const vx::ObjectRef<Engine::Sprite>& DefaultIconBackground() const noexcept { return _defaultIconBackground; }

protected:
    bool AutoLinkToParentSelectableCollection() const override { return true; }
    // The selected tab is the highlighted one; every change is allowed.
    bool ValidateSelectionChange(bool newValue) override;
    void HandleHighlightChange() override;
    void SetupMappings() override;
    void PerformAdditionalMappings() override;

private:
    vx::ObjectRef<Engine::Sprite> _defaultIconBackground;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
