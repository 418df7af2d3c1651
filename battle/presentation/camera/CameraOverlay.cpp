/*
 * Fades a stretched one-colour sprite in and out over the camera's view. The colour setter, Show
 * and Hide reach the renderer through Sprite(), which finds or builds it on demand, so they do not
 * depend on Awake having run. Show activates the object and Hide deactivates it once its fade
 * completes.
 */
#include "battle/presentation/camera/CameraOverlay.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

#include "base/types/Object.h"

#include <vector>

namespace Vexlings::Game::Battlefield {

namespace {

// A white unit square, tinted by the overlay's colour and stretched far beyond the widest view.
constexpr float kCoverage = 400.0f;

vx::ObjectRef<Engine::Sprite> WhiteSquare() {
    auto texture = vx::MakeObject<Engine::Texture2D>(1, 1);
    texture->SetPixels(std::vector<Engine::Color>{Engine::Color::white()});
    texture->Apply();
    return Engine::Sprite::Create(texture, Engine::Rect(0.0f, 0.0f, 1.0f, 1.0f), Engine::Vector2(0.5f, 0.5f), 1.0f);
}

} // namespace

void CameraOverlay::Awake() { Sprite(); }

// A renderer already on the object is taken as it is; the square, sorting order, clear colour and
// scale are set just for one added here.
Engine::SpriteRenderer& CameraOverlay::Sprite() {
    if (!_sprite.alive()) {
        _sprite = GetComponent<Engine::SpriteRenderer>();
        if (!_sprite.alive()) {
            _sprite = gameObjectPtr()->AddComponent<Engine::SpriteRenderer>();
            _sprite->SetSprite(WhiteSquare());
            _sprite->SetSortingOrder(SORTING_ORDER);
            // Starts fully transparent, so a new veil hides nothing until it is shown.
            _sprite->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
            transform().SetLocalScale(Engine::Vector3(kCoverage, kCoverage, 1.0f));
        }
    }
    return *_sprite;
}

// Reading the colour does not create the renderer; without one the answer is transparent black.
Engine::Color CameraOverlay::ActiveColor() const { return _sprite.alive() ? _sprite->color() : Engine::Color(0.0f, 0.0f, 0.0f, 0.0f); }

void CameraOverlay::SetActiveColor(Engine::Color color) { Sprite().SetColor(color); }

float CameraOverlay::Alpha() const { return ActiveColor().a; }

vx::ObjectRef<Engine::ValueTween<float>> CameraOverlay::Show(float targetAlpha, float transitionDuration) {
    Engine::SpriteRenderer& sprite = Sprite();
    gameObjectPtr()->SetActive(true);
    // Ends a fade still under way, so an unfinished Hide does not keep pulling the opacity towards
    // 0 against this one.
    Engine::Tweens::Kill(&sprite);
    return Engine::Tweens::FadeTo(sprite, targetAlpha, transitionDuration);
}

vx::ObjectRef<Engine::ValueTween<float>> CameraOverlay::Hide(float transitionDuration) {
    Engine::SpriteRenderer& sprite = Sprite();
    Engine::Tweens::Kill(&sprite);
    // The completion action runs later, so it holds its own reference and checks it: the object
    // may be gone by then.
    const vx::ObjectRef<Engine::SceneObject> object(gameObjectPtr());
    auto tween = Engine::Tweens::FadeTo(sprite, 0.0f, transitionDuration);
    tween->OnComplete([object] {
        if (object.alive()) object->SetActive(false);
    });
    return tween;
}

void CameraOverlay::ReleaseReferences() {
    ComponentBase::ReleaseReferences();
    _sprite = {};
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::CameraOverlay);
