#pragma once
// The never-destroyed holder of the game's shared art and of the asset database; made from its
// resource template and kept across scene changes. Until the generated bundles give its template, a
// built-in one with placeholder art stands in.

#include "assets/AssetsDb.h"
#include "runtime/SingletonBehaviour.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiMaterial.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::AssetsDatabase {

class ResourceManager final : public Utils::SingletonBehaviour<ResourceManager> {
public:
    static constexpr Utils::PrefabAttribute kPrefab{};
    static constexpr bool kDoNotDestroyOnLoad = true;

    // The instance; registers the built-in template first when no template of the class's name is
    // registered.
    static ResourceManager* Singleton();

    // Gets the singleton (creating it when needed) and completes the asset database's start-up once;
    // a repeated call only logs the database's warning.
    static void EnsureFullInitialization();

    // A copy of the interface template `name` placed under `parent` (at the scene root when none),
    // or the template itself with `dontCreateCopy`. A missing template is an ElementNotFoundException.
    static vx::ObjectRef<Engine::SceneObject> GetGuiElement(std::string_view name, Engine::SceneObject* parent,
                                                            bool dontCreateCopy);

    // The scene's main camera, kept once found and looked up again once it no longer exists; none
    // when the scene has no main camera.
    static vx::ObjectRef<Engine::Camera> MainCamera();

    // The pivot a character part's image takes, by "race_skin_sprite" name; (0.5, 0.5) for names
    // without an offset of their own.
    static Engine::Vector2 GetSpriteOffset(const std::string& spriteName);
    // The template of the ring that highlights an interface element, and its colour.
    static vx::ObjectRef<Engine::SceneObject> HighlightCircle();
    static Engine::Color HighlightColor();

    AssetsDb::AssetsDbInitializationStatus AssetsDbInitializationStatus() const noexcept { return _status; }
    void SetAssetsDbInitializationStatus(AssetsDb::AssetsDbInitializationStatus value) noexcept { _status = value; }

    // Shared interface art, set on the template (missing ones are simply not used).
    vx::ObjectRef<Engine::UiMaterial> UiGrayscaleMaterial;
    vx::ObjectRef<Engine::UiMaterial> DisabledFontMaterial;
    vx::ObjectRef<Engine::AudioClip> DefaultPopupOpenSound;
    vx::ObjectRef<Engine::AudioClip> DefaultPopupCloseSound;
    // The empty sprite that blanks images while their art loads.
    vx::ObjectRef<Engine::Sprite> TransparentSprite;
    vx::ObjectRef<Engine::Sprite> DefaultListElementBackground;
    vx::ObjectRef<Engine::Sprite> AlternateListElementBackground;
    vx::ObjectRef<Engine::SceneObject> HighlightCircleTemplate;
    Engine::Color HighlightCircleColor = Engine::Color::white();
    // Sprite name to pivot (the sprite offsets asset).
    std::map<std::string, Engine::Vector2, std::less<>> SpriteOffsets;
    // The named styles of rich text (name to opening and closing markup), given to the text
    // renderer when the manager wakes.
    std::map<std::string, std::pair<std::string, std::string>> TextStyles;

protected:
    void InitializeOnAwake() override;

private:
    AssetsDb _assetsDb;
    AssetsDb::AssetsDbInitializationStatus _status = AssetsDb::AssetsDbInitializationStatus::NotInitialized;
};

} // namespace Vexlings::Game::AssetsDatabase
