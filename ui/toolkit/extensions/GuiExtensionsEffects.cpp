// The effects family of GuiExtensions: frame animations laid over images and the unlock effect.

#include "ui/toolkit/extensions/GuiExtensions.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "battle/presentation/effects/AnimatedGuiImage.h"
#include "ui/toolkit/visuals/UiUnlockEffect.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMaterial.h"

namespace Vexlings::Game::Battlefield::GUI {

using AssetsDatabase::ResourceManager;

// Lays a frame animation over an existing image and starts the unlock effect on interface objects.
// The animation path builds a new scene object under the overlapped image's object, configures its
// image and animation components, and optionally plays it before handing back the animation
// component. The unlock path narrows a component to its scene object, then to a RectTransform,
// which it passes to UiUnlockEffect.
vx::ObjectRef<AnimatedGuiImage> GuiExtensions::CreateGuiAnimationOnTop(Engine::Image* imageToOverlap,
                                                                       const std::string& animationName,
                                                                       bool playImmediately, bool destroyOnStop,
                                                                       std::optional<Engine::Color> color,
                                                                       vx::ObjectRef<Engine::UiMaterial> material,
                                                                       Engine::ImageDrawData::Type imageType) {
    // An image without a scene object is turned away like a null one, since parent and layout both
    // come from that object. The caller then gets an empty reference and must check it before use.
    if (vx::IsNullOrFakeNull(imageToOverlap) || !imageToOverlap->gameObjectPtr()) {
        Engine::Debug::LogWarning("Unable to call CreateGuiAnimationOnTop on a null game object");
        return {};
    }
    Engine::SceneObject* overlapped = imageToOverlap->gameObjectPtr();
    auto object = Engine::SceneObject::Create(animationName);
    object->AddComponent<Engine::RectTransform>();
    auto image = object->AddComponent<Engine::Image>();
    Utils::ExtensionMethods::SetParent(object.get(), overlapped, false);
    object->SetSiblingIndex(overlapped->GetSiblingIndex() + 1);
    CopyValuesFrom(object.get(), overlapped);

    auto animated = object->AddComponent<AnimatedGuiImage>();
    animated->SetAnimation(ResourceManager::GetAnimation(animationName, object.get(), false));
    // Without a live material, the overlay shares the overlapped image's material.
    image->SetMaterial(material.alive() ? std::move(material) : imageToOverlap->material());
    // Comes after SetAnimation, so it replaces any sprite set until then; with playImmediately
    // false the overlay is left on the transparent sprite.
    image->SetSprite(ResourceManager::Singleton()->TransparentSprite);
    // An omitted colour means white, not the overlapped image's colour.
    image->SetColor(color.value_or(Engine::Color::white()));
    image->SetType(imageType);
    // Must precede Play, so that playback already starts with the caller's choice.
    animated->DestroyOnStop = destroyOnStop;
    if (playImmediately) animated->Play();
    return animated;
}

void GuiExtensions::ShowUnlockEffect(Engine::SceneObject* object, UnlockEffectShape shape) {
    if (vx::IsNullOrFakeNull(object)) return;
    auto rect = object->GetComponent<Engine::RectTransform>();
    // A null object is ignored silently, but a live one without a RectTransform is logged as an
    // error.
    if (!rect) {
        Engine::Debug::LogError(vx::Format(
            "ShowUnlockEffect can only be used on UI items ({0} does not have an associated RectTransform)", object->name()));
        return;
    }
    UiUnlockEffect::Play(rect.get(), shape);
}

void GuiExtensions::ShowUnlockEffect(const Engine::Component* component, UnlockEffectShape shape) {
    // Checked before gameObjectPtr is called on it; a null result from that call is caught by the
    // other overload.
    if (vx::IsNullOrFakeNull(component)) return;
    ShowUnlockEffect(component->gameObjectPtr(), shape);
}

} // namespace Vexlings::Game::Battlefield::GUI
