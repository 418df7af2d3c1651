/*
 * Shows a flash animation with a text over it at a world position. Play starts the image at once,
 * keeps the text transparent for a moment, then shows it, and fades it out at the end of the
 * effect's duration before hiding the object. The delayed steps hold object references, not the
 * effect itself, and check that these are alive when they run.
 */
#include "battle/presentation/effects/FlashTextEffect.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "battle/core/tweens/FrameBasedFixedUpdateTweens.h"
#include "battle/presentation/effects/AnimatedGuiImage.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/NumberExtensions.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "base/errors/Exception.h"
#include "engine/assets/AssetFields.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield {

namespace {

// The text shows a moment after the flash starts, so that the flash reads first.
constexpr float TEXT_DELAY = 0.2f;
// Counted back from the end of the effect, not added to it.
constexpr float FADE_TIME = 0.3f;

void SetTextAlpha(Engine::RichText& text, float alpha) {
    Engine::Color color = text.color();
    color.a = alpha;
    text.SetColor(color);
}

} // namespace

// Any count other than four numbers is refused with an exception, leaving the range unchanged.
void FlashTextEffect::ReadScaleRange(const Engine::AssetField& field, Utils::MinMaxRange& range) {
    const auto items = field.Items();
    if (items.size() != 4) throw vx::FormatException("a scale range is written as four numbers");
    range = Utils::MinMaxRange(items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(), items[3].AsFloat());
}

std::string FlashTextEffect::Text() const { return _text.alive() ? _text->text() : std::string(); }

void FlashTextEffect::SetText(const std::string& text) {
    if (_text.alive()) _text->SetText(text);
}

void FlashTextEffect::Play(Engine::Vector3 position, Engine::Quaternion /*rotation*/, float intensity, Engine::Color color) {
    _intensity = intensity;
    // The default animation is fetched only when the image has none, so one set beforehand is
    // kept.
    if (_animatedImage.alive() && !_animatedImage->Animation().alive())
        _animatedImage->SetAnimation(AssetsDatabase::ResourceManager::GetAnimation(DEFAULT_ANIMATION, this, true));
    // The world point is converted to canvas coordinates, as the effect is laid out by a rect
    // transform.
    if (const auto rect = GetComponent<Engine::RectTransform>(); rect.alive())
        rect->SetAnchoredPosition(Utils::Geometry2dExtensions::WorldToCanvas(position));
    // Played at the image's own place with intensity 1, because the intensity is applied to the
    // whole object's scale below.
    if (_animatedImage.alive())
        _animatedImage->Play(_animatedImage->transform().position(), _animatedImage->transform().rotation(), 1.0f, color);
    if (_text.alive()) {
        // Takes the colour but starts at alpha 0, so the text stays unseen until the delayed call.
        _text->SetColor(Engine::Color(color.r, color.g, color.b, 0.0f));
        const vx::ObjectRef<Engine::RichText> text = _text;
        Utils::ExecutionFlow::CallAfterFrames(
            Utils::ExecutionCycle::Update,
            [text] {
                if (text.alive()) SetTextAlpha(*text, 1.0f);
            },
            Utils::ExtensionMethods::SecondsToFrames(TEXT_DELAY));
        const vx::ObjectRef<Engine::SceneObject> object(gameObjectPtr());
        // With a duration of 1 s the fade waits 0.7 s and takes 0.3 s, ending with the effect. Its
        // completion deactivates the object.
        Core::FrameBasedFixedUpdateTweens::Singleton()->StartTween<float>(
            1.0f, 0.0f, FADE_TIME,
            [text](float alpha) {
                if (text.alive()) SetTextAlpha(*text, alpha);
            },
            TotalDuration() - FADE_TIME,
            [object] {
                if (object.alive()) object->SetActive(false);
            });
    }
    // One factor for all axes, so image and text grow together.
    const float scale = _scaleRange.GetOutput(intensity);
    transform().SetLocalScale(Engine::Vector3(scale, scale, scale));
    // Moved to the end of the sibling order at each play, after flashes started earlier.
    gameObjectPtr()->SetAsLastSibling();
    gameObjectPtr()->SetActive(true);
    SetTimeToFinish();
}

void FlashTextEffect::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_text);
    drop.Remap(_animatedImage);
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::FlashTextEffect);
