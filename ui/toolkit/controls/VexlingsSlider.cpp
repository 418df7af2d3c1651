/*
 * Greys the handle and fades the background while the slider's value is zero or below, and
 * restores both above it. The base slider's Set runs first, and the look is then derived from the
 * value it stored. Both Awake and Set look for the images, so a value set before Awake still
 * reaches them.
 */
#include "ui/toolkit/controls/VexlingsSlider.h"

#include "assets/ResourceManager.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

// The background's alpha at zero, and the time its fade takes.
constexpr float kMutedBackgroundAlpha = 0.2f;
constexpr float kFadeTime = 0.2f;

} // namespace

void VexlingsSlider::Awake() {
    Engine::Slider::Awake();
    FindImages();
}

void VexlingsSlider::FindImages() {
    if (!HandleImage.alive() && handleRect().alive()) HandleImage = handleRect()->gameObject()->GetComponent<Engine::Image>();
    // The search also returns components on the object itself, hence the check that skips the
    // slider's own image.
    if (!BackgroundImage.alive() && gameObjectPtr())
        for (const auto& image : gameObjectPtr()->GetComponentsInChildren<Engine::Image>(true))
            if (image->gameObjectPtr() != gameObjectPtr()) {
                BackgroundImage = image;
                break;
            }
}

void VexlingsSlider::Set(float input, bool sendCallback) {
    Engine::Slider::Set(input, sendCallback);
    FindImages();
    const bool muted = value() <= 0.0f;
    if (HandleImage.alive())
        HandleImage->SetMaterial(muted ? AssetsDatabase::ResourceManager::Singleton()->UiGrayscaleMaterial
                                       : vx::ObjectRef<Engine::UiMaterial>());
    // A stored value of 0 fades to alpha 0.2 and one of 0.5 back to 1, each over 0.2.
    if (BackgroundImage.alive())
        GuiExtensions::ChangeAlphaOvertime(BackgroundImage.get(), muted ? kMutedBackgroundAlpha : 1.0f, kFadeTime);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::VexlingsSlider);
