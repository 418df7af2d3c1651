#pragma once
// The controller of the Loading scene, where the game waits for its start-up when the splash could
// not finish it, and where a log-out returns: a progress bar whose text tells funny sentences until
// the data have landed, the tip of the day for a returning player, the build's version, and for a
// new player the welcoming mascot that leads to the registration form. It moves to the main menu
// as soon as the static data are fully loaded, unless a form the player must finish is open; a
// failed load offers to retry or to quit.

#include "backend/LoginFormType.h"
#include "menus/framework/BaseMenuScene.h"
#include "utils/geometry/MinMaxRange.h"

#include "base/types/Delegate.h"
#include "base/types/ObjectRef.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
class RichText;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {
class ColoredBar;
}

namespace Vexlings::Game::Menu {

class LoadingScene final : public Engine::ComponentBase<LoadingScene, BaseMenuScene> {
public:
    // Scene data.
    vx::ObjectRef<Engine::RichText> _versionLabel;
    vx::ObjectRef<Battlefield::GUI::ColoredBar> _progressBar;
    vx::ObjectRef<Engine::CanvasGroup> _progressBarGroup;
    // The welcoming mascot, its balloon's text and the welcome it says.
    vx::ObjectRef<Engine::SceneObject> _welcomingTavvo;
    vx::ObjectRef<Engine::RichText> _welcomingTavvoText;
    std::string _welcomeTitle = "Welcome!";
    std::string _welcomeMessage = "Hi, I'm Tavvo! Welcome to Vexlings Island: tap here and let's choose your nickname.";
    vx::ObjectRef<Engine::RectTransform> _vexlingsLogo;
    vx::ObjectRef<Engine::Image> _whiteBackground;
    vx::ObjectRef<Engine::SceneObject> _clickableArea;
    // A sentence's length in characters to the seconds it stays.
    Utils::MinMaxRange _timeBetweenFunnyStatements{10.0f, 40.0f, 1.5f, 3.5f};

    // The sentences the bar tells while the data load, in their order.
    static const std::vector<std::string>& FunnyLoadingStatements();
    static constexpr const char* kLandingText = "Landing on Vexlings Island…";

    // A step of the data load: an empty phase hides the bar; the bar never goes back but for a
    // completion of 0, which empties it; only the final phase's name is shown.
    void UpdateProgress(float completion, const std::string& phaseName);
    float CurrentProgress() const noexcept { return _currentProgress; }
    // The welcoming mascot, above the forms; `onWelcomingTavvoPressed` runs once the player taps it.
    void ShowWelcomingTavvo(std::function<void()> onWelcomingTavvoPressed);
    void ProceedAfterWelcomingTavvo();
    bool IsWelcomingTavvoShown() const;
    // After a password has been assigned here: on to the main menu when the data are loaded.
    static void ProceedIfLoaded();
    // A form shows: the tip and the bar give way.
    void HideHints(LoginFormType form);

    void Update() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

    template <class V>
    static void Fields(V& v) {
        v.Link("_versionLabel", &LoadingScene::_versionLabel);
        v.Link("_progressBar", &LoadingScene::_progressBar);
        v.Link("_progressBarGroup", &LoadingScene::_progressBarGroup);
        v.Link("_welcomingTavvo", &LoadingScene::_welcomingTavvo);
        v.Link("_welcomingTavvoText", &LoadingScene::_welcomingTavvoText);
        v.Value("_welcomeTitle", &LoadingScene::_welcomeTitle);
        v.Value("_welcomeMessage", &LoadingScene::_welcomeMessage);
        v.Link("_vexlingsLogo", &LoadingScene::_vexlingsLogo);
        v.Link("_whiteBackground", &LoadingScene::_whiteBackground);
        v.Link("_clickableArea", &LoadingScene::_clickableArea);
        v.Kept("_timeBetweenFunnyStatements", &LoadingScene::_timeBetweenFunnyStatements);
    }

protected:
    void InitializeOnAwake() override;
    void StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) override;
    void DefaultErrorHandler(std::exception_ptr exception, const std::string& message) override;
    void BackClick() override;
    // Leaving: the bar fills and fades, and the change goes on 0.3 s later unless scene loading is
    // blocked then.
    void RequestLeave(Utils::Scene sceneToOpen, std::function<void()> proceed) override;

private:
    void ShowNextFunnySentence();
    void SetBarPercentageAtOnce(float value);

    std::optional<float> _initialLogoPosition;
    std::function<void()> _onWelcomingTavvoPressed;
    float _currentProgress = 0.0f;
    std::optional<double> _nextFunnySentenceAt;
    vx::Delegate<void(float, std::string)> _onProgress;
    vx::Delegate<void()> _onLoaded;
    vx::Delegate<void(LoginFormType)> _onFormShown;
};

} // namespace Vexlings::Game::Menu
