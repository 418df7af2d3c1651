#pragma once
// The never-destroyed holder of the game's shared art and of the asset database: made from its
// resource template and kept across scene changes. Every screen and the battle ask it for icons,
// colours, materials, sounds, portraits, interface templates, effects and the typed collections of
// the asset database. Its start-up runs in two phases: the database's first when it wakes, the
// second (EnsureFullInitialization) while the splash scene shows its logo.

#include "assets/AssetsDbInitializationStatus.h"
#include "assets/FeatureDescriptions.h"
#include "assets/sounds/SoundType.h"
#include "models/economy/CrateType.h"
#include "models/economy/InAppPurchasedGemsType.h"
#include "models/fortress/FortressCategory.h"
#include "models/match/MatchType.h"
#include "models/ranking/Rank.h"
#include "models/ranking/Season.h"
#include "models/staticdata/AnimalType.h"
#include "models/staticdata/DamageType.h"
#include "models/staticdata/Habitat.h"
#include "runtime/GameScene.h"
#include "runtime/SingletonBehaviour.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class AssetField;
class AssetFields;
class AudioClip;
class Camera;
class FontAsset;
class Image;
class SceneObject;
class Sprite;
class SpriteRenderer;
class StyleSheet;
class TextAsset;
class UiMaterial;
} // namespace Engine

namespace Assets::Vexlings::Scripts::Utils {
class FontVariants;
}

namespace Vexlings::Models {
class Skin;
}

// The tables' keys and the looks the manager holds, declared only: a user of one includes its own
// header.
namespace Vexlings::Game::Battlefield {
class AnimationFrames;
class BannerElements;
} // namespace Vexlings::Game::Battlefield
namespace Vexlings::Game::Battlefield::Core {
enum class TauntType : std::uint8_t;
}
namespace Vexlings::Game::Battlefield::GUI {
enum class ColorShader : std::uint8_t;
class ButtonResources;
class ProgressBarResources;
} // namespace Vexlings::Game::Battlefield::GUI
namespace Vexlings::Game::Battlefield::GUI::Controls {
class ChatResources;
}
namespace Vexlings::Game::FortressDesign {
enum class ManipulatedRepresentationStyle : std::uint8_t;
}
namespace Vexlings::Game::Menu {
enum class BannerSize : std::uint8_t;
class MissionsResources;
class MissionIconRenderer;
class NewsResources;
} // namespace Vexlings::Game::Menu

namespace Vexlings::Game::AssetsDatabase {

// The asset database and its collections, which the collection accessors below hand out: a user of
// one includes assets/AssetsDb.h.
class AssetsDb;
class HabitatAssets;
class MaterialsDictionary;
class RacesDictionary;
class StagedSprites;
template <class TIndex, class TEntity>
class SmartAssetBundle;

class ResourceManager final : public Utils::SingletonBehaviour<ResourceManager> {
public:
    static constexpr Utils::PrefabAttribute kPrefab{};
    static constexpr bool kDoNotDestroyOnLoad = true;

    // Out of line: the looks the manager holds are only declared here.
    ResourceManager();
    ~ResourceManager() override;

    template <class K, class V>
    using Table = std::map<K, V>;
    // The entry of a key the content left out is a KeyNotFoundException naming the key.
    template <class K, class V>
    static const V& Lookup(const Table<K, V>& table, K key) {
        const auto found = table.find(key);
        if (found == table.end())
            throw vx::KeyNotFoundException(vx::Format("The given key '{0}' was not present in the dictionary.", key));
        return found->second;
    }

    // Completes the asset database's start-up once (the singleton made when needed); a repeated
    // call only logs the database's warning.
    static void EnsureFullInitialization();

    // The asset database's collections.
    static MaterialsDictionary& Materials();
    static RacesDictionary& Races();
    static SmartAssetBundle<Models::Habitat, HabitatAssets>& DefaultHabitats();
    static const std::map<Models::AnimalType, vx::ObjectRef<Engine::SceneObject>>& Animals();
    static SmartAssetBundle<std::int32_t, Engine::SceneObject>& Projectiles();
    static SmartAssetBundle<std::int32_t, Engine::SceneObject>& Weapons();
    static SmartAssetBundle<std::string, Engine::SceneObject>& SpecialEffects();
    static SmartAssetBundle<std::int32_t, StagedSprites>& BuildingBlockSprites();
    static SmartAssetBundle<std::int32_t, Engine::SceneObject>& BuildingBlocks();
    static SmartAssetBundle<std::int32_t, Engine::SceneObject>& JointBlocks();
    static SmartAssetBundle<std::int32_t, Engine::Sprite>& WeaponIcons();
    static SmartAssetBundle<std::int32_t, Engine::Sprite>& ProjectileIcons();
    static SmartAssetBundle<std::string, Engine::Sprite>& RaceSelectionPortraits();
    static SmartAssetBundle<std::string, Engine::Sprite>& LargeBannerPortraits();
    static SmartAssetBundle<std::string, Engine::Sprite>& SmallBannerPortraits();
    // The database itself (made empty when the template names none).
    static AssetsDb& Db();

    static const std::string& BuildTarget() { return Singleton()->_buildTarget; }
    // The scene's main camera, kept once found and looked up again once it no longer exists; none
    // when the scene has no main camera.
    static vx::ObjectRef<Engine::Camera> MainCamera();
    // The template of the ring that highlights an interface element, and its colour.
    static vx::ObjectRef<Engine::SceneObject> HighlightCircle() { return Singleton()->_highlightCircle; }
    static Engine::Color HighlightColor() { return Singleton()->_highlightColor; }
    static vx::ObjectRef<Engine::SceneObject> DamageBoostFx() { return Singleton()->_damageBoostFx; }
    // The battlefield sound "Special_Stabs" (errors on).
    static vx::ObjectRef<Engine::AudioClip> CruelSpecialMoveSound();

    AssetsDatabase::AssetsDbInitializationStatus AssetsDbInitializationStatus() const noexcept { return _status; }
    void SetAssetsDbInitializationStatus(AssetsDatabase::AssetsDbInitializationStatus value) noexcept { _status = value; }

    // The content's colour of a weapon; a weapon without one is a KeyNotFoundException.
    static Engine::Color GetWeaponColor(std::int32_t weaponId);
    // A copy of the pointing finger under `parent`, keeping its local layout.
    static vx::ObjectRef<Engine::SceneObject> CreateUiFinger(Engine::SceneObject* parent);
    // A copy of the designer's placeholder of the animal type, without parent.
    static vx::ObjectRef<Engine::SceneObject> GetAnimalPlaceholder(Models::AnimalType type,
                                                                   std::optional<Engine::Vector3> position = std::nullopt,
                                                                   std::optional<Engine::Quaternion> rotation = std::nullopt);
    // A copy of the interface template `name` ("Assets/Vexlings/GUI/DynamicallyLoaded/" + name, in
    // lower case) placed under `parent` (at the scene root when none), or the template itself with
    // `dontCreateCopy`. A missing template is an ElementNotFoundException.
    static vx::ObjectRef<Engine::SceneObject> GetGuiElement(std::string_view name, Engine::SceneObject* parent,
                                                            bool dontCreateCopy);
    // The same template loaded over the following frames and handed to `successCallback` with the
    // caller; a missing caller or callback is an ArgumentNullException.
    static void GetGuiElementAsync(std::string_view name, vx::ObjectRef<vx::Object> caller,
                                   std::function<void(vx::ObjectRef<vx::Object>, vx::ObjectRef<Engine::SceneObject>)> successCallback);
    // The pivot a character part's picture takes, by "race_skin_sprite" name; a name without one
    // logs a warning and gives the default pivot ((0.5, 0.5) without an offsets table).
    static Engine::Vector2 GetSpriteOffset(const std::string& spriteName);
    static Engine::Vector2 GetSpriteOffset(const Models::Skin& skin, const std::string& spriteName);
    // A copy of the special-effect template, without parent (errors on).
    static vx::ObjectRef<Engine::SceneObject> GetSpecialEffect(const std::string& name, const vx::Object* caller,
                                                               std::optional<Engine::Vector3> position = std::nullopt,
                                                               std::optional<Engine::Quaternion> rotation = std::nullopt);
    // A new copy of the frame animation; none (with a warning) when missing and no error was asked.
    static vx::ObjectRef<Battlefield::AnimationFrames> GetAnimation(const std::string& name, const vx::Object* caller,
                                                                    bool throwIfNotFound);
    static vx::ObjectRef<Battlefield::BannerElements> GetBannerElements(std::int32_t id, const vx::Object* caller);
    // The on-demand resource of that name (errors on) when it is a T, otherwise none.
    template <class T>
    static vx::ObjectRef<T> GetOnDemandResource(const std::string& name, const vx::Object* caller) {
        return vx::DynamicRefCast<T>(GetOnDemandObject(name, caller));
    }
    static vx::ObjectRef<vx::Object> GetOnDemandObject(const std::string& name, const vx::Object* caller);
    // A sound of the ambience for the type (its start or stop variant for a composite other than
    // Looping), chosen at random; none when there is none.
    static vx::ObjectRef<Engine::AudioClip> GetAmbientSound(SoundType ambientSoundType, const vx::Object* caller,
                                                            CompositeSoundType compositeSoundType = CompositeSoundType::Looping);
    static vx::ObjectRef<Engine::Sprite> GetSeasonIcon(Models::Season season, bool smallIcon);
    static vx::ObjectRef<Engine::Sprite> GetRankIcon(Models::Rank rank, bool smallIcon);
    static Engine::Color GetRankColor(Models::Rank rank);
    // The rank colour at brightness 0.82 for the ranks below Silver, unchanged for Silver and Gold.
    static Engine::Color GetRankTextColor(Models::Rank rank);
    static vx::ObjectRef<Engine::Sprite> GetGameModeIcon(Models::MatchType matchType);
    // The race selection portrait of the skin (race name + "_" + skin name), errors on.
    static void SetSkinPortrait(const vx::ObjectRef<Engine::Image>& image, const Models::Skin& skin);
    // The banner portrait of a portrait id (skin id x 10 + animal type - 1; skin 0 is the generic
    // skin), or of a skin and animal type.
    static void SetBannerPortrait(const vx::ObjectRef<Engine::Image>& image, std::int32_t portraitId, Menu::BannerSize size);
    static void SetBannerPortrait(const vx::ObjectRef<Engine::Image>& image, const Models::Skin& skin,
                                  Models::AnimalType animalType, Menu::BannerSize size);
    static void SetBannerPortrait(const vx::ObjectRef<Engine::SpriteRenderer>& renderer, const Models::Skin& skin,
                                  Models::AnimalType animalType, Menu::BannerSize size);
    // The portrait collection of a banner size and the key of the skin's portrait of the animal
    // type: the skin identifier, "_" and the type's first letter.
    static std::pair<SmartAssetBundle<std::string, Engine::Sprite>*, std::string> GetPortraitCollection(
        const Models::Skin& skin, Models::AnimalType animalType, Menu::BannerSize size);

    // The features unlocked at that level, or none.
    const FeatureDescriptions* GetFeaturesForLevelUp(std::int16_t levelReached) const;
    // The first level (in the table's order) that unlocks a feature of that type; 0 when none does.
    std::int16_t GetFeatureMinLevel(FeatureType type) const;
    // The level that unlocks the scene's gate; 0 for a scene without one.
    std::int16_t GetSceneMinLevel(Utils::Scene scene) const;
    // The feature that unlocks each gated scene.
    static const std::map<Utils::Scene, FeatureType>& SceneFeatures();

    // Content: materials.
    vx::ObjectRef<Engine::UiMaterial> UiGrayscaleMaterial, UiGrayscaleMaterial_SoftMask, BackgroundFadeMaterial,
        HabitatFadeMaterial, SpriteDefaultMaterial, UiStoneMaterial, UiWoodMaterial;
    Table<Battlefield::GUI::ColorShader, vx::ObjectRef<Engine::UiMaterial>> SpriteColorShaderMaterials, UiColorShaderMaterials;
    // Text.
    vx::ObjectRef<Engine::FontAsset> DefaultFont;
    vx::ObjectRef<Engine::UiMaterial> DefaultFontMaterial, DisabledFontMaterial, SilverCoinsFontMaterial,
        GoldCoinsFontMaterial, KeysFontMaterial;
    Table<FortressDesign::ManipulatedRepresentationStyle, vx::ObjectRef<Engine::UiMaterial>> DesignerMaterials;
    // The named styles of rich text, handed to the text renderer when the manager wakes.
    vx::ObjectRef<Engine::StyleSheet> TextStyles;
    // Colours.
    Engine::Color DefaultTextColor = Engine::Color::black(), DefaultDarkerTextColor = Engine::Color::black(),
                  DefaultTavvoTalkColor = Engine::Color::black(), DefaultSelectedButtonColor = Engine::Color::white();
    std::vector<Engine::Color> AvailableBannerColors;
    // Sounds.
    vx::ObjectRef<Engine::AudioClip> VolumeAdjustSound, DefaultPopupOpenSound, DefaultPopupCloseSound, DefaultHintOpenSound,
        DefaultHintCloseSound, DefaultExplosionSound, NoSound;
    // Crates.
    Table<Models::CrateType, vx::ObjectRef<Engine::Sprite>> CratesImages, CratesIcons;
    // Sprites; the transparent one blanks images while their art loads.
    vx::ObjectRef<Engine::Sprite> FortressImageNotAvailable, TransparentSprite, HourglassSprite;
    // Button looks and the chat.
    vx::ObjectRef<Battlefield::GUI::ButtonResources> MenuButton, IconButton, RoundButton, WoodenRoundButton;
    vx::ObjectRef<Battlefield::GUI::Controls::ChatResources> ChatResources;
    // Mission art outside the missions panel.
    vx::ObjectRef<Menu::MissionsResources> MissionsResources;
    // The bars' fill sprites and the tint of each bar meaning.
    vx::ObjectRef<Battlefield::GUI::ProgressBarResources> ProgressBarResources;
    // Lists.
    vx::ObjectRef<Engine::Sprite> DefaultListElementBackground, AlternateListElementBackground;
    // Icon tables.
    Table<Models::FortressCategory, vx::ObjectRef<Engine::Sprite>> FortressCategoriesIcons;
    Table<Models::InAppPurchasedGemsType, vx::ObjectRef<Engine::Sprite>> IapImages;
    Table<Models::DamageType, vx::ObjectRef<Engine::Sprite>> DamageTypeIcons;
    vx::ObjectRef<Engine::Sprite> GenericDamageIcon, AngerIcon, VictoryIcon, DefeatIcon;
    Table<Battlefield::Core::TauntType, vx::ObjectRef<Engine::Sprite>> TauntIcons;
    // Currencies.
    Engine::Color CoinMainColor, GemMainColor, KeysMainColor, CoinSecondaryColor, GemSecondaryColor, KeysSecondaryColor;
    vx::ObjectRef<Engine::Sprite> CoinIcon, GemIcon, KeysIcon, CoinButton, GemButton, KeyButton;
    // Ranks and seasons.
    Table<Models::Rank, vx::ObjectRef<Engine::SceneObject>> BannerPoles;

    // Font variants and texts of the content; nothing in the game reads them.
    vx::ObjectRef<Assets::Vexlings::Scripts::Utils::FontVariants> FontVariants;
    std::vector<vx::ObjectRef<Engine::TextAsset>> CtBytes;
    // Editor screenshots: the key, what to frame (with padding, at a resolution, through a camera)
    // and whether the interface hides meanwhile. Nothing in the game reads them.
    Engine::KeyCode ScreenshotKey = Engine::KeyCode::F9;
    vx::ObjectRef<Engine::SceneObject> ScreenshotTarget;
    float ScreenshotPaddingPercent = 0.05f;
    Engine::Vector2 ScreenshotResolution{};
    vx::ObjectRef<Engine::Camera> ScreenshotCameraUsed;
    // The persistent renderer of mission icons, one of the manager's own objects.
    vx::ObjectRef<Menu::MissionIconRenderer> MissionIconRenderer;
    bool HideGui = true;
    // The news art: a card template, a name and a colour for each category.
    const vx::ObjectRef<Menu::NewsResources>& News() const noexcept { return _newsResources; }

    // The content's fields, under the names above (the private tables keep theirs): the one list
    // that reads the template, copies it and points a copy's links at the copy's own objects.
    template <class V>
    static void Fields(V& v) {
        using R = ResourceManager;
        // Materials and text.
        v.Asset("UiGrayscaleMaterial", &R::UiGrayscaleMaterial);
        v.Asset("UiGrayscaleMaterial_SoftMask", &R::UiGrayscaleMaterial_SoftMask);
        v.Asset("BackgroundFadeMaterial", &R::BackgroundFadeMaterial);
        v.Asset("HabitatFadeMaterial", &R::HabitatFadeMaterial);
        v.Asset("SpriteDefaultMaterial", &R::SpriteDefaultMaterial);
        v.Asset("UiStoneMaterial", &R::UiStoneMaterial);
        v.Asset("UiWoodMaterial", &R::UiWoodMaterial);
        v.Asset("DefaultFontMaterial", &R::DefaultFontMaterial);
        v.Asset("DisabledFontMaterial", &R::DisabledFontMaterial);
        v.Asset("SilverCoinsFontMaterial", &R::SilverCoinsFontMaterial);
        v.Asset("GoldCoinsFontMaterial", &R::GoldCoinsFontMaterial);
        v.Asset("KeysFontMaterial", &R::KeysFontMaterial);
        v.Value("SpriteColorShaderMaterials", &R::SpriteColorShaderMaterials, &ReadTable<decltype(SpriteColorShaderMaterials)>);
        v.Value("UiColorShaderMaterials", &R::UiColorShaderMaterials, &ReadTable<decltype(UiColorShaderMaterials)>);
        v.Asset("DefaultFont", &R::DefaultFont);
        v.Value("DesignerMaterials", &R::DesignerMaterials, &ReadTable<decltype(DesignerMaterials)>);
        v.Asset("TextStyles", &R::TextStyles);
        // Colours.
        v.Value("DefaultTextColor", &R::DefaultTextColor);
        v.Value("DefaultDarkerTextColor", &R::DefaultDarkerTextColor);
        v.Value("DefaultTavvoTalkColor", &R::DefaultTavvoTalkColor);
        v.Value("DefaultSelectedButtonColor", &R::DefaultSelectedButtonColor);
        v.Value("CoinMainColor", &R::CoinMainColor);
        v.Value("GemMainColor", &R::GemMainColor);
        v.Value("KeysMainColor", &R::KeysMainColor);
        v.Value("CoinSecondaryColor", &R::CoinSecondaryColor);
        v.Value("GemSecondaryColor", &R::GemSecondaryColor);
        v.Value("KeysSecondaryColor", &R::KeysSecondaryColor);
        v.Value("_highlightColor", &R::_highlightColor);
        v.Value("AvailableBannerColors", &R::AvailableBannerColors, &ReadColors);
        // Sounds.
        v.Asset("VolumeAdjustSound", &R::VolumeAdjustSound);
        v.Asset("DefaultPopupOpenSound", &R::DefaultPopupOpenSound);
        v.Asset("DefaultPopupCloseSound", &R::DefaultPopupCloseSound);
        v.Asset("DefaultHintOpenSound", &R::DefaultHintOpenSound);
        v.Asset("DefaultHintCloseSound", &R::DefaultHintCloseSound);
        v.Asset("DefaultExplosionSound", &R::DefaultExplosionSound);
        v.Asset("NoSound", &R::NoSound);
        // Sprites and looks.
        v.Value("CratesImages", &R::CratesImages, &ReadTable<decltype(CratesImages)>);
        v.Value("CratesIcons", &R::CratesIcons, &ReadTable<decltype(CratesIcons)>);
        v.Asset("FortressImageNotAvailable", &R::FortressImageNotAvailable);
        v.Asset("TransparentSprite", &R::TransparentSprite);
        v.Asset("HourglassSprite", &R::HourglassSprite);
        v.Asset("DefaultListElementBackground", &R::DefaultListElementBackground);
        v.Asset("AlternateListElementBackground", &R::AlternateListElementBackground);
        v.Asset("GenericDamageIcon", &R::GenericDamageIcon);
        v.Asset("AngerIcon", &R::AngerIcon);
        v.Asset("VictoryIcon", &R::VictoryIcon);
        v.Asset("DefeatIcon", &R::DefeatIcon);
        v.Asset("CoinIcon", &R::CoinIcon);
        v.Asset("GemIcon", &R::GemIcon);
        v.Asset("KeysIcon", &R::KeysIcon);
        v.Asset("CoinButton", &R::CoinButton);
        v.Asset("GemButton", &R::GemButton);
        v.Asset("KeyButton", &R::KeyButton);
        v.Asset("MenuButton", &R::MenuButton);
        v.Asset("IconButton", &R::IconButton);
        v.Asset("RoundButton", &R::RoundButton);
        v.Asset("WoodenRoundButton", &R::WoodenRoundButton);
        v.Asset("ChatResources", &R::ChatResources);
        v.Asset("MissionsResources", &R::MissionsResources);
        v.Asset("ProgressBarResources", &R::ProgressBarResources);
        // Icon tables, ranks and seasons.
        v.Value("FortressCategoriesIcons", &R::FortressCategoriesIcons, &ReadTable<decltype(FortressCategoriesIcons)>);
        v.Value("_gameModeIcons", &R::_gameModeIcons, &ReadTable<decltype(_gameModeIcons)>);
        v.Value("IapImages", &R::IapImages, &ReadTable<decltype(IapImages)>);
        v.Value("DamageTypeIcons", &R::DamageTypeIcons, &ReadTable<decltype(DamageTypeIcons)>);
        v.Value("TauntIcons", &R::TauntIcons, &ReadTable<decltype(TauntIcons)>);
        v.Value("_seasonImagesLarge", &R::_seasonImagesLarge, &ReadTable<decltype(_seasonImagesLarge)>);
        v.Value("_seasonImagesSmall", &R::_seasonImagesSmall, &ReadTable<decltype(_seasonImagesSmall)>);
        v.Value("_rankImagesLarge", &R::_rankImagesLarge, &ReadTable<decltype(_rankImagesLarge)>);
        v.Value("_rankImagesSmall", &R::_rankImagesSmall, &ReadTable<decltype(_rankImagesSmall)>);
        v.Value("BannerPoles", &R::BannerPoles, &ReadTable<decltype(BannerPoles)>);
        v.Value("_rankColors", &R::_rankColors, &ReadTable<decltype(_rankColors)>);
        // Templates of effects and markers, the database and the news art.
        v.Asset("_highlightCircle", &R::_highlightCircle);
        v.Asset("_damageBoostFx", &R::_damageBoostFx);
        v.Asset("_uiFinger", &R::_uiFinger);
        v.Asset("_assetsDb", &R::_assetsDb);
        v.Asset("_newsResources", &R::_newsResources);
        v.Asset("FontVariants", &R::FontVariants);
        v.Asset("CtBytes", &R::CtBytes);
        // Screenshots; the camera and the icon renderer are the template's own objects.
        v.Value("ScreenshotKey", &R::ScreenshotKey, &ReadScreenshotKey);
        v.Asset("ScreenshotTarget", &R::ScreenshotTarget);
        v.Value("ScreenshotPaddingPercent", &R::ScreenshotPaddingPercent);
        v.Value("ScreenshotResolution", &R::ScreenshotResolution);
        v.Link("ScreenshotCameraUsed", &R::ScreenshotCameraUsed);
        v.Value("HideGui", &R::HideGui);
        v.Link("MissionIconRenderer", &R::MissionIconRenderer);
        v.Value("_buildTarget", &R::_buildTarget);
        v.Value("_features", &R::_features, &ReadFeatures);
    }
    // Reads the content's fields by the list above.
    void ReadAssetFields(Engine::AssetFields& fields);

    // The readers of the fields whose stored form is the manager's own: a table keyed by the names
    // of an enumeration's values, the banner colours, the screenshot key and the levels' features.
    template <class TableType>
    static void ReadTable(const Engine::AssetField& field, TableType& table);
    static void ReadColors(const Engine::AssetField& field, std::vector<Engine::Color>& colors);
    static void ReadScreenshotKey(const Engine::AssetField& field, Engine::KeyCode& key);
    static void ReadFeatures(const Engine::AssetField& field, std::vector<std::pair<std::int16_t, FeatureDescriptions>>& features);

protected:
    void InitializeOnAwake() override;

private:
    Table<Models::MatchType, vx::ObjectRef<Engine::Sprite>> _gameModeIcons;
    Table<Models::Season, vx::ObjectRef<Engine::Sprite>> _seasonImagesLarge, _seasonImagesSmall;
    Table<Models::Rank, vx::ObjectRef<Engine::Sprite>> _rankImagesLarge, _rankImagesSmall;
    Table<Models::Rank, Engine::Color> _rankColors;
    vx::ObjectRef<Engine::SceneObject> _highlightCircle;
    Engine::Color _highlightColor = Engine::Color::white();
    vx::ObjectRef<Engine::SceneObject> _damageBoostFx;
    vx::ObjectRef<Engine::SceneObject> _uiFinger;
    vx::ObjectRef<Menu::NewsResources> _newsResources;
    vx::ObjectRef<AssetsDb> _assetsDb;
    std::string _buildTarget = "Linux";
    AssetsDatabase::AssetsDbInitializationStatus _status = AssetsDatabase::AssetsDbInitializationStatus::NotInitialized;
    std::vector<std::pair<std::int16_t, FeatureDescriptions>> _features;
};

} // namespace Vexlings::Game::AssetsDatabase
