#pragma once
// A match-mode button of the arena screens and the friend invitation form: an exclusive member that
// stays visible and shows its selection through its background, a grey icon when not selected, its
// scale and a pulse while it is selected and usable.

#include "models/match/MatchType.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"

#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventInterfaces.h"

namespace Vexlings::Game::Battlefield::GUI {

class GameModeSelectorButton : public Engine::ComponentBase<GameModeSelectorButton, MutuallyExclusive>,
                               public Engine::IPointerClickHandler {
public:
    Models::MatchType _mode = Models::MatchType::Invalid;
    vx::ObjectRef<Engine::Image> _icon;
    vx::ObjectRef<Engine::Image> _background;
    vx::ObjectRef<Engine::Sprite> _selectedBackground;
    vx::ObjectRef<Engine::Sprite> _deselectedBackground;
    vx::ObjectRef<Engine::Sprite> _disabledBackground;

    template <class V>
    static void Fields(V& v) {
        MutuallyExclusive::Fields(v);
        v.Value("Mode", &GameModeSelectorButton::_mode);
        v.Link("Icon", &GameModeSelectorButton::_icon);
        v.Link("Background", &GameModeSelectorButton::_background);
        v.Asset("SelectedBackground", &GameModeSelectorButton::_selectedBackground);
        v.Asset("DeselectedBackground", &GameModeSelectorButton::_deselectedBackground);
        v.Asset("DisabledBackground", &GameModeSelectorButton::_disabledBackground);
        v.Kept("Interactable", &GameModeSelectorButton::_interactable);
    }

    GameModeSelectorButton() = default;

    Models::MatchType Mode() const noexcept { return _mode; }
    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value);
    // Raised with the mode at every accepted click.
    vx::Event<Models::MatchType>& Clicked() { return _clicked; }
    bool IsPulsing() const { return _runningAnimation.alive(); }

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void Refresh();

    void ReleaseReferences() override;

protected:
    void Show() override { Refresh(); }
    void Hide() override { Refresh(); }

private:
    void SetPulse(bool on);

    vx::Event<Models::MatchType> _clicked;
    bool _interactable = true;
    vx::ObjectRef<Engine::Tween> _runningAnimation;
};

} // namespace Vexlings::Game::Battlefield::GUI
