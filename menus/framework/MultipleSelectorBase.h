#pragma once
// A row of buttons of which one is selected, each standing for an element (a panel, a section):
// the selected button shows pressed, and the selection is remembered across runs under the
// selector's category, as a number of the selector's own key (never the scene a scene selector
// stores). A stored number that names no element means the selector's default.

#include "runtime/events/SafeInvoke.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "utils/prefs/MultipleSelectorCategories.h"
#include "utils/prefs/Prefs.h"

#include "base/errors/Exception.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <utility>
#include <vector>

namespace Vexlings::Game::Menu {

template <class T>
class MultipleSelectorBase : public Engine::Component {
public:
    using SelectionButton = Battlefield::GUI::VexlingsButton;
    using Buttons = std::vector<std::pair<vx::ObjectRef<SelectionButton>, T>>;

    // Scene data.
    MultipleSelectorCategories _category = MultipleSelectorCategories::Bazaar;
    vx::ObjectRef<Engine::Sprite> _unpressedButtonSprite, _unpressedIconSprite, _pressedButtonSprite, _pressedIconSprite;

    template <class V>
    static void Fields(V& v) {
        v.Value("_category", &MultipleSelectorBase::_category);
        v.Asset("_unpressedButtonSprite", &MultipleSelectorBase::_unpressedButtonSprite);
        v.Asset("_unpressedIconSprite", &MultipleSelectorBase::_unpressedIconSprite);
        v.Asset("_pressedButtonSprite", &MultipleSelectorBase::_pressedButtonSprite);
        v.Asset("_pressedIconSprite", &MultipleSelectorBase::_pressedIconSprite);
    }

    // Raised with the newly selected element.
    vx::Event<T> ElementChanged;

    // The stored selection (the default when nothing is stored).
    T SelectedElement() { return ParseInt(Utils::Prefs::GetPanel(_category, GetInt(DefaultElement()))); }
    // Changes the selection when the element is not the selected one.
    void SetSelectedElement(T element) {
        if (element == SelectedElement()) return;
        ChangeSelectedElement(element);
    }
    // The button of the selected element; none when it has none.
    vx::ObjectRef<SelectionButton> SelectedButton() {
        const T selected = SelectedElement();
        for (const auto& [button, element] : SelectionButtons())
            if (element == selected) return button;
        return {};
    }
    // The click of a selection button: its element becomes the selected one.
    void SelectElement(SelectionButton* caller) {
        for (const auto& [button, element] : SelectionButtons())
            if (button.get() == caller) {
                SetSelectedElement(element);
                return;
            }
        throw vx::KeyNotFoundException("The pressed button is not one of the selector's");
    }

    void Awake() override {
        Initialize();
        vx::ObjectRef<MultipleSelectorBase> self(this);
        for (const auto& entry : SelectionButtons()) {
            if (!entry.first.alive()) continue;
            vx::ObjectRef<SelectionButton> target = entry.first;
            target->onClick().AddListener([self, target] {
                if (self.alive() && target.alive()) self->SelectElement(target.get());
            });
        }
    }
    // The stored selection is applied in full once, changed or not.
    void Start() override { ChangeSelectedElement(SelectedElement()); }
    void ReleaseReferences() override {
        Engine::Component::ReleaseReferences();
        ElementChanged = {};
    }

protected:
    virtual Buttons SelectionButtons() const = 0;
    virtual void Initialize() {}
    virtual void LoadSelectedElement(T element) = 0;
    virtual bool IsActive(T element) const = 0;
    virtual T ParseInt(int number) = 0;
    virtual int GetInt(T element) const = 0;
    virtual T DefaultElement() const = 0;

private:
    void ChangeSelectedElement(T element) {
        Utils::Prefs::SetPanel(_category, GetInt(element));
        LoadSelectedElement(element);
        RefreshButtons();
        Utils::ExtensionMethods::SafeInvoke(ElementChanged, element);
    }
    void RefreshButtons() {
        for (const auto& [button, element] : SelectionButtons()) {
            if (!button.alive()) continue;
            const bool pressed = IsActive(element);
            if (auto image = button->gameObject()->template GetComponent<Engine::Image>(); image.alive())
                image->SetSprite(pressed ? _pressedButtonSprite : _unpressedButtonSprite);
            vx::ObjectRef<Engine::Image> icon;
            for (const auto& child : button->gameObject()->children())
                if (child->name() == "Icon background") icon = child->template GetComponent<Engine::Image>();
            if (!icon.alive()) throw vx::InvalidOperationException("A selection button has no \"Icon background\" image");
            icon->SetSprite(pressed ? _pressedIconSprite : _unpressedIconSprite);
        }
    }
};

} // namespace Vexlings::Game::Menu
