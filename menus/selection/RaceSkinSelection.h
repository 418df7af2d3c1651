#pragma once
// The controller of the race and skin selection scene, the first choice of a match's set-up: each
// choice goes at once into the side being configured, the confirm button (or a double click on a
// card) moves on to the fortress scene once the chosen race and skin are usable, and leaving the
// scene any other way abandons the match, with the player's consent.

#include "menus/selection/RaceSkinMenuBase.h"

#include "base/types/ObjectRef.h"

namespace Vexlings::Game::ApiProxy {
class MatchSetup;
class OpponentSetup;
} // namespace Vexlings::Game::ApiProxy

namespace Vexlings::Game::Battlefield::GUI {
class Hint;
class VexlingsButton;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

class RaceSkinSelection final : public Engine::ComponentBase<RaceSkinSelection, RaceSkinMenuBase> {
public:
    // Builds the scene (its canvas, cards' groups, previews, panels and this controller) whenever
    // it is loaded.
    static void RegisterScene();

    // Scene data.
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _confirmButton;
    vx::ObjectRef<Engine::SceneObject> _unlockButton;

    bool IsCurrentRaceLocked() const override;
    void SetSelectedSkin(std::shared_ptr<Models::Skin> skin) override;
    void ChangeSelectedSkin(Engine::RectTransform* selectedElement) override;
    // Moves on when the side's race and skin are set and usable; otherwise nothing.
    void ConfirmChoices(Battlefield::GUI::VexlingsButton* caller);
    void ImmediatelySelectAndProceed(Engine::SceneObject* clickedGameObject);
    // The hint that ends once a usable race is chosen.
    void ProceedWhenSelectingRace(vx::ObjectRef<Battlefield::GUI::Hint> hintBeingShown);
    ApiProxy::OpponentSetup* Setup() const noexcept { return _setup; }

    void CheckIfDeepLinkCanChangeScene(const DeepLink& deepLink, std::function<void(bool)> callback) override;
    void ReleaseReferences() override;

protected:
    void StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) override;
    void BackClick() override;
    std::function<void(RaceControl*)> RaceControlCustomization() override;
    std::function<void(SkinControl*)> SkinControlCustomization() override;
    void RefreshRace() override;
    void ProceedAfterRaceIconsCreation() override;

private:
    void AssignDoubleClickToSelect(Engine::Component* control);

    // The set-up is held with its side, which lives as long as it does.
    std::shared_ptr<ApiProxy::MatchSetup> _match;
    ApiProxy::OpponentSetup* _setup = nullptr;
    vx::ObjectRef<Battlefield::GUI::Hint> _hintToCloseWhenSelectingRace;
};

} // namespace Vexlings::Game::Menu
