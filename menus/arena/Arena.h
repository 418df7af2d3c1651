#pragma once
// The controller of the Arena scene: one button per match mode looks for a random online opponent
// of that mode through the lobby's match-making session (the other buttons hide while it searches,
// the back key stops the search), and a button starts a match against the computer on this device
// with both sides drawn at random.

#include "menus/framework/BaseMenuScene.h"

#include "models/match/MatchType.h"

#include "base/types/Delegate.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {
class RichText;
}

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
}

namespace Vexlings::Game::Menu {

class Arena final : public Engine::ComponentBase<Arena, BaseMenuScene> {
public:
    // Builds the Arena scene (its canvas, its buttons and this controller) whenever it is loaded.
    static void RegisterScene();

    void StartLookingForAMatch(Models::MatchType mode);
    void StopLookingForAMatch(Battlefield::GUI::VexlingsButton* caller);
    bool IsSearching() const noexcept { return _searchedMode != Models::MatchType::Invalid; }

    std::map<Models::MatchType, vx::ObjectRef<Battlefield::GUI::VexlingsButton>> GameModeButtons;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> LocalMatchButton;
    vx::ObjectRef<Engine::RichText> HeaderSubtitle;

protected:
    void StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) override;
    void BackClick() override;
    void OnDestroy() override;
    // Lets go of the search's handlers and the buttons: their listeners hold the scene.
    void ReleaseReferences() override;

private:
    void ResetButtons();

    Models::MatchType _searchedMode = Models::MatchType::Invalid;
    std::string _originalSubtitle;
    std::shared_ptr<Battlefield::GUI::Callbacks<void>> _cancelCallbacks;
    vx::Delegate<void()> _matchFound;
};

} // namespace Vexlings::Game::Menu
