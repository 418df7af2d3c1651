/*
 * Announces the opponent that was found for a match. Show asks the game data for the player and,
 * once the answer is there, passes it to ShowPlayer, which fills the banner, title and flares,
 * lets the container grow when the banner has loaded, clears other overlays and raises the Shown
 * event. Hide shrinks the container again and can destroy the panel afterwards. Since the answer
 * may come late, the scene is noted at the request and compared on arrival, and the tween
 * callbacks check that their objects are still alive.
 */
#include "menus/matchmaking/MatchStartingPanel.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "data/GameData.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "menus/framework/widgets/BackgroundFlares.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerBannerTemplate.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/player/Player.h"
#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Menu {

namespace {

using Banner = Battlefield::GUI::Controls::EntityMapped::PlayerBannerControl;

// Creates the objects and links them to the panel's members directly. The order of creation is the
// order of drawing, so the flares have to come before the banner.
vx::ObjectRef<Engine::SceneObject> BuildTemplate() {
    auto root = Engine::SceneObject::CreateTemplate(MatchStartingPanel::TEMPLATE_NAME);
    root->AddComponent<Engine::RectTransform>();
    Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*root);
    auto panel = root->AddComponent<MatchStartingPanel>();
    auto container = Engine::SceneObject::Create("MainContainer", root.get());
    container->AddComponent<Engine::RectTransform>()->SetSizeDelta({800.0f, 700.0f});
    panel->_mainContainer = container;
    auto titleRect = Engine::SceneObject::Create("Title", container.get())->AddComponent<Engine::RectTransform>();
    titleRect->SetSizeDelta({800.0f, 90.0f});
    titleRect->SetAnchoredPosition({0.0f, 290.0f});
    panel->_title = titleRect->gameObject()->AddComponent<Engine::RichText>();
    panel->_title->SetText("Get ready!");
    panel->_title->SetFontSize(72.0f);
    panel->_title->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // The flares glow behind the banner: drawn before it, the large one first.
    auto flaresObject = Engine::SceneObject::Create("Flares", container.get());
    flaresObject->AddComponent<Engine::RectTransform>()->SetSizeDelta({800.0f, 600.0f});
    auto flares = flaresObject->AddComponent<BackgroundFlares>();
    // Makes one square glow, centred on the same point as the banner (y = 60). It is white with
    // only the alpha chosen, as the colours come from the player in ShowPlayer, and it takes no
    // raycasts.
    auto flare = [&flaresObject](const char* name, float side, float alpha) {
        auto rect = Engine::SceneObject::Create(name, flaresObject.get())->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({side, side});
        rect->SetAnchoredPosition({0.0f, 60.0f});
        auto image = rect->gameObject()->AddComponent<Engine::Image>();
        image->SetRaycastTarget(false);
        image->SetColor({1.0f, 1.0f, 1.0f, alpha});
        return image;
    };
    flares->_mainFlare = flare("MainFlare", 560.0f, 0.35f);
    flares->_midFlare = flare("MidFlare", 420.0f, 0.5f);
    flares->_topmostFlare = flare("TopmostFlare", 320.0f, 0.5f);
    panel->_flares = flares;
    auto bannerObject = Engine::SceneObject::Create("Banner", container.get());
    panel->_banner = Battlefield::GUI::Controls::EntityMapped::PlayerBannerTemplate::Build(bannerObject.get());
    bannerObject->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, 60.0f});
    return root;
}

// Created on first use and independent of the panel, so listeners can subscribe before a panel
// exists and stay subscribed after one is destroyed.
Utils::AutoUnsubscribingEvent<>& ShownEvent() {
    static Utils::AutoUnsubscribingEvent<> shown(true);
    return shown;
}

} // namespace

MatchStartingPanel::MatchStartingPanel() = default;
MatchStartingPanel::~MatchStartingPanel() = default;

void MatchStartingPanel::EnsureTemplateRegistered() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                              [] { return BuildTemplate(); });
}

Utils::AutoUnsubscribingEvent<>& MatchStartingPanel::Shown() { return ShownEvent(); }

// Asks for the instance first, so that Singleton() is not reached when there is no panel. It goes
// by the object's activity, not its scale: a panel shrunk by Hide without `destroy` still counts
// as visible.
bool MatchStartingPanel::IsVisible() {
    return IsCurrentlyInstanced() && Singleton()->gameObjectPtr() && Singleton()->gameObjectPtr()->activeInHierarchy();
}

void MatchStartingPanel::Show(std::int32_t opponentId, std::int32_t firstMatchOfTheStreak) {
    // Taken before the request, because by the time the player arrives another scene may be
    // active.
    const Engine::Scene expected = Engine::SceneManager::GetActiveScene();
    auto* data = Data::GameData::Singleton();
    auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<>>();
    data->Opponents().Get(opponentId, callbacks, [expected, firstMatchOfTheStreak](std::shared_ptr<Models::Player> player) {
        // The template has to be registered before Singleton() is called, in case the panel must
        // first be made from it.
        EnsureTemplateRegistered();
        Singleton()->ShowPlayer(std::move(player), firstMatchOfTheStreak, expected);
    });
}

// Fills and reveals the panel. A null player or a changed scene is logged and hides the panel; in
// both cases the Shown event is not raised and the other overlays stay as they are.
void MatchStartingPanel::ShowPlayer(std::shared_ptr<Models::Player> player, std::int32_t firstMatchOfTheStreak,
                                    Engine::Scene expectedScene) {
    if (!player) {
        Engine::Debug::LogError("Cannot show MatchStartingPanel since provided Player is null", this);
        gameObjectPtr()->SetActive(false);
        return;
    }
    const Engine::Scene active = Engine::SceneManager::GetActiveScene();
    if (active != expectedScene) {
        Engine::Debug::LogError(vx::Format("Cannot show MatchStartingPanel in a scene ({0}) different than the one expected ({1})",
                                           active.name(), expectedScene.name()),
                                this);
        gameObjectPtr()->SetActive(false);
        return;
    }
    // Replaces `player` before anything reads it, so banner, title and flares all show the same
    // one.
    player = Utils::ModelsExtensions::GetCustomizedBotIfNeeded(std::move(player), firstMatchOfTheStreak, true);
    // An earlier call may have ended in one of the two early exits and left the object inactive.
    gameObjectPtr()->SetActive(true);
    if (_banner.alive()) _banner->SetRelatedEntity(player);
    if (_title.alive()) {
        const Engine::Color full = Utils::ExtensionMethods::ToColor(player->MainColor);
        Engine::Color faded = full;
        faded.a = 0.2f;
        _title->SetColor(full);
        vx::ObjectRef<Engine::RichText> title = _title;
        // Pulses the title between full colour and an alpha of 0.2. The tween has no end of its
        // own, so its callbacks hold a reference they can test instead of the panel, and do
        // nothing once the title is gone.
        auto tween = Engine::Tweens::To<Engine::Color>([title] { return title.alive() ? title->color() : Engine::Color{}; },
                                                       [title](Engine::Color c) {
                                                           if (title.alive()) title->SetColor(c);
                                                       },
                                                       faded, 1.0f, title);
        tween->From(full);
        // -1 repeats for ever; Restart jumps back to the full colour after each one-second pass
        // instead of fading back up.
        tween->SetEase(Engine::Ease::InOutSine).SetLoops(-1, Engine::LoopType::Restart);
    }
    if (_flares.alive()) _flares->SetColors(player.get());
    if (_mainContainer.alive()) {
        // Set to zero before the callback is handed over, so the growth starts from nothing and
        // the banner stays out of sight until it has loaded.
        _mainContainer->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
        vx::ObjectRef<Engine::SceneObject> container = _mainContainer;
        if (_banner.alive())
            _banner->CallWhenFullyLoaded(
                [container](Banner&) {
                    if (container.alive()) Engine::Tweens::ScaleTo(*container, {1.0f, 1.0f, 1.0f}, 0.5f);
                },
                true);
    }
    // The announcement takes the screen: whatever covered the search goes.
    if (Ostrel::PopupManager::IsCurrentlyInstanced()) Ostrel::PopupManager::Singleton()->HideLoadingScreen();
    // Each overlay is asked whether it exists before it is told to close, so none is used without
    // an instance.
    if (Battlefield::GUI::ModalPopup::IsCurrentlyInstanced()) Battlefield::GUI::ModalPopup::HidePopup();
    if (Battlefield::GUI::Riruva::IsCurrentlyInstanced()) Battlefield::GUI::Riruva::Close();
    // Raised last, when the panel is active and filled; the container may still be waiting for the
    // banner at this point.
    ShownEvent().Invoke();
}

// Returns the seconds after which the caller can count on the panel being gone from view. With
// `timeToWait` 1.0 the shrinking runs from 1.0 to 1.2 and the result is 1.25, a margin of 0.05. If
// no panel is visible, nothing is started and the wait comes back unchanged.
float MatchStartingPanel::Hide(float timeToWait, bool destroy) {
    if (!IsVisible()) return timeToWait;
    MatchStartingPanel* panel = Singleton();
    if (panel->_mainContainer.alive()) {
        auto tween = Engine::Tweens::ScaleTo(*panel->_mainContainer, {0.0f, 0.0f, 0.0f}, 0.2f);
        // Unscaled time keeps the shrinking in step with real seconds even when the game's time is
        // slowed or stopped.
        tween->SetDelay(timeToWait).SetUnscaled(true);
        if (destroy) {
            // The object may already have been destroyed during the delay, for instance with its
            // scene, so the reference is tested before Destroy.
            vx::ObjectRef<Engine::SceneObject> object(panel->gameObjectPtr());
            tween->OnComplete([object] {
                if (object.alive()) Engine::Destroy(object.get());
            });
        }
    }
    return timeToWait + 0.25f;
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::MatchStartingPanel);
