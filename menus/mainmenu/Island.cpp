/*
 * Runs the menu island from wake to destruction: it maps the child zones by section, moves the
 * main camera between the whole view and one zone, and attaches art from two asset bundles. The
 * bundle loaders are shared by the whole file rather than owned by an island, so they can start
 * before one wakes; Update picks up seasonal art that opens late. Work that needs static data sits
 * in InitializeWithData, reached directly or through the StaticDataLoaded event. Camera glides end
 * in the position overload of SetZoomedView, which hides the zone signs, and SetDefaultView shows
 * them again afterwards.
 */
#include "menus/mainmenu/Island.h"

#include "menus/arena/LocalMatchPanel.h"

#include "menus/mainmenu/MainMenuZone.h"
#include "menus/mainmenu/NewsPopup.h"
#include "menus/mainmenu/ZoneLabelsAnimation.h"
#include "menus/mainmenu/news/BaseNewsOnCanvas.h"
#include "menus/framework/SelectorPreferences.h"

#include "assets/ResourceManager.h"
#include "assets/looks/NewsResources.h"
#include "assets/bundles/AssetBundleVariantLoader.h"
#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "models/ranking/SeasonDetails.h"
#include "models/staticdata/Skin.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/settings/RemoteConfig.h"

#include "base/text/Format.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenShortcuts.h"

#include <cmath>
#include <memory>
#include <string>

namespace Vexlings::Game::Menu {

namespace {

// Both stay null until PreloadBundles creates them together, so a test of g_seasonal answers for
// the pair.
std::unique_ptr<Utils::AssetBundleVariantLoader> g_seasonal;
std::unique_ptr<Utils::AssetBundleVariantLoader> g_festive;

// Each engine run starts without the loaders of the previous one.
const bool g_resetHooked = (Engine::Loop::AddResetHook([] {
                                g_seasonal.reset();
                                g_festive.reset();
                            }),
                            true);

// A date with no season counts as summer, so the seasonal loader gets a usable variant name either
// way.
std::string SeasonVariant() {
    const auto season = Models::SeasonDetails::GetSeason(Engine::Clock::UtcNow());
    return season && season->Season() == Models::Season::Winter ? "winter" : "summer";
}

// Binds a tween to the camera, so that it stops with it.
vx::ObjectRef<vx::Object> Target(Engine::Camera& camera) { return vx::ObjectRef<vx::Object>(&camera); }

} // namespace

// Repeated calls return at the first line, so the asset database and a waking island can both call
// this in either order without loading twice.
void Island::PreloadBundles() {
    if (g_seasonal) return;
    g_seasonal = std::make_unique<Utils::AssetBundleVariantLoader>(SEASON_BUNDLE, [] { return SeasonVariant(); }, true);
    g_festive = std::make_unique<Utils::AssetBundleVariantLoader>(
        EVENT_BUNDLE, [] { return Utils::RemoteConfig::FestiveBundleVariant().value_or(""); }, true);
    g_seasonal->Load();
    // The callback reads the global instead of capturing the loader, and tests it again because a
    // reset may have dropped the loader before the configuration arrives.
    Utils::RemoteConfig::RunOnConfigLoaded(vx::Delegate<void()>([] {
                                               if (g_festive && Utils::RemoteConfig::IsFestiveVariantActive()) g_festive->Load();
                                           }),
                                           true);
}

Utils::AssetBundleVariantLoader* Island::SeasonalBundle() { return g_seasonal.get(); }
Utils::AssetBundleVariantLoader* Island::FestiveBundle() { return g_festive.get(); }

// The order matters here: the zones must be in the map before the label paths are gathered, the
// data handlers run, the local zone is disabled and the starting view is chosen.
void Island::InitializeOnAwake() {
    if (_lavaLight.alive()) {
        // The alpha swings to 0.45 in 1.2 seconds and back in another 1.2. The loop count of -1
        // repeats this without end, and unscaled time keeps it going while the game's time scale
        // is zero.
        LavaAnimation = Engine::Tweens::FadeTo(*_lavaLight, 0.45f, 1.2f);
        LavaAnimation->SetLoops(-1, Engine::LoopType::Yoyo).SetUnscaled(true);
    }
    // Inactive zones are included. If two zones share a section, the later one replaces the
    // earlier in the map, though both get their action bound.
    for (const auto& zone : gameObject()->GetComponentsInChildren<MainMenuZone>(true)) {
        _zones[zone->Section] = zone;
        BindSceneDataAction(*zone);
    }
    StartLabelsAnimator();
    // The handlers hold an object reference and test it before use, because the events they join
    // can fire after this island is gone.
    vx::ObjectRef<Island> self(this);
    _onLevelUp = vx::Delegate<void(std::int16_t, std::int16_t)>::FromCallable("Island.RefreshOnLevelUp",
                                                                              [self](std::int16_t, std::int16_t) {
                                                                                  if (self.alive()) self->RefreshZones();
                                                                              });
    _onStaticDataLoaded = vx::Delegate<void()>::FromCallable("Island.InitializeWithData", [self] {
        if (self.alive()) self->InitializeWithData();
    });
    Data::GameData& data = *Data::GameData::Singleton();
    // Data that has already loaded is used at once; otherwise the handler waits for the event and
    // removes itself inside InitializeWithData.
    if (data.StaticDataStatus() == Data::LoadingStatus::FullyLoaded) InitializeWithData();
    else data.StaticDataLoaded.Add(_onStaticDataLoaded);

    // The local-play zone never reacts to touches: its panel opens through the hub's link.
    if (auto local = _zones.find(IslandSections::Local); local != _zones.end() && local->second.alive())
        local->second->SetEnabled(false);

    // A fresh island starts in the zoomed view of the zone that names the scene it wakes in.
    const Utils::Scene active = Utils::ExecutionFlow::ActiveScene();
    // The loop doesn't stop at a match, so if several zones name the active scene, the last one in
    // section order decides the view.
    MainMenuZone* initial = nullptr;
    for (const auto& [section, zone] : _zones)
        if (zone.alive() && zone->SceneOpened != Utils::Scene::Invalid && Utils::ContainsAllFlags(zone->SceneOpened, active))
            initial = zone.get();
    // A time of zero places the camera directly, with no glide on wake.
    if (initial) SetZoomedView(initial->ZoomedSpot(), initial->ZoomOrthoSize, 0.0f);
    else SetDefaultView(0.0f);

    // The asset database's full initialisation starts the art loaders; an island that wakes before
    // it (the hub reached straight from the splash) starts them itself.
    PreloadBundles();
    if (g_seasonal->IsLoaded()) AddArt(g_seasonal.get(), "SeasonBasedAssets");
    else _seasonalArtPending = true;
    if (g_festive && g_festive->IsLoaded()) AddArt(g_festive.get(), "EventBasedAssets");
}

// The pending flag is cleared before the art is added, so the attempt is made once even if the
// prefab can't be loaded.
void Island::Update() {
    // The seasonal art joins as soon as its bundle has opened.
    if (!_seasonalArtPending || !g_seasonal || !g_seasonal->IsLoaded()) return;
    _seasonalArtPending = false;
    AddArt(g_seasonal.get(), "SeasonBasedAssets");
}

// A missing loader or prefab leaves the island without that decoration and raises no error here.
void Island::AddArt(Utils::AssetBundleVariantLoader* loader, const char* templateName) {
    if (!loader) return;
    auto source = loader->LoadPrefab(templateName, true);
    if (!source.alive()) return;
    auto art = Engine::Instantiate(*source, gameObject().get(), false);
    // As first sibling the art comes ahead of the zones in the child order. The name is set back
    // to the template's own.
    art->SetAsFirstSibling();
    art->SetName(templateName);
}

// The signs' animation reaches every zone's sign by its path under the island.
void Island::StartLabelsAnimator() {
    // A controller that is already assigned is kept; one is built only for an animator that has
    // none.
    if (!_zoneLabelsAnimator.alive() || _zoneLabelsAnimator->runtimeAnimatorController().alive()) return;
    std::vector<std::string> paths;
    // Only zones directly under the island qualify, because the path has just two parts: a zone
    // named "Shop" with a sign named "Label" gives "Shop/Label". A deeper zone would not be found
    // by such a path.
    for (const auto& [section, zone] : _zones)
        if (zone.alive() && zone->SignText().alive() && zone->gameObjectPtr()->parent().get() == gameObjectPtr())
            paths.push_back(zone->gameObjectPtr()->name() + "/" + zone->SignText()->gameObjectPtr()->name());
    _zoneLabelsAnimator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    _zoneLabelsAnimator->SetController(ZoneLabelsAnimation::Controller(paths));
}

// Skins come from the model cache, so without an initialized cache the banners keep their present
// look.
void Island::DressArenaBanners() {
    if (!Models::Caching::Cache::IsInitialized()) return;
    const auto skins = Models::Caching::Cache::Manager().GetAll<Models::Skin>();
    const auto& colors = AssetsDatabase::ResourceManager::Singleton()->AvailableBannerColors;
    for (PlayerBannerSprite* banner : {_leftArenaBanner.get(), _rightArenaBanner.get()}) {
        if (!banner) continue;
        // Each banner draws its own skin and colour, so the two may match. An empty list is
        // skipped because it has no valid index to draw.
        if (!skins.empty()) banner->SetSkin(skins[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(skins.size())))].get());
        if (!colors.empty()) banner->SetBannerColor(colors[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(colors.size())))]);
    }
}

// The zones are refreshed first because their state matters most; the banners are mere decoration,
// so an exception from them is logged and the event subscriptions below still take place.
void Island::InitializeWithData() {
    RefreshZones();
    try {
        DressArenaBanners();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    if (Data::GameData::IsCurrentlyInstanced()) Data::GameData::Singleton()->StaticDataLoaded.Remove(_onStaticDataLoaded);
    if (ApiProxy::AuthenticationManager::IsCurrentlyInstanced()) {
        // Removing before adding leaves a single subscription if this method runs more than once,
        // so one level-up causes one refresh.
        ApiProxy::AuthenticationManager::LevelUp.Remove(_onLevelUp);
        ApiProxy::AuthenticationManager::LevelUp.Add(_onLevelUp);
    }
}

// Turns the action name stored in a zone into a call on this island. An empty name means the zone
// has no such action, and its listener is left alone.
void Island::BindSceneDataAction(MainMenuZone& zone) {
    const std::string& action = zone.SceneDataAction();
    if (action.empty()) return;
    vx::ObjectRef<Island> self(this);
    const auto bind = [&](void (Island::*operation)()) {
        // The listener outlives this call, so it copies the reference and the member pointer
        // instead of using the enclosing lambda's by-reference captures.
        zone.SetSceneDataListener([self, operation] {
            if (self.alive()) (self.get()->*operation)();
        });
    };
    // These strings must match the names in the scene data exactly. An unmatched name only logs a
    // warning, and the zone gets no listener from here.
    if (action == "ShowNewsPopup") bind(&Island::ShowNewsPopup);
    else if (action == "OpenBazaar") bind(&Island::OpenBazaar);
    else if (action == "OpenExitGamePrompt") bind(&Island::OpenExitGamePrompt);
    else if (action == "ShowPlayLocalPanel") bind(&Island::ShowPlayLocalPanel);
    else Engine::Debug::LogWarning(vx::Format("Zone '{0}' names an unknown island action '{1}'", zone.gameObject()->name(), action));
}

void Island::SetCurrentSection(IslandSections value) {
    if (value == _currentSection) return;
    if (value == IslandSections::Undefined) {
        Engine::Debug::LogWarning("Trying to zoom on 'Undefined' island section");
        return;
    }
    _currentSection = value;
    if (value == IslandSections::WholeIsland) SetDefaultView(kSectionMoveTime);
    else SetZoomedView(value, kSectionMoveTime);
}

// A zone that has been destroyed but is still in the map is treated the same as a missing one.
MainMenuZone* Island::GetZone(IslandSections section, bool throwExceptionIfNotFound) const {
    if (auto it = _zones.find(section); it != _zones.end() && it->second.alive()) return it->second.get();
    if (throwExceptionIfNotFound)
        throw Exceptions::ElementNotFoundException(vx::Format("Unable to find Main Menu zone '{0}'", vx::EnumToString(section)));
    return nullptr;
}

// Uses the origin and the far-away size as the target. The signs must be shown after the
// SetZoomedView call, since that call sets HIDDEN to true.
void Island::SetDefaultView(float time) {
    _currentSection = IslandSections::WholeIsland;
    SetZoomedView(Engine::Vector3{0.0f, 0.0f, 0.0f}, _farAwayOrthoSize, time);
    if (_zoneLabelsAnimator.alive()) _zoneLabelsAnimator->SetBool(ZoneLabelsAnimation::HIDDEN, false);
}

// Throws if the section has no live zone, before the camera is touched.
void Island::SetZoomedView(IslandSections section, float time) {
    MainMenuZone* zone = GetZone(section, true);
    SetZoomedView(zone->ZoomedSpot(), zone->ZoomOrthoSize, time);
}

void Island::SetZoomedView(Engine::Vector3 position, float targetOrthoSize, float time) {
    auto camera = Engine::Camera::main();
    if (!camera.alive()) return;
    // Both comparisons read the camera's size before it is changed below; read later, they would
    // compare the target with itself when the move is instant.
    const bool zoomingIn = targetOrthoSize < camera->orthographicSize();
    const bool sizeChanges = std::abs(camera->orthographicSize() - targetOrthoSize) > 1e-4f;
    const Engine::Vector3 target{position.x, position.y, kCameraZ};
    // Stops a glide still under way so that it can't pull against the new one. This reaches both
    // tweens below because each is given the camera as its target.
    Engine::Tweens::Kill(camera.get());
    // Times up to 0.1 count as instant. Above that only the zoom scales with the time: 0.5 gives a
    // zoom of 0.75 seconds, while the move takes 0.7 whatever was asked.
    if (time > 0.1f) {
        vx::ObjectRef<Engine::Camera> ref = camera;
        Engine::Tweens::To<float>([ref] { return ref.alive() ? ref->orthographicSize() : 0.0f; },
                                  [ref](float size) {
                                      if (ref.alive()) ref->SetOrthographicSize(size);
                                  },
                                  targetOrthoSize, time * 1.5f, Target(*camera))
            ->SetEase(Engine::Ease::InOutQuad);
        Engine::Tweens::MoveTo(*camera->gameObject(), target, 0.7f)->SetEase(Engine::Ease::InOutQuad).SetTarget(Target(*camera));
    } else {
        camera->gameObject()->transform().SetPosition(target);
        camera->SetOrthographicSize(targetOrthoSize);
    }
    // The signs leave a zoomed view; SetDefaultView brings them back.
    if (_zoneLabelsAnimator.alive()) _zoneLabelsAnimator->SetBool(ZoneLabelsAnimation::HIDDEN, true);
    // The sound follows the change of size, not of position, so re-applying the current zoom is
    // silent. The small tolerance absorbs floating-point drift.
    if (sizeChanges) Utils::AudioPlayer::Play(zoomingIn ? _zoneZoom : _zoneDezoom, std::nullopt, 1.0f, 2);
}

// Each zone is guarded separately, so one that throws is logged and the rest still refresh.
void Island::RefreshZones() {
    for (const auto& [section, zone] : _zones) {
        if (!zone.alive()) continue;
        try {
            zone->Refresh();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

void Island::SaveCameraPosition() {
    auto camera = Engine::Camera::main();
    if (!camera.alive()) return;
    _cameraPosition = camera->gameObject()->transform().position();
    _cameraOrthoSize = camera->orthographicSize();
}

void Island::RestoreCameraPosition() {
    // The size starts at zero, which marks that nothing has been saved yet; restoring then leaves
    // the camera as it is.
    if (!(_cameraOrthoSize > 0.0f)) return;
    auto camera = Engine::Camera::main();
    if (!camera.alive()) return;
    camera->gameObject()->transform().SetPosition(_cameraPosition);
    camera->SetOrthographicSize(_cameraOrthoSize);
}

void Island::ShowPlayLocalPanel() {
    Battlefield::GUI::ModalPopup::Options options;
    options.CloseWhenClickingOutside = true;
    options.ShowBackground = true;
    options.BlockBackground = true;
    vx::ObjectRef<Island> self(this);
    // Clicking outside the panel also sends the camera back to the whole island.
    options.HandleOverlayClick = [self] {
        if (self.alive()) self->SetDefaultView(kSectionMoveTime);
        return true;
    };
    // The popup is asked for by template name, so the template has to be registered first.
    LocalMatchPanel::EnsureTemplateRegistered();
    Battlefield::GUI::ModalPopup::ShowPopup(LocalMatchPanel::TEMPLATE_NAME, options);
}

// Opens on the news item the ticker is currently showing, or passes an empty pointer when there is
// no panel or card.
void Island::ShowNewsPopup() {
    NewsPopup::NewsPtr shown;
    if (_newsPanel.alive())
        if (auto* card = _newsPanel->CurrentNews()) shown = card->News();
    vx::ObjectRef<Island> self(this);
    NewsPopup::Show(shown, [self] {
        if (self.alive()) self->SetDefaultView(kSectionMoveTime);
    }, nullptr, 0.0f);
}

void Island::OpenBazaar() {
    // Only a bazaar scene is taken from the stored choice: the bazaar zone opens nothing else.
    using Utils::Scene;
    Utils::ExecutionFlow::Load(SelectorPreferences::GetSelectedScene(MultipleSelectorCategories::Bazaar, Scene::BazaarFortresses,
                                                                      {Scene::BazaarFortresses, Scene::BazaarRaces, Scene::BazaarWeapons}));
}

void Island::OpenExitGamePrompt() { Utils::ExecutionFlow::QuitApplication(1); }

void Island::HandleOnDestroy() {
    // The instance checks keep teardown from calling on managers that no longer exist.
    if (ApiProxy::AuthenticationManager::IsCurrentlyInstanced()) ApiProxy::AuthenticationManager::LevelUp.Remove(_onLevelUp);
    if (Data::GameData::IsCurrentlyInstanced()) Data::GameData::Singleton()->StaticDataLoaded.Remove(_onStaticDataLoaded);
    // Only the island that holds the singleton blackens the background; a duplicate being
    // destroyed leaves the camera of the surviving one alone.
    if (IsCurrentlyAssignedSingleton())
        if (auto camera = Engine::Camera::main(); camera.alive()) camera->SetBackgroundColor(Engine::Color::black());
}

void Island::ReleaseReferences() {
    Utils::SingletonBehaviour<Island>::ReleaseReferences();
    _onLevelUp = {};
    _onStaticDataLoaded = {};
    _zones.clear();
    LavaAnimation = {};
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::Island);
