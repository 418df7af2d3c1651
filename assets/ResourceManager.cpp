#include "assets/ResourceManager.h"

#include "assets/PlaceholderArt.h"
#include "assets/ResourceTemplates.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "base/InvariantText.h"
#include "engine/animation/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/text/RichTextStyleSheet.h"

#include <cctype>
#include <string>

namespace Vexlings::Game::AssetsDatabase {

namespace {

// The scene's main camera once found.
vx::ObjectRef<Engine::Camera> g_mainCamera;

std::string ToLowerAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

constexpr const char* kTemplateName = "ResourceManager";

// The template of the ring behind a highlighted element: a sprite that the highlight tints.
vx::ObjectRef<Engine::SceneObject> BuiltInHighlightCircle() {
    auto ring = Engine::SceneObject::CreateTemplate("HighlightCircle");
    auto sprite = Engine::SceneObject::Create("Ring", ring.get());
    sprite->AddComponent<Engine::SpriteRenderer>()->SetSprite(PlaceholderArt::Ring(Engine::Color32(255, 255, 255, 255)));
    ring->AddComponent<Engine::Animation>();
    return ring;
}

void EnsureBuiltInTemplate() {
    if (ResourceTemplates::Load(kTemplateName).has_value()) return;
    auto root = Engine::SceneObject::CreateTemplate(kTemplateName);
    auto manager = root->AddComponent<ResourceManager>();
    manager->UiGrayscaleMaterial = Engine::UiMaterial::Create("UI Grayscale", Engine::HsvTransform{0.0f, 0.0f, 1.0f});
    manager->DisabledFontMaterial =
        Engine::UiMaterial::Create("Disabled font", Engine::HsvTransform{0.0f, 0.0f, 1.0f}, Engine::Color(0.85f, 0.85f, 0.85f, 1.0f));
    manager->DefaultPopupOpenSound = PlaceholderArt::Tone("Popup open", 660.0f, 0.08f);
    manager->DefaultPopupCloseSound = PlaceholderArt::Tone("Popup close", 440.0f, 0.08f);
    manager->TransparentSprite = PlaceholderArt::Solid(Engine::Color32(0, 0, 0, 0), 1);
    manager->DefaultListElementBackground = PlaceholderArt::Solid(Engine::Color32(236, 226, 205, 255));
    manager->AlternateListElementBackground = PlaceholderArt::Solid(Engine::Color32(222, 208, 180, 255));
    manager->HighlightCircleTemplate = BuiltInHighlightCircle();
    manager->HighlightCircleColor = Engine::Color(1.0f, 0.85f, 0.3f, 1.0f);
    manager->TextStyles = {
        {"EM", {"<color=#FFC04D><b>", "</b></color>"}},
        {"Popup_Small", {"<size=70%><color=#5A4A3A>", "</color></size>"}},
        {"Coins", {"<color=#F2C94C><b>", "</b></color>"}},
        {"Gems", {"<color=#6FCF97><b>", "</b></color>"}},
        {"Keys", {"<color=#BB6BD9><b>", "</b></color>"}},
    };
    ResourceTemplates::Register(kTemplateName, root);
}

} // namespace

ResourceManager* ResourceManager::Singleton() {
    if (!IsCurrentlyInstanced()) EnsureBuiltInTemplate();
    return SingletonBehaviour<ResourceManager>::Singleton();
}

Engine::Vector2 ResourceManager::GetSpriteOffset(const std::string& spriteName) {
    const auto& offsets = Singleton()->SpriteOffsets;
    auto it = offsets.find(spriteName);
    return it == offsets.end() ? Engine::Vector2(0.5f, 0.5f) : it->second;
}

vx::ObjectRef<Engine::SceneObject> ResourceManager::HighlightCircle() { return Singleton()->HighlightCircleTemplate; }

Engine::Color ResourceManager::HighlightColor() { return Singleton()->HighlightCircleColor; }

void ResourceManager::EnsureFullInitialization() {
    ResourceManager* manager = Singleton();
    manager->_assetsDb.EnsureFullInitialization(manager->_status);
}

vx::ObjectRef<Engine::SceneObject> ResourceManager::GetGuiElement(std::string_view name, Engine::SceneObject* parent,
                                                                  bool dontCreateCopy) {
    const std::string assetName = ToLowerAscii("Assets/Vexlings/GUI/DynamicallyLoaded/" + std::string(name)) + ".prefab";
    auto element = Singleton()->_assetsDb.GetGuiElement(assetName);
    if (dontCreateCopy) return element;
    // Under an interface parent the copy keeps the template's local layout.
    auto copy = Engine::Instantiate(*element, parent, false);
    // Named like the template: "(Clone)" removed, surrounding blanks trimmed.
    Utils::ExtensionMethods::RemoveCloneFromName(copy.get());
    copy->SetName(std::string(vx::TrimWhiteSpace(copy->name())));
    return copy;
}

vx::ObjectRef<Engine::Camera> ResourceManager::MainCamera() {
    if (!g_mainCamera.alive()) g_mainCamera = Engine::Camera::main();
    return g_mainCamera.alive() ? g_mainCamera : vx::ObjectRef<Engine::Camera>();
}

void ResourceManager::InitializeOnAwake() {
    _assetsDb.Initialize(_status);
    for (const auto& [name, markup] : TextStyles) Engine::RichTextStyleSheet::Register(name, markup.first, markup.second);
}

} // namespace Vexlings::Game::AssetsDatabase
