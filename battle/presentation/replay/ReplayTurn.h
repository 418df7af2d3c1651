#pragma once
// One played turn in the replay booth's strip: the turn's thumbnail picture, its attacker and side,
// and how far the re-simulation has come towards it. Choosing it makes the booth load its turn.

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"
#include "engine/ui/events/EventInterfaces.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Image;
class RichText;
class SceneObject;
class Texture2D;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {
class TurnDetails;
}

namespace Vexlings::Game::Battlefield {

class ReplayTurn final : public Engine::ComponentBase<ReplayTurn>, public Engine::IPointerClickHandler {
public:
    VX_ENUM_IN_CLASS(ReplayTurnStatus, std::uint8_t, (NotSelected, 0), (SelectedForLoading, 1), (Loaded, 2));

    // What the thumbnail's template draws; the name, the busy indicator and the arrow may be absent.
    struct Looks {
        vx::ObjectRef<Engine::Image> Screenshot;
        vx::ObjectRef<Engine::Image> GrayedOutScreenshot;
        vx::ObjectRef<Engine::Image> Film;
        vx::ObjectRef<Engine::RichText> AttackerName;
        vx::ObjectRef<Engine::SceneObject> Loading;
        vx::ObjectRef<Engine::Image> Action;
        vx::ObjectRef<Engine::Image> Arrow;
        // What the attacker's name is drawn on: the name keeps enough contrast with it.
        Engine::Color CaptionBackground = Engine::Color::black();
    };
    Looks Parts;

    // ArgumentNullException "turnDetails" without a turn. The picture is the turn's thumbnail file;
    // a missing or unreadable file leaves the thumbnail without one, with a warning.
    void Initialize(std::shared_ptr<Core::TurnDetails> turnDetails);
    // Ratio and status from where the booth's match stands now.
    void Refresh();
    // Chooses this turn in the booth (a click on the thumbnail).
    void LoadTurn();

    ReplayTurnStatus LoadingStatus() const noexcept { return _loadingStatus; }
    void SetLoadingStatus(ReplayTurnStatus status);
    // 1 − the grey overlay's fill.
    float LoadingRatio() const noexcept { return 1.0f - _grayedOutFill; }
    void SetLoadingRatio(float value);
    void NotifyTurnLoaded();
    // Starts the timed fill, estimated by the time the previous turn took to load.
    void LoadOvertime();

    const std::shared_ptr<Core::TurnDetails>& TurnDetails() const { return _turnDetails; }
    std::int16_t TurnNumber() const;
    bool HasPicture() const noexcept { return _screenshot.alive(); }
    const vx::ObjectRef<Engine::Texture2D>& Picture() const { return _screenshot; }
    const std::string& AttackerName() const { return _attackerName; }
    bool AttackerOnRightSide() const noexcept { return _rightSide; }
    bool OverlayShown() const noexcept { return _overlayShown; }

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void Update() override;

protected:
    void ReleaseReferences() override;

private:
    void ShowOverlay(bool shown);
    void SetFill(float fill);
    void SetActionIcon();

    std::shared_ptr<Core::TurnDetails> _turnDetails;
    vx::ObjectRef<Engine::Texture2D> _screenshot;
    std::string _attackerName;
    bool _rightSide = false;
    float _grayedOutFill = 0.0f;
    bool _overlayShown = false;
    float _loadingStart = 0.0f;
    // The running fill towards 0: from where it started, over how long, since when (unscaled).
    bool _filling = false;
    float _fillFrom = 0.0f;
    float _fillSeconds = 1.0f;
    Engine::Color _defaultFilmColor = Engine::Color::white();
    ReplayTurnStatus _loadingStatus = ReplayTurnStatus::NotSelected;
    static inline float _lastTurnLoadingTime = 1.0f;
};

} // namespace Vexlings::Game::Battlefield
