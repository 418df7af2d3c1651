#include "menus/matchmaking/LoadingScript.h"

#include "assets/AssetsDb.h"
#include "assets/ResourceManager.h"
#include "battle/interface/StarringHead.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "lobby/MatchSetup.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerDetailsControl.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/fortress/Composition.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "runtime/events/SafeInvoke.h"
#include "ui/players/AnimalPreview.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/extensions/PlaybackExtensions.h"
#include "utils/geometry/Layers.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/errors/Exception.h"
#include "engine/animation/Animator.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <string>

namespace Vexlings::Game::Menu {

namespace {

namespace Colors = Utils::ExtensionMethods;
namespace Navigation = Models::Extensions::ModelNavigationExtensions;
using Battlefield::ReplayManager;

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

Engine::Color WithAlpha(Engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

vx::ObjectRef<Engine::RichText> CaptionText(Engine::SceneObject* captions, std::string_view name) {
    auto text = Utils::ExtensionMethods::GetChild(captions, name, true)->GetComponent<Engine::RichText>();
    if (!text) throw vx::ArgumentException(std::string("The caption ") + std::string(name) + " holds no text");
    return text;
}

// A player whose banner design the content lacks cannot be drawn: his banner would fail and never
// report its portrait.
bool HasBannerDesign(const std::shared_ptr<Models::Player>& player) {
    vx::ObjectRef<Battlefield::BannerElements> design;
    return player && AssetsDatabase::ResourceManager::Db().Banners.TryGet(player->BannerId, design, nullptr);
}

} // namespace

LoadingScript::LoadingScript() = default;
LoadingScript::~LoadingScript() = default;

float LoadingScript::ContainerScale(float width, float height, float referenceWidth) {
    constexpr float wide = 1.7777778f;
    const float ratio = width / height;
    if (ratio > wide) return (height / LAYOUT_HEIGHT) / (width / referenceWidth);
    if (ratio < wide) return (width / LAYOUT_WIDTH) / (width / referenceWidth);
    return 1.0f;
}

void LoadingScript::Awake() {
    _mainAnimator = gameObjectPtr()->GetComponent<Engine::Animator>();
    // The player starts the match with the play button once it is usable.
    if (_playButton.alive()) {
        vx::ObjectRef<LoadingScript> self(this);
        _playButton->onClick().AddListener([self] {
            if (self.alive()) self->CloseLoadingAnimation();
        });
    }
}

Engine::SceneObject* LoadingScript::LoaderParent() const {
    Engine::SceneObject* object = gameObjectPtr();
    return object && object->parentPtr() ? object->parentPtr() : object;
}

void LoadingScript::Initialize() {
    if (Engine::SceneObject* parent = LoaderParent()) parent->SetActive(true);
    const auto scaler = gameObjectPtr()->GetComponentInParent<Engine::CanvasScaler>(true);
    const float reference = scaler ? scaler->referenceResolution().x : LAYOUT_WIDTH;
    const float scale = ContainerScale(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()), reference);
    if (_scalingContainer.alive()) _scalingContainer->gameObjectPtr()->transform().SetLocalScale({scale, scale, scale});
}

void LoadingScript::StartAnimation(const Models::Match* record) {
    if (IsDestroyed() || !gameObjectPtr()) return;
    _mainAnimator = gameObjectPtr()->GetComponent<Engine::Animator>();
    const auto left = ApiProxy::MatchSetup::LeftPlayer();
    const auto right = ApiProxy::MatchSetup::RightPlayer();

    _bannersLeftToRefresh = 2;
    for (const auto* banner : {&_leftBanner, &_rightBanner})
        if (banner->alive() && (*banner)->Banner().alive()) (*banner)->Banner()->PortraitLoaded() += VX_BIND(this, &LoadingScript::BannerRefreshed);
    for (const auto& [view, player] : {std::pair{&_leftBanner, left}, std::pair{&_rightBanner, right}}) {
        if (HasBannerDesign(player)) {
            if (view->alive()) (*view)->SetRelatedEntity(player);
            continue;
        }
        // That side's view stays empty and is ready as it is.
        Engine::Debug::LogWarning("The starring screen shows no banner for a player without a banner design", this);
        if (view->alive()) (*view)->gameObjectPtr()->SetActive(false);
        --_bannersLeftToRefresh;
    }

    const auto leftSkin = record && record->LeftComposition ? Navigation::GetSkin(*record->LeftComposition) : nullptr;
    const auto rightSkin = record && record->RightComposition ? Navigation::GetSkin(*record->RightComposition) : nullptr;
    if (leftSkin) {
        const auto assets = AssetsDatabase::ResourceManager::Races().GetAssets(leftSkin.get());
        for (const auto* preview : {&_leftFatVexling, &_leftTallVexling, &_leftSmallVexling})
            if (preview->alive()) (*preview)->SetSkin(assets);
    }
    if (rightSkin) {
        const auto assets = AssetsDatabase::ResourceManager::Races().GetAssets(rightSkin.get());
        for (const auto* preview : {&_rightFatVexling, &_rightTallVexling, &_rightSmallVexling})
            if (preview->alive()) (*preview)->SetSkin(assets);
    }

    // Each half takes its player's colour, dark enough for the captions to read over it.
    const auto background = [](const std::shared_ptr<Models::Player>& player) {
        return Colors::EnsureBrightnessRange(Colors::ToColor(player ? player->MainColor : 0, 255), 0.1f, 0.4f);
    };
    _leftColor = background(left);
    _rightColor = background(right);
    for (const auto& image : _leftTintedImages)
        if (image.alive()) image->SetColor(_leftColor);
    for (const auto& image : _rightTintedImages)
        if (image.alive()) image->SetColor(_rightColor);
    if (_leftBackground.alive()) _leftBackground->SetColor(_leftColor);
    if (_rightBackground.alive()) _rightBackground->SetColor(_rightColor);
    const Engine::Color leftCaption = Colors::EnsureEnoughContrast(Colors::ToColor(left ? left->SecondaryColor : 0), _leftColor, 0.25f);
    const Engine::Color rightCaption = Colors::EnsureEnoughContrast(Colors::ToColor(right ? right->SecondaryColor : 0), _rightColor, 0.25f);

    using Models::AnimalType;
    FillCaptions(_leftFatCaptions.get(), leftSkin.get(), leftCaption, AnimalType::Fat);
    FillCaptions(_leftTallCaptions.get(), leftSkin.get(), leftCaption, AnimalType::Tall);
    FillCaptions(_leftSmallCaptions.get(), leftSkin.get(), leftCaption, AnimalType::Small);
    FillCaptions(_rightFatCaptions.get(), rightSkin.get(), rightCaption, AnimalType::Fat);
    FillCaptions(_rightTallCaptions.get(), rightSkin.get(), rightCaption, AnimalType::Tall);
    FillCaptions(_rightSmallCaptions.get(), rightSkin.get(), rightCaption, AnimalType::Small);

    if (ReplayManager::IsActive()) {
        for (const auto* banner : {&_leftBanner, &_rightBanner})
            if (banner->alive()) (*banner)->DestroyLed();
        if (Engine::SceneObject* parent = LoaderParent()) Utils::ExtensionMethods::SetLayer(parent, Utils::Layers::GUI, true);
    }
    gameObjectPtr()->SetActive(true);
    _isMatchResumed = record && !record->AttacksPerformed.empty();
    _waitingForBannersSince = Engine::Time::unscaledTimeAsDouble();
    if (_bannersLeftToRefresh == 0) {
        _bannersLeftToRefresh = 1;
        BannerRefreshed();
    }
}

void LoadingScript::Update() {
    // A banner that cannot show its player (a design missing from the content) never reports its
    // portrait; the match it covers is not held back for it.
    if (_bannersLeftToRefresh <= 0 || _waitingForBannersSince < 0.0 ||
        Engine::Time::unscaledTimeAsDouble() - _waitingForBannersSince < BANNERS_WAIT)
        return;
    Engine::Debug::LogWarning("The starring screen starts without waiting any longer for its banners", this);
    _bannersLeftToRefresh = 1;
    BannerRefreshed();
}

void LoadingScript::FillCaptions(Engine::SceneObject* captions, const Models::Skin* skin, Engine::Color color,
                                 Models::AnimalType type) {
    if (!captions) throw vx::ArgumentNullException("captions");
    if (!skin) throw vx::ArgumentNullException("skin");
    const auto race = Navigation::GetRace(*skin);
    std::string raceName;
    if (race && race->AnimalNames)
        if (const auto found = race->AnimalNames->find(type); found != race->AnimalNames->end()) raceName = found->second;
    std::string skinName;
    if (const auto found = skin->AnimalNames.find(type); found != skin->AnimalNames.end()) skinName = found->second;
    // Drawn clear: the animation fades them in.
    auto original = CaptionText(captions, "OriginalName");
    original->SetColor(WithAlpha(color, 0.0f));
    original->SetText(raceName);
    CaptionText(captions, "AS")->SetColor(WithAlpha(color, 0.0f));
    auto name = CaptionText(captions, "SkinName");
    name->SetText(skinName);
    name->SetColor(WithAlpha(Engine::Color::white(), 0.0f));
}

void LoadingScript::BannerRefreshed() {
    if (--_bannersLeftToRefresh != 0) return;
    _waitingForBannersSince = -1.0;
    if (_mainAnimator.alive()) _mainAnimator->SetEnabled(true);
    if (ReplayManager::IsActive()) PositionAnimation(1.0f);
    Utils::ExtensionMethods::SafeInvoke(AnimationStarted);
}

void LoadingScript::PositionAnimation(float ratio) {
    const bool firstPass = !_positionedOnce;
    _positionedOnce = true;
    for (const auto& animator : gameObjectPtr()->GetComponentsInChildren<Engine::Animator>(true)) {
        Engine::SceneObject* object = animator->gameObjectPtr();
        if (animator == _mainAnimator) continue;
        object->SetActive(true);
        if (animator->enabled()) {
            Utils::ExtensionMethods::PlaySafely(animator.get(), Engine::Animator::StringToHash(animator->currentStateName()), -1, ratio);
            if (ratio <= 0.0f && EndsWith(object->name(), "Captions"))
                for (const auto& text : object->GetComponentsInChildren<Engine::RichText>(true))
                    text->SetColor(WithAlpha(text->color(), 0.0f));
        } else if (firstPass) {
            _initiallyInactiveAnimators.emplace_back(object);
        }
    }
    if (_mainAnimator.alive()) _mainAnimator->Play(STARRING_STATE, -1, ratio);
}

void LoadingScript::Reset() {
    PositionAnimation(0.0f);
    for (const auto& object : _initiallyInactiveAnimators)
        if (object.alive()) object->SetActive(false);
    for (const auto& head : gameObjectPtr()->GetComponentsInChildren<Battlefield::GUI::StarringHead>(true)) head->Reset();
}

void LoadingScript::NotifyAnimationCompleted() {
    if (!_playButton.alive()) return;
    _animationCompleted = true;
    CheckAutoStart();
}

bool LoadingScript::CheckAutoStart() {
    if (_autoStart && _playButtonInteractable && _animationCompleted) {
        CloseLoadingAnimation();
        return true;
    }
    if (_isMatchResumed) ShowPlayButton();
    return false;
}

void LoadingScript::ShowPlayButton() {
    if (!_playButton.alive() || _playButton->gameObjectPtr()->activeInHierarchy() || ReplayManager::IsActive()) return;
    Engine::SceneObject* button = _playButton->gameObjectPtr();
    button->SetActive(true);
    button->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    Engine::Tweens::ScaleTo(*button, {1.0f, 1.0f, 1.0f}, 0.5f)->SetEase(Engine::Ease::OutBounce);
}

void LoadingScript::ActivatePlayButton() {
    if (IsDestroyed() || !gameObjectPtr()) return;
    _playButtonInteractable = true;
    if (CheckAutoStart()) return;
    if (!_playButton.alive()) return;
    _playButton->SetInteractable(true);
    if (_playButton->Label.alive()) _playButton->Label->gameObjectPtr()->SetActive(true);
    if (_loadingCircle.alive()) Engine::Destroy(_loadingCircle->gameObjectPtr());
    Engine::Destroy(Utils::ExtensionMethods::GetChild(_playButton->gameObjectPtr(), "WaitImage").get());
}

void LoadingScript::SetLoadingPercent(std::int16_t currentTurn, std::int16_t totalTurnsToLoad) {
    if (!_loadingCircle.alive() || totalTurnsToLoad == 0) return;
    Battlefield::GUI::GuiExtensions::ChangeFillOvertime(_loadingCircle.get(),
                                                        static_cast<float>(currentTurn) / static_cast<float>(totalTurnsToLoad), 0.5f,
                                                        Engine::Ease::InOutSine);
}

void LoadingScript::CloseLoadingAnimation() {
    if (IsDestroyed() || !gameObjectPtr()) return;
    if (Engine::SceneObject* parent = LoaderParent()) Engine::Destroy(parent);
    Utils::ExtensionMethods::SafeInvoke(LoadingEnded);
}

void LoadingScript::PlayStarringJingle() { Utils::AudioPlayer::Play(_starringJingle, std::nullopt, 1.0f, 2, 1.0f, true); }

void LoadingScript::OnAnimationEvent(const Engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName == "NotifyAnimationCompleted") NotifyAnimationCompleted();
    else if (animationEvent.functionName == "PlayStarringJingle") PlayStarringJingle();
}

void LoadingScript::ReleaseReferences() {
    for (const auto* banner : {&_leftBanner, &_rightBanner})
        if (banner->alive() && (*banner)->Banner().alive()) (*banner)->Banner()->PortraitLoaded() -= VX_BIND(this, &LoadingScript::BannerRefreshed);
    // The button's listener holds this loader.
    if (_playButton.alive()) _playButton->onClick().RemoveAllListeners();
    AnimationStarted.Clear();
    LoadingEnded.Clear();
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_mainAnimator);
    std::erase_if(_initiallyInactiveAnimators, [](const auto& object) { return !object.alive(); });
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::LoadingScript);
