/*
 * Keeps an island zone's lock in step with the player's level and turns a touch on it into a scene
 * change or an action. Refresh works out the lock and dresses the sign, the message and the art;
 * OnPointerDown reads that stored result, so a touch gets through only after Refresh has run. An
 * accepted touch raises a flag shared by all zones, moves the island to the section and, 1.1 real
 * seconds later, lowers the flag and calls Act.
 */
#include "menus/mainmenu/MainMenuZone.h"

#include "menus/mainmenu/Island.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Loop.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <string>

namespace Vexlings::Game::Menu {

namespace {

// Each engine run starts with no zone on its way.
const bool g_resetHooked = (Engine::Loop::AddResetHook([] { MainMenuZone::ResetForNewRun(); }), true);

} // namespace

// The flag is static and outlasts a run: if one ended before the delayed call fired, zones would
// ignore touches in the next.
void MainMenuZone::ResetForNewRun() noexcept { _isMovingToAnotherZone = false; }

std::int32_t MainMenuZone::MinLevelRequired() {
    // The largest integer marks a level not looked up yet, so the resource manager is asked once
    // and its answer kept.
    if (_minLevelRequired == std::numeric_limits<std::int32_t>::max())
        _minLevelRequired = AssetsDatabase::ResourceManager::Singleton()->GetFeatureMinLevel(_type);
    return _minLevelRequired;
}

Engine::Vector3 MainMenuZone::ZoomedSpot() const {
    if (_focusedPosition.alive()) return _focusedPosition->transform().position();
    return gameObject()->transform().position();
}

void MainMenuZone::Refresh() {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    const std::int32_t minLevel = MinLevelRequired();
    // With nobody logged in the zone counts as locked, even one whose minimum level is 0.
    _isEnabled = player && player->Level() >= minLevel;

    Island* island = Island::IsCurrentlyInstanced() ? Island::Singleton() : nullptr;
    if (_signText.alive() && island)
        _signText->SetFontMaterial(_isEnabled ? island->EnabledZoneFontMaterial() : island->DisabledZoneFontMaterial());

    if (_unlockText.alive()) {
        _unlockText->gameObject()->SetActive(!_isEnabled);
        if (!_isEnabled) {
            // From level 100 up no number is given: 12 reads "Unlocks at level 12", 100 reads
            // "Coming soon".
            _unlockText->SetText(minLevel < 100 ? "Unlocks at\nlevel " + std::to_string(minLevel) : "Coming soon");
            _defaultTextColor = _unlockText->color();
        }
    }

    // A zone no level locks keeps the looks of its scene data.
    if (minLevel == 0 || !island) return;
    // Locking overwrites whatever material is there, but unlocking replaces only the disabled one,
    // so an open zone's renderers with materials of their own keep them.
    const auto apply = [&](auto& renderer, const vx::ObjectRef<Engine::UiMaterial>& disabled,
                           const vx::ObjectRef<Engine::UiMaterial>& enabled, auto get, auto set) {
        if (!_isEnabled) (renderer.*set)(disabled);
        else if ((renderer.*get)() == disabled) (renderer.*set)(enabled);
    };
    // The island's zones draw their art as interface images on its world canvas, or as sprites.
    std::vector<vx::ObjectRef<Engine::SpriteRenderer>> sprites;
    std::vector<vx::ObjectRef<Engine::Image>> images;
    if (_applyMaterialToChildren) {
        sprites = gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>();
        images = gameObject()->GetComponentsInChildren<Engine::Image>();
    } else {
        if (auto s = gameObject()->GetComponent<Engine::SpriteRenderer>()) sprites.push_back(s);
        if (auto i = gameObject()->GetComponent<Engine::Image>()) images.push_back(i);
    }
    for (auto& s : sprites)
        apply(*s, island->DisabledZoneMaterial, island->EnabledZoneMaterial, &Engine::SpriteRenderer::sharedMaterial,
              &Engine::SpriteRenderer::SetSharedMaterial);
    for (auto& i : images)
        apply(*i, island->DisabledZoneMaterial, island->EnabledZoneMaterial, &Engine::Image::material,
              &Engine::Image::SetMaterial);
}

// Clearing with an empty action leaves no listener at all, and a touch then loads SceneOpened.
void MainMenuZone::SetOnClickAction(std::function<void()> newAction, bool removeOthers) {
    if (removeOthers) {
        _runtimeListeners.clear();
        _sceneDataListener = nullptr;
        _hasRuntimeListeners = false;
    }
    if (newAction) {
        _runtimeListeners.push_back(std::move(newAction));
        _hasRuntimeListeners = true;
    }
}

void MainMenuZone::OnPointerDown(Engine::PointerEventData&) {
    if (Utils::ExecutionFlow::IsChangingScene() || _isMovingToAnotherZone) return;
    if (!_isEnabled) {
        PulseLockMessage();
        return;
    }
    if (Island::IsCurrentlyInstanced()) Island::Singleton()->SetCurrentSection(Section);
    _isMovingToAnotherZone = true;
    vx::ObjectRef<MainMenuZone> self(this);
    Engine::Tweens::DelayedCall(
        kActionDelay,
        [self] {
            // Lowered before the zone is checked: the zone may have been destroyed during the
            // wait, and the flag would otherwise stay up for the others.
            _isMovingToAnotherZone = false;
            if (self.alive()) self->Act();
        },
        Engine::TweenClock::Unscaled);
}

void MainMenuZone::Act() {
    if (!_sceneDataListener && !_hasRuntimeListeners) {
        Utils::ExecutionFlow::Load(SceneOpened);
        return;
    }
    if (_sceneDataListener) _sceneDataListener();
    // Runs over a copy, because a listener may call SetOnClickAction and change the vector under
    // the loop.
    const auto listeners = _runtimeListeners;
    for (const auto& listener : listeners) listener();
}

void MainMenuZone::PulseLockMessage() {
    if (!_unlockText.alive()) return;
    auto& text = *_unlockText;
    // Both tweens below carry the text as their target, so this one call ends an earlier pulse and
    // quick touches do not stack them.
    Engine::Tweens::Kill(&text, true);
    Engine::Tweens::ScaleTo(*text.gameObject(), {1.05f, 1.05f, 1.0f}, 0.3f)->SetLoops(2, Engine::LoopType::Yoyo).SetTarget(vx::ObjectRef<vx::Object>(&text));
    if (!_defaultTextColor) _defaultTextColor = text.color();
    vx::ObjectRef<Engine::RichText> ref(&text);
    text.SetColor(*_defaultTextColor);
    // Two yoyo loops of 2 seconds take the colour to red and back in 4; the scale makes its round
    // trip in 0.6.
    Engine::Tweens::To<Engine::Color>([ref] { return ref.alive() ? ref->color() : Engine::Color(); },
                                      [ref](Engine::Color c) {
                                          if (ref.alive()) ref->SetColor(c);
                                      },
                                      Engine::Color::red(), 2.0f, vx::ObjectRef<vx::Object>(&text))
        ->SetEase(Engine::Ease::InOutCirc)
        .SetLoops(2, Engine::LoopType::Yoyo);
}

void MainMenuZone::OnDestroy() {
    _sceneDataListener = nullptr;
    _runtimeListeners.clear();
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::MainMenuZone);
