#pragma once
// The controller of the Arena scene: one button per match mode looks for a random online opponent
// of that mode through the lobby's match-making session (the other buttons step aside while it
// searches, the searched mode's picture and description take the header, the back key stops the
// search; a found match sends the content off the screen), and a button starts a match against the
// computer on this device with both sides drawn at random.

#include "menus/framework/BaseMenuScene.h"

#include "models/match/MatchType.h"

#include "base/types/Delegate.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {
class CanvasGroup;
class Image;
class RichText;
class SceneObject;
}

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
}

namespace Vexlings::Game::Menu {

class AppearingToggle;
class GameModeControl;

class Arena final : public Engine::ComponentBase<Arena, BaseMenuScene> {
public:
    // Builds the Arena scene (its canvas, its buttons and this controller) whenever it is loaded.
    static void RegisterScene();

    void StartLookingForAMatch(GameModeControl* button);
    void StopLookingForAMatch(Battlefield::GUI::VexlingsButton* caller);

    // Scene parts.
    std::map<Models::MatchType, vx::ObjectRef<GameModeControl>> _gameModeButtons;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> LocalMatchButton;
    vx::ObjectRef<Engine::CanvasGroup> _windowContent;
    vx::ObjectRef<AppearingToggle> _verticalSeparators;
    vx::ObjectRef<Engine::SceneObject> _header;
    vx::ObjectRef<AppearingToggle> _imageModePanel;
    vx::ObjectRef<Engine::Image> _imageModePicture;
    vx::ObjectRef<Engine::RichText> _headerTitle;
    vx::ObjectRef<Engine::RichText> _headerSubtitle;

protected:
    void InitializeOnAwake() override;
    void StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) override;
    void BackClick() override;
    void OnDestroy() override;
    // Lets go of the search's handlers and the buttons: their listeners hold the scene.
    void ReleaseReferences() override;

private:
    void ResetButtons();
    void HandleMatchFound();
    void ShowImagePanel(bool show);
    void ShowSeparators(bool show);

    std::string _originalHeaderTitle;
    std::string _originalHeaderSubtitle;
    std::shared_ptr<Battlefield::GUI::Callbacks<void>> _cancelCallbacks;
    vx::Delegate<void()> _matchFound;
};

} // namespace Vexlings::Game::Menu
