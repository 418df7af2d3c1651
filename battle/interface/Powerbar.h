#pragma once
// A side's special-move bar on the battle canvas: how far the move has charged, the marks of its
// charge drawn over it, and two buttons: one sends the special-move input, the other the skip-turn
// input (shown only when the side can no longer shoot). The side's interface allows or forbids
// interaction as turns begin and end; a side not played on this device never gets it.

#include "ui/toolkit/bars/ColoredBar.h"
#include "battle/interface/PowerbarBubble.h"
#include "models/match/ScreenSide.h"

#include <optional>
#include <vector>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {
class BaseSpecialMove;
class Opponent;
} // namespace Vexlings::Game::Battlefield::Core

namespace Vexlings::Game::Battlefield::GUI {

class Powerbar : public Engine::ComponentBase<Powerbar, ColoredBar> {
public:
    // The look of the bar: charging, ready but not to be pressed, ready to be pressed.
    enum class PowerbarButtonStatus : std::uint8_t { Charging = 0, Ready = 1, Clickable = 2 };

    Models::ScreenSide Side = Models::ScreenSide::LeftSide;
    vx::ObjectRef<Engine::Image> _stepsOverlay;
    vx::ObjectRef<Engine::Image> _specialMoveIcon;
    vx::ObjectRef<Engine::Button> _activationButton;
    vx::ObjectRef<Engine::Button> _skipButton;
    vx::ObjectRef<Engine::Image> _flares;
    vx::ObjectRef<Engine::Text> _nickname;

    template <class V>
    static void Fields(V& v) {
        ColoredBar::Fields(v);
        v.Value("Side", &Powerbar::Side);
        v.Link("StepsOverlay", &Powerbar::_stepsOverlay);
        v.Link("SpecialMoveIcon", &Powerbar::_specialMoveIcon);
        v.Link("ActivationButton", &Powerbar::_activationButton);
        v.Link("SkipButton", &Powerbar::_skipButton);
        v.Link("Flares", &Powerbar::_flares);
        v.Link("Nickname", &Powerbar::_nickname);
        v.Link("Bubbles", &Powerbar::_bubbles);
    }

    // Seconds between two bubbles floating in the filled bar.
    static constexpr float BUBBLE_PERIOD = 0.8f;
    // The bubbles that float in the filled part, shown in turn.
    std::vector<vx::ObjectRef<PowerbarBubble>> _bubbles;

    // The bar of a screen side under `parent`, at the bottom corner of that side.
    static vx::ObjectRef<Powerbar> Create(Engine::SceneObject* parent, Models::ScreenSide side);
    // The player's secondary colour (its packed RGBA), or the side's own when the player has none.
    static Engine::Color PlayerColor(const Core::Opponent* owner);

    // Binds the move: ArgumentNullException "move" for none. The bar follows its power from then on
    // and draws its marks once the move is fully configured.
    void AssignSpecialMove(vx::ObjectRef<Core::BaseSpecialMove> move);
    Core::BaseSpecialMove* SpecialMove() const;
    bool InteractionAllowed() const noexcept { return _interactionAllowed; }
    void SetInteractionAllowed(bool value);
    const std::optional<Engine::Color>& CustomColor() const noexcept { return _customColor; }
    void SetCustomColor(std::optional<Engine::Color> value);
    void Refresh(Core::BaseSpecialMove* move);
    void UpdateBarColor();
    void RefreshPlayerColors();
    bool IsCurrentlyCompleted() const override;
    PowerbarButtonStatus ButtonStatus() const;
    void GenerateSteps();
    // The buttons' clicks: the input for the current match and turn, to the move's side.
    void UseSpecialMove();
    void SkipTurn();

    Engine::Color ChargingColor() const noexcept { return _chargingColor; }
    Engine::Color ReadyColor() const noexcept { return _readyColor; }

    void Update() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

protected:
    void Initialize() override;

private:
    void HandlePowerChanged(Core::BaseSpecialMove* move);
    void HandleFullyConfigured();

    vx::ObjectRef<Core::BaseSpecialMove> _specialMove;
    Engine::Color _chargingColor = Engine::Color(0.5f, 0.5f, 0.5f, 0.6f);
    Engine::Color _readyColor = Engine::Color::white();
    bool _interactionAllowed = false;
    std::optional<Engine::Color> _customColor;
    bool _stepsGenerated = false;
    float _sinceLastBubble = 0.0f;
};

} // namespace Vexlings::Game::Battlefield::GUI
