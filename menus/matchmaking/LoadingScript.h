#pragma once
// The "starring" screen that covers the loading of a match in the battle scene: both players'
// banners on two coloured halves, each side's three animals in the chosen skin with their names, a
// loading circle and a play button. The battle controller drives it as its match loader; it closes
// by itself once its animation is over and the match is ready (or when the player presses play).

#include "battle/core/IMatchLoader.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"
#include "models/staticdata/AnimalType.h"

#include <memory>
#include <vector>

namespace Engine {
class Animator;
class AudioClip;
class Image;
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Vexlings::Models {
class Skin;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
namespace Controls {
class AnimalPreview;
namespace EntityMapped {
class PlayerDetailsControl;
}
} // namespace Controls
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

class LoadingScript final : public Engine::ComponentBase<LoadingScript>,
                            public Battlefield::Core::IMatchLoader,
                            public Engine::IAnimationEventReceiver {
public:
    using Details = Battlefield::GUI::Controls::EntityMapped::PlayerDetailsControl;
    using Preview = Battlefield::GUI::Controls::AnimalPreview;

    // The state of the main animator that plays the whole screen.
    static constexpr const char* STARRING_STATE = "StarringScreen";
    // The layout is drawn for this screen.
    static constexpr float LAYOUT_WIDTH = 1920.0f;
    static constexpr float LAYOUT_HEIGHT = 1080.0f;
    // The longest wait (unscaled seconds) for the banners' portraits before the animation starts
    // without them.
    static constexpr double BANNERS_WAIT = 2.0;

    // Template values.
    bool _autoStart = true;
    vx::ObjectRef<Details> _leftBanner, _rightBanner;
    vx::ObjectRef<Preview> _leftFatVexling, _leftTallVexling, _leftSmallVexling;
    vx::ObjectRef<Preview> _rightFatVexling, _rightTallVexling, _rightSmallVexling;
    vx::ObjectRef<Engine::SceneObject> _leftFatCaptions, _leftTallCaptions, _leftSmallCaptions;
    vx::ObjectRef<Engine::SceneObject> _rightFatCaptions, _rightTallCaptions, _rightSmallCaptions;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _playButton;
    vx::ObjectRef<Engine::Image> _loadingCircle;
    vx::ObjectRef<Engine::AudioClip> _starringJingle;
    std::vector<vx::ObjectRef<Engine::Image>> _leftTintedImages, _rightTintedImages;
    vx::ObjectRef<Engine::RectTransform> _scalingContainer;
    vx::ObjectRef<Engine::Image> _leftBackground, _rightBackground;

    template <class V>
    static void Fields(V& v) {
        v.Value("_autoStart", &LoadingScript::_autoStart);
        v.Link("_leftBanner", &LoadingScript::_leftBanner);
        v.Link("_rightBanner", &LoadingScript::_rightBanner);
        v.Link("_leftFatVexling", &LoadingScript::_leftFatVexling);
        v.Link("_leftTallVexling", &LoadingScript::_leftTallVexling);
        v.Link("_leftSmallVexling", &LoadingScript::_leftSmallVexling);
        v.Link("_rightFatVexling", &LoadingScript::_rightFatVexling);
        v.Link("_rightTallVexling", &LoadingScript::_rightTallVexling);
        v.Link("_rightSmallVexling", &LoadingScript::_rightSmallVexling);
        v.Link("_leftFatCaptions", &LoadingScript::_leftFatCaptions);
        v.Link("_leftTallCaptions", &LoadingScript::_leftTallCaptions);
        v.Link("_leftSmallCaptions", &LoadingScript::_leftSmallCaptions);
        v.Link("_rightFatCaptions", &LoadingScript::_rightFatCaptions);
        v.Link("_rightTallCaptions", &LoadingScript::_rightTallCaptions);
        v.Link("_rightSmallCaptions", &LoadingScript::_rightSmallCaptions);
        v.Link("_playButton", &LoadingScript::_playButton);
        v.Link("_loadingCircle", &LoadingScript::_loadingCircle);
        v.Asset("_starringJingle", &LoadingScript::_starringJingle);
        v.Link("_leftTintedImages", &LoadingScript::_leftTintedImages);
        v.Link("_rightTintedImages", &LoadingScript::_rightTintedImages);
        v.Link("_scalingContainer", &LoadingScript::_scalingContainer);
        v.Link("_leftBackground", &LoadingScript::_leftBackground);
        v.Link("_rightBackground", &LoadingScript::_rightBackground);
    }

    LoadingScript();
    ~LoadingScript() override;

    // The scale that makes the 1920 by 1080 layout fit a screen of `width` by `height` pixels under
    // a canvas scaler of reference width `referenceWidth`: wider screens fit the height, narrower
    // ones the width, exactly 16:9 keeps 1.
    static float ContainerScale(float width, float height, float referenceWidth);

    // --- IMatchLoader
    void Initialize() override;
    void StartAnimation(const Models::Match* record) override;
    // The loading circle follows the re-simulated turns of a resumed match.
    void SetLoadingPercent(std::int16_t currentTurn, std::int16_t totalTurnsToLoad) override;
    void ActivatePlayButton() override;
    bool CanProceedToNextTurn() const override { return true; }

    // Raised when both banners are ready and the animation starts.
    vx::Event<> AnimationStarted;

    // Rewinds the animation to its start.
    void Reset();
    // Removes the loader and raises LoadingEnded.
    void CloseLoadingAnimation();
    // The animation's own events.
    void NotifyAnimationCompleted();
    void PlayStarringJingle();
    void OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;

    bool AnimationCompleted() const noexcept { return _animationCompleted; }
    bool PlayButtonInteractable() const noexcept { return _playButtonInteractable; }
    bool IsMatchResumed() const noexcept { return _isMatchResumed; }
    // The colour each side's half took (full alpha, brightness kept in [0.1, 0.4]).
    Engine::Color LeftBackgroundColor() const noexcept { return _leftColor; }
    Engine::Color RightBackgroundColor() const noexcept { return _rightColor; }

    void Awake() override;
    void Update() override;
    void ReleaseReferences() override;

private:
    void BannerRefreshed();
    // Puts the whole animation at `ratio` (0 to 1) of its length.
    void PositionAnimation(float ratio);
    bool CheckAutoStart();
    void ShowPlayButton();
    void FillCaptions(Engine::SceneObject* captions, const Models::Skin* skin, Engine::Color color, Models::AnimalType type);
    Engine::SceneObject* LoaderParent() const;

    vx::ObjectRef<Engine::Animator> _mainAnimator;
    int _bannersLeftToRefresh = 0;
    bool _animationCompleted = false;
    bool _playButtonInteractable = false;
    bool _isMatchResumed = false;
    bool _positionedOnce = false;
    double _waitingForBannersSince = -1.0;
    std::vector<vx::ObjectRef<Engine::SceneObject>> _initiallyInactiveAnimators;
    Engine::Color _leftColor, _rightColor;
};

} // namespace Vexlings::Game::Menu
