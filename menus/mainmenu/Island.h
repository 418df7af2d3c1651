#pragma once
// The island drawn behind the menu scenes, seen by its orthographic camera: one clickable zone per
// section of the game, the camera's glide between the whole-island view and a zone, the zones'
// locks by player level, and the seasonal and festive art (the seasonal dressing "island.winter" in
// the winter season, "island.summer" otherwise; the festive decorations "event_based.<variant>"
// that remote configuration names), which loads in the background so the island finds it open. Its
// decorations: the news ticker, two arena banners in a random skin and colour, the pulsing lava
// light, and the zone signs, which leave while a zone is zoomed on.
// It survives moves between the scenes that show it. Main thread only.

#include "menus/mainmenu/MainMenuZone.h"
#include "menus/mainmenu/news/NewsPanel.h"
#include "menus/players/PlayerBannerSprite.h"
#include "runtime/IslandSections.h"
#include "runtime/SingletonBehaviour.h"

#include "base/types/Delegate.h"
#include "base/types/ObjectRef.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiMaterial.h"

#include <cstdint>
#include <map>

namespace Vexlings::Game::Utils {
class AssetBundleVariantLoader;
}

namespace Vexlings::Game::Menu {

class Island : public Utils::SingletonBehaviour<Island> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr Utils::BundledPrefabAttribute kBundledPrefab{"main_menu", "Island"};
    static constexpr const char* SEASON_BUNDLE = "island";
    static constexpr const char* EVENT_BUNDLE = "event_based";
    // How long the camera takes to glide to a zone when a section is chosen.
    static constexpr float kSectionMoveTime = 0.5f;
    // The camera's depth in front of the island.
    static constexpr float kCameraZ = -40.7f;

    // Scene data.
    vx::ObjectRef<Engine::UiMaterial> EnabledZoneMaterial;
    vx::ObjectRef<Engine::UiMaterial> DisabledZoneMaterial;

    template <class V>
    static void Fields(V& v) {
        v.Asset("EnabledZoneMaterial", &Island::EnabledZoneMaterial);
        v.Asset("DisabledZoneMaterial", &Island::DisabledZoneMaterial);
        v.Asset("_enabledZoneFontMaterial", &Island::_enabledZoneFontMaterial);
        v.Asset("_disabledZoneFontMaterial", &Island::_disabledZoneFontMaterial);
        v.Value("_farAwayOrthoSize", &Island::_farAwayOrthoSize);
        v.Asset("_zoneZoom", &Island::_zoneZoom);
        v.Asset("_zoneDezoom", &Island::_zoneDezoom);
        v.Link("_lavaLight", &Island::_lavaLight);
        v.Link("_leftArenaBanner", &Island::_leftArenaBanner);
        v.Link("_rightArenaBanner", &Island::_rightArenaBanner);
        v.Link("_newsPanel", &Island::_newsPanel);
        v.Link("_zoneLabelsAnimator", &Island::_zoneLabelsAnimator);
    }

    // The lava light's endless glow, running from the island's wake.
    vx::ObjectRef<Engine::Tween> LavaAnimation;

    // Builds the two art loaders once: the seasonal one loads at once, the festive one when remote
    // configuration has arrived and names a festive variant. Called by the asset database's full
    // initialisation, before any island wakes.
    static void PreloadBundles();
    // The loaders, none before PreloadBundles.
    static Utils::AssetBundleVariantLoader* SeasonalBundle();
    static Utils::AssetBundleVariantLoader* FestiveBundle();

    IslandSections CurrentSection() const noexcept { return _currentSection; }
    // Glides the camera to the section's zone, or back to the whole island; the section already
    // current does nothing, Undefined is refused with a warning.
    void SetCurrentSection(IslandSections value);

    // The zone of a section; ElementNotFoundException "Unable to find Main Menu zone '{0}'" when
    // asked to throw, else none.
    MainMenuZone* GetZone(IslandSections section, bool throwExceptionIfNotFound) const;
    void SetDefaultView(float time);
    void SetZoomedView(IslandSections section, float time);
    void SetZoomedView(Engine::Vector3 position, float targetOrthoSize, float time);
    void RefreshZones();

    // Kept while the scene framework moves between the scenes that show the island.
    void SaveCameraPosition();
    void RestoreCameraPosition();

    // Zone actions the content names.
    void ShowPlayLocalPanel();
    void ShowNewsPopup();
    void OpenBazaar();
    void OpenExitGamePrompt();

    const vx::ObjectRef<NewsPanel>& News() const noexcept { return _newsPanel; }
    const vx::ObjectRef<PlayerBannerSprite>& LeftArenaBanner() const noexcept { return _leftArenaBanner; }
    const vx::ObjectRef<PlayerBannerSprite>& RightArenaBanner() const noexcept { return _rightArenaBanner; }
    const vx::ObjectRef<Engine::Animator>& ZoneLabelsAnimator() const noexcept { return _zoneLabelsAnimator; }

    const vx::ObjectRef<Engine::UiMaterial>& EnabledZoneFontMaterial() const noexcept { return _enabledZoneFontMaterial; }
    const vx::ObjectRef<Engine::UiMaterial>& DisabledZoneFontMaterial() const noexcept { return _disabledZoneFontMaterial; }

    void Update() override;

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;
    void ReleaseReferences() override;

private:
    void InitializeWithData();
    void AddArt(Utils::AssetBundleVariantLoader* loader, const char* templateName);
    void BindSceneDataAction(MainMenuZone& zone);
    void DressArenaBanners();
    void StartLabelsAnimator();

    vx::ObjectRef<Engine::UiMaterial> _enabledZoneFontMaterial;
    vx::ObjectRef<Engine::UiMaterial> _disabledZoneFontMaterial;
    float _farAwayOrthoSize = 10.8f;
    vx::ObjectRef<Engine::AudioClip> _zoneZoom;
    vx::ObjectRef<Engine::AudioClip> _zoneDezoom;
    vx::ObjectRef<Engine::SpriteRenderer> _lavaLight;
    vx::ObjectRef<PlayerBannerSprite> _leftArenaBanner;
    vx::ObjectRef<PlayerBannerSprite> _rightArenaBanner;
    vx::ObjectRef<NewsPanel> _newsPanel;
    vx::ObjectRef<Engine::Animator> _zoneLabelsAnimator;
    std::map<IslandSections, vx::ObjectRef<MainMenuZone>> _zones;
    Engine::Vector3 _cameraPosition;
    float _cameraOrthoSize = 0.0f;
    IslandSections _currentSection = IslandSections::WholeIsland;
    bool _seasonalArtPending = false;
    vx::Delegate<void()> _onStaticDataLoaded;
    vx::Delegate<void(std::int16_t, std::int16_t)> _onLevelUp;
};

} // namespace Vexlings::Game::Menu
