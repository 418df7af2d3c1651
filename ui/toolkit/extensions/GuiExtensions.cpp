/*
 * Queries and changes interface elements directly: activation, hierarchy, pointer hits, anchors,
 * text margins, screen-ratio scaling and images. The component overloads first find the owning
 * scene object and then share the object's path, while the two character-part overloads that start
 * from a skin or race assets only build a sprite key and hand it to the overload taking a name.
 * The fortress picture arrives through a callback and ends in the same texture-to-sprite step that
 * other callers can use. The methods keep nothing between calls except the canvas scaler ratio and
 * its scene. Mostly a missing element means a quiet return, while required arguments throw.
 */
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "assets/ResourceManager.h"
#include "assets/database/RaceAssets.h"
#include "runtime/ValueHelpers.h"
#include "ui/toolkit/FingerInfo.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/fortress/Fortress.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/extensions/TransformExtensions.h"
#include "ui/toolkit/selection/SelectionInterfaces.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/MissingComponentException.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/UiRaycaster.h"
#include "engine/ui/layout/AspectRatioFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

// Covers both a null pointer and an engine object that was destroyed while a pointer to it
// remained, so a plain null test is not a substitute.
bool Missing(const vx::Object* o) { return vx::IsNullOrFakeNull(o); }

// Gives null when either the component or its object is gone, so callers need a single check
// before using the result.
Engine::SceneObject* ObjectOf(const Engine::Component* component) {
    if (Missing(component)) return nullptr;
    Engine::SceneObject* o = component->gameObjectPtr();
    return Missing(o) ? nullptr : o;
}

// Looks on the object itself only, not on its children or parents. A null object yields an empty
// reference.
template <class T>
vx::ObjectRef<T> On(const Engine::SceneObject* object) {
    return object ? object->GetComponent<T>() : vx::ObjectRef<T>();
}

} // namespace

// The result echoes the request, not success: false comes back both after hiding an object and
// when there was nothing to act on.
bool GuiExtensions::ActivateGameObject(const Engine::Component* component, bool active) {
    Engine::SceneObject* o = ObjectOf(component);
    if (!o) return false;
    o->SetActive(active);
    return active;
}

bool GuiExtensions::ActivateGameObject(Engine::SceneObject* object, bool active) {
    if (Missing(object)) return false;
    object->SetActive(active);
    return active;
}

// An object that is switched on under a parent that is switched off answers true for Self and
// false for InHierarchy. A missing component is false in both modes.
bool GuiExtensions::IsGameObjectActive(const Engine::Component* component, GameObjectActiveMode mode) {
    Engine::SceneObject* o = ObjectOf(component);
    if (!o) return false;
    switch (mode) {
        case GameObjectActiveMode::Self: return o->activeSelf();
        case GameObjectActiveMode::InHierarchy: return o->activeInHierarchy();
    }
    // Reached only by a value outside the enumeration, since both named modes return above.
    throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(mode);
}

// Tries the cheapest remedy first and stops forcing once the rectangle has a size. The object is
// left active at the end, whatever its state was before, unless the early returns apply.
void GuiExtensions::EnsureLayoutInitialization(Engine::RectTransform* rectTransform) {
    if (Missing(rectTransform)) return;
    // Both sides must be zero to count as empty, so a 100 x 0 rectangle is taken as already laid
    // out. The size is read afresh at each call because the rebuilds below change it.
    auto empty = [&] {
        Engine::Vector2 size = rectTransform->rect().size();
        return size.x == 0.0f && size.y == 0.0f;
    };
    if (!empty()) return;
    Engine::SceneObject* own = rectTransform->gameObjectPtr();
    // The two kinds whose layout pass can be forced: an aspect-ratio fitter, then a layout group.
    auto force = [&](Engine::Component* found) {
        // A component that is already active and enabled is not toggled; the plain rebuild at the
        // end of the method covers that case.
        if (!found || found->isActiveAndEnabled()) return false;
        Engine::SceneObject* holder = found->gameObjectPtr();
        // Switching the holder off and then on makes the engine run its enabling step again before
        // the rebuild. The holder stays active afterwards.
        holder->SetActive(false);
        holder->SetActive(true);
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rectTransform);
        return !empty();
    };
    // The true argument includes inactive objects in the search; without it the components that
    // this step acts on would not be found.
    bool done = force(own->GetComponentInParent<Engine::AspectRatioFitter>(true).get());
    if (!done) force(own->GetComponentInParent<Engine::LayoutGroup>(true).get());
    own->SetActive(true);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rectTransform);
}

void GuiExtensions::RemoveAllChildren(Engine::SceneObject* object, const std::vector<std::string>& except) {
    if (Missing(object)) return;
    // The loop walks a list taken beforehand, last child first, because detaching a child changes
    // the parent's own list.
    auto children = object->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Engine::SceneObject* child = it->get();
        // A name is kept on a partial match: "Item" in the list keeps a child called
        // "ItemTemplate". Empty entries are skipped, since an empty string is found in every name
        // and would keep all children.
        bool keep = false;
        for (const std::string& name : except)
            if (!name.empty() && child->name().find(name) != std::string::npos) keep = true;
        if (keep) continue;
        // Detached at once, so the parent's child count drops in this frame; the object itself
        // goes at the end of the frame.
        child->SetParent(nullptr, false);
        // The detached object still exists until the end of the frame, so references to it can
        // look alive for the rest of this one.
        Engine::Destroy(child);
    }
    // Selectable collections on the object itself are told only after the loop, so that they judge
    // the need for a placeholder by the children that remain.
    for (const auto& c : object->components())
        if (auto* group = dynamic_cast<IManipulableSelectableUiCollection*>(c.get()); group && !c->IsDestroyed())
            group->CheckForPlaceholderNeed();
}

void GuiExtensions::RemoveAllChildren(const Engine::Component* component, const std::vector<std::string>& except) {
    RemoveAllChildren(ObjectOf(component), except);
}

// The walk starts at the object itself and stops at the nearest canvas found; rootCanvas then
// leads from a nested canvas to the outermost one.
vx::ObjectRef<Engine::Canvas> GuiExtensions::GetRootCanvas(const Engine::SceneObject* transform) {
    if (Missing(transform)) return {};
    for (const Engine::SceneObject* o = transform; o; o = o->parentPtr())
        if (Engine::Canvas* canvas = Engine::Canvas::EnabledOn(*o)) return canvas->rootCanvas();
    return {};
}

// Scale and pivot are not copied. If either side lacks a rectangle, only world position and
// rotation are taken over.
void GuiExtensions::CopyValuesFrom(Engine::SceneObject* destination, const Engine::SceneObject* source) {
    if (Missing(destination) || Missing(source)) return;
    destination->transform().SetPosition(source->transform().position());
    destination->transform().SetRotation(source->transform().rotation());
    auto to = On<Engine::RectTransform>(destination);
    auto from = On<Engine::RectTransform>(source);
    if (!to || !from) return;
    // Anchors go first because the anchored position and size delta are measured from them. For
    // two rectangles these later values decide the placement within the destination's parent, even
    // if that parent differs from the source's.
    to->SetAnchorMin(from->anchorMin());
    to->SetAnchorMax(from->anchorMax());
    to->SetAnchoredPosition(from->anchoredPosition());
    to->SetSizeDelta(from->sizeDelta());
}

// The order of the hits is kept on purpose: PropagateEvent skips everything up to and including
// its own object and searches only the hits after it.
std::vector<vx::ObjectRef<Engine::SceneObject>> GuiExtensions::RaycastObjects(const Engine::PointerEventData& data) {
    std::vector<vx::ObjectRef<Engine::SceneObject>> objects;
    for (const auto& hit : Engine::UiRaycaster::RaycastAll(data.position)) objects.push_back(hit.gameObject);
    return objects;
}

bool GuiExtensions::IsPointerOverGui(const Engine::EventSystem* eventSystem) {
    if (!eventSystem) return false;
    Engine::Vector3 mouse = Engine::Input::mousePosition();
    for (const auto& hit : eventSystem->RaycastAll({mouse.x, mouse.y}))
        if (hit.isValid()) return true;
    return false;
}

// Turns the finger's screen position into a world point, finds the collider there and answers with
// the object of the body it is attached to, which may be an ancestor of the collider's object. A
// collider without a body gives an empty reference.
vx::ObjectRef<Engine::SceneObject> GuiExtensions::GetGameObject(const FingerInfo* touchInfo, const Engine::Camera* activeCamera,
                                                                bool /*includeStatic*/, bool useStartingPosition) {
    if (!touchInfo) throw vx::ArgumentNullException("touchInfo");
    vx::ObjectRef<Engine::Camera> fallback;
    // Without a camera argument the main camera is used; if there is none either, the answer is
    // empty rather than an error.
    if (!activeCamera) {
        fallback = AssetsDatabase::ResourceManager::MainCamera();
        activeCamera = fallback.get();
    }
    if (!activeCamera) return {};
    Engine::Vector2 screen = useStartingPosition ? touchInfo->InitialPosition : touchInfo->FinalPosition;
    Engine::Vector3 world = activeCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // A ray along the view of an orthographic camera meets the 2D world in one point.
    Engine::Collider2DComponent* collider = Engine::Physics2D::OverlapPoint({world.x, world.y});
    if (!collider) return {};
    Engine::Rigidbody2D* body = collider->attachedRigidbody();
    return body ? body->gameObject() : vx::ObjectRef<Engine::SceneObject>();
}

void GuiExtensions::ChangeNormalColor(Engine::Selectable* selectable, Engine::Color newNormalColor) {
    if (Missing(selectable)) return;
    // The colours are read as a block, changed in one field and written back whole, so the
    // highlighted, pressed and disabled colours survive.
    Engine::ColorBlock colors = selectable->colors();
    colors.normalColor = newNormalColor;
    selectable->SetColors(colors);
}

void GuiExtensions::Enable(Engine::Button* button, std::optional<bool> enabled, std::optional<std::string> text) {
    if (Missing(button)) throw vx::ArgumentNullException("button");
    // The text is handled before the interactable flag, so a button without a label throws before
    // anything on it has changed. An argument left out leaves that property as it is.
    if (text) {
        auto label = button->gameObjectPtr()->GetComponentInChildren<Engine::Text>(true);
        if (!label)
            throw Engine::MissingComponentException(
                vx::Format("Cannot find any child Text component into this button ({0})", button->gameObjectPtr()->name()));
        label->SetText(*text);
    }
    if (enabled) button->SetInteractable(*enabled);
}

// Moves the anchors onto the rectangle's present corners without moving the rectangle, so that it
// then scales with its parent. An explicit parent only replaces the source of the size used in the
// division.
void GuiExtensions::SetAnchorsToCorners(Engine::RectTransform* transform, Engine::RectTransform* parent) {
    if (Missing(transform)) throw vx::ArgumentNullException("transform");
    if (!parent) {
        Engine::SceneObject* up = transform->gameObjectPtr()->parentPtr();
        parent = up ? up->GetComponent<Engine::RectTransform>().get() : nullptr;
    }
    const std::string& name = transform->gameObjectPtr()->name();
    if (!parent) {
        Engine::Debug::LogWarning(vx::Format("Unable to set Anchors to Corners for {0}, since it's parent transform is null", name));
        return;
    }
    Engine::Vector2 size = parent->rect().size();
    // Guards the divisions below: a parent that has not been laid out yet has zero size, and the
    // anchors would become infinite or not a number.
    if (size.x == 0.0f || size.y == 0.0f) {
        Engine::Debug::LogWarning(vx::Format("Unable to set Anchors to Corners for {0}, since one of it's dimensions is 0", name));
        return;
    }
    // Offsets become fractions of the parent. In a 200 x 100 parent with anchors (0, 0) and (1,
    // 1), offsets (20, 10) and (-20, -10) give new anchors (0.1, 0.1) and (0.9, 0.9).
    Engine::Vector2 min = transform->anchorMin() + transform->offsetMin() / size;
    Engine::Vector2 max = transform->anchorMax() + transform->offsetMax() / size;
    transform->SetAnchorMin(min);
    transform->SetAnchorMax(max);
    // The anchors now hold the whole placement, so offsets left in place would be counted twice.
    transform->SetOffsetMin({0.0f, 0.0f});
    transform->SetOffsetMax({0.0f, 0.0f});
}

void GuiExtensions::SetAnchorsToCenter(Engine::RectTransform* transform) {
    if (Missing(transform)) throw vx::ArgumentNullException("transform");
    // The size must be read before the anchors move. A rectangle stretched over a 400-wide parent
    // with a size delta of -100 is 300 wide; once both anchors share one point the size delta is
    // the full size, so 300 has to be written.
    Engine::Vector2 size = transform->rect().size();
    transform->SetAnchorMin({0.5f, 0.5f});
    transform->SetAnchorMax({0.5f, 0.5f});
    transform->SetSizeDelta(size);
}

// A zero size delta means the rectangle is exactly as large as the span between its anchors.
// SetAnchorsToCorners leaves a rectangle in this state; the comparison allows for rounding.
bool GuiExtensions::IsAnchoredOnCorners(const Engine::RectTransform& transform) {
    Engine::Vector2 d = transform.sizeDelta();
    return Engine::Mathf::Approximately(d.x, 0.0f) && Engine::Mathf::Approximately(d.y, 0.0f);
}

bool GuiExtensions::IsAnchoredToCenterPoint(const Engine::RectTransform& transform) {
    Engine::Vector2 min = transform.anchorMin(), max = transform.anchorMax();
    return min.x == max.x && min.y == max.y && min.x == 0.0f && min.y == 0.0f;
}

void GuiExtensions::SetMargin(Engine::RichText* text, float amount, TmpMargin side) {
    if (Missing(text)) return;
    Engine::Vector4 margin = text->margin();
    switch (side) {
        case TmpMargin::Left: margin.x = amount; break;
        case TmpMargin::Up: margin.y = amount; break;
        case TmpMargin::Right: margin.z = amount; break;
        case TmpMargin::Bottom: margin.w = amount; break;
        // Thrown before the margin is written, so an unknown side leaves the text unchanged.
        default: throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(side);
    }
    text->SetMargin(margin);
}

void GuiExtensions::FlipTextOrientation(Engine::RichText* text) {
    if (Missing(text)) return;
    Utils::ExtensionMethods::Flip(text->transform(), Utils::TransformAspect::Scale, Utils::Axis::X);
    Engine::Vector4 margin = text->margin();
    // Mirroring the horizontal scale also mirrors the margins on screen. Exchanging left and right
    // keeps each amount on the side where it was seen.
    std::swap(margin.x, margin.z);
    text->SetMargin(margin);
}

// Only the first text is tested, by its scale in the world, so a flip inherited from a parent
// counts too. The additional texts are mirrored on that result alone and must therefore share its
// flip; listing the first text again would mirror it twice and undo the correction.
void GuiExtensions::EnsureNoFlip(Engine::RichText* text, std::initializer_list<Engine::RichText*> additional) {
    if (Missing(text) || text->transform().lossyScale().x >= 0.0f) return;
    auto mirror = [](Engine::RichText* t) {
        Engine::Vector3 s = t->transform().localScale();
        t->transform().SetLocalScale({-s.x, s.y, s.z});
    };
    mirror(text);
    for (Engine::RichText* other : additional)
        if (!Missing(other)) mirror(other);
}

// Measures the screen against 16:9. At 2400 x 1080 the factor is 0.8, so 100 becomes 125, or 80
// with invert; at 1920 x 1080 the value is practically unchanged.
float GuiExtensions::StretchAccordingToScreenRatio(float x, bool invert) {
    float a = (16.0f / 9.0f) * static_cast<float>(Engine::Screen::height()) / static_cast<float>(Engine::Screen::width());
    return invert ? a * x : x / a;
}

void GuiExtensions::AdaptToCurrentScreenRatio(Engine::ParticleSystem* particleSystem, bool horizontally, bool inverse,
                                              std::optional<float> customRatio) {
    // No default scale is passed and the one returned is dropped, so each call starts from the
    // current shape and repeated calls multiply. Use the other overload when adapting more than
    // once.
    AdaptToCurrentScreenRatio(particleSystem, std::nullopt, horizontally, inverse, customRatio);
}

std::optional<float> GuiExtensions::AdaptToCurrentScreenRatio(Engine::ParticleSystem* particleSystem,
                                                              std::optional<float> defaultScale, bool horizontally,
                                                              bool inverse, std::optional<float> customRatio) {
    if (Missing(particleSystem)) return defaultScale;
    // The casts keep the division from being done in whole numbers. A 2400 x 1080 screen gives
    // 1.25, and 0.8 after inverse.
    float ratio = customRatio ? *customRatio
                              : (static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height())) /
                                    (16.0f / 9.0f);
    if (inverse) ratio = 1.0f / ratio;
    // Near 16:9 the shape is left untouched and the caller gets its own argument back, which may
    // be empty.
    if (Engine::Mathf::Approximately(ratio, 1.0f)) return defaultScale;
    // This is a reference into the system's shape, so the assignments below take effect at once.
    // With a ratio of 1.25 and no default, a width of 4 becomes 5 and 4 is returned; passing 4
    // next time gives 5 again instead of 6.25.
    Engine::Vector3& scale = particleSystem->shape().scale;
    if (!defaultScale) defaultScale = horizontally ? scale.x : scale.y;
    if (horizontally) scale.x = ratio * *defaultScale;
    else scale.y = ratio * *defaultScale;
    return defaultScale;
}

// Only the scale is converted: the position stays relative to the rectangle's own pivot and is not
// a place on the screen. Unlike most methods here, a missing rectangle is an error.
Engine::Rect GuiExtensions::GetScreenScaledRect(Engine::RectTransform* rectTransform, bool forceCanvasScalerInvalidation) {
    if (!rectTransform || rectTransform->IsDestroyed())
        throw vx::ArgumentException(vx::Format("rectTransform should be a valid RectTransform (provided: {0})",
                                               std::string(rectTransform ? "destroyed" : "null")),
                                    "rectTransform");
    static std::once_flag reset;
    // The hook is registered once per process; on a reset it puts the cache back to its initial
    // state, which static fields would not do by themselves.
    std::call_once(reset, [] {
        Engine::Loop::AddResetHook([] {
            _lastCanvasScalerRatio = std::numeric_limits<float>::quiet_NaN();
            _lastCanvasScalerRetrievedScene = 0;
        });
    });
    int scene = static_cast<int>(Utils::ExecutionFlow::ActiveScene());
    // Not-a-number marks an empty cache and needs isnan, as it equals nothing. The ratio is shared
    // by all rectangles of the scene, so force a new one after the screen size changes or for a
    // rectangle under a different scaler.
    if (std::isnan(_lastCanvasScalerRatio) || forceCanvasScalerInvalidation || _lastCanvasScalerRetrievedScene != scene) {
        auto scaler = rectTransform->gameObjectPtr()->GetComponentInParent<Engine::CanvasScaler>(true);
        _lastCanvasScalerRetrievedScene = scene;
        if (scaler) {
            Engine::Vector2 reference = scaler->referenceResolution();
            // The scaler's match value picks the side that leads. With a reference width of 1920
            // on a 960-pixel screen the ratio is 2, so a rectangle 300 units wide is 150 pixels.
            _lastCanvasScalerRatio = scaler->matchWidthOrHeight() < 0.5f
                                         ? reference.x / static_cast<float>(Engine::Screen::width())
                                         : reference.y / static_cast<float>(Engine::Screen::height());
        } else {
            // Without a scaler, units count as pixels. This result is cached for the scene as
            // well.
            _lastCanvasScalerRatio = 1.0f;
        }
    }
    Engine::Rect r = rectTransform->rect();
    return {r.position() / _lastCanvasScalerRatio, r.size() / _lastCanvasScalerRatio};
}

void GuiExtensions::FixCharacterPartSize(Engine::Image* image, const std::string& imageName, bool flip) {
    if (Missing(image)) return;
    if (imageName.empty()) throw vx::ArgumentNullException("imageName");
    auto rt = image->GetComponent<Engine::RectTransform>();
    if (!rt) return;
    // Saved before the pivot and size change and written back last, so the part stays where it was
    // whatever those two steps do to its position.
    Engine::Vector2 anchored = rt->anchoredPosition();
    Engine::Vector2 pivot = AssetsDatabase::ResourceManager::GetSpriteOffset(imageName);
    if (flip) pivot.x = -pivot.x;
    rt->SetPivot(pivot);
    image->SetNativeSize();
    rt->SetAnchoredPosition(anchored);
}

void GuiExtensions::FixCharacterPartSize(Engine::Image* image, const Models::Skin* skin, bool flip) {
    // The skin is checked before the image, so a null skin throws even when there is no image to
    // fix.
    if (!skin) throw vx::ArgumentNullException("skin");
    if (Missing(image)) return;
    const std::string skinName = skin->Name().value_or("");
    // The sprite's name is part of the lookup key, so without a sprite nothing can be looked up.
    // The error is logged rather than thrown, and the caller carries on with the part unchanged.
    if (!image->sprite().alive()) {
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(vx::Format(
            "Unable to fix character part size: image sprite is null ({0}, {1})", skinName, image->gameObjectPtr()->name())));
        return;
    }
    auto race = Models::Extensions::ModelNavigationExtensions::GetRace(*skin);
    std::string raceName = race ? race->Name().value_or("") : std::string();
    // Race "A", skin "B" and sprite "Head" give "A_B_Head". A missing race leaves its place empty:
    // "_B_Head".
    FixCharacterPartSize(image, vx::Format("{0}_{1}_{2}", raceName, skinName, image->sprite()->name), flip);
}

void GuiExtensions::FixCharacterPartSize(Engine::Image* image, const AssetsDatabase::RaceAssets* raceAssets, bool flip) {
    if (!raceAssets) throw vx::ArgumentNullException("raceAssets");
    if (Missing(image)) return;
    if (!image->sprite().alive()) {
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(
            vx::Format("Unable to fix character part size: image sprite is null ({0}, {1})", raceAssets->RaceName(),
                       image->gameObjectPtr()->name())));
        return;
    }
    std::string raceKey = raceAssets->RaceName();
    // A race key "A|B" becomes "A_B", which with sprite "Head" gives the same "A_B_Head" as the
    // skin overload.
    std::replace(raceKey.begin(), raceKey.end(), '|', '_');
    FixCharacterPartSize(image, vx::Format("{0}_{1}", raceKey, image->sprite()->name), flip);
}

void GuiExtensions::ApplyFortressImage(const Models::Fortress* fortress, Engine::Image* img,
                                       std::shared_ptr<ISuccessFailureHandler<>> callbacks) {
    if (!fortress) throw vx::ArgumentNullException("fortress");
    if (Missing(img)) throw vx::ArgumentNullException("img");
    using Texture = vx::ObjectRef<Engine::Texture2D>;
    auto handler = Utils::CallbacksExtensions::WrapNew<Texture>(callbacks);
    // The image is held as an object reference because the picture may come after the caller has
    // returned. If the image was destroyed meanwhile, SetTextureOnImage does nothing.
    handler->AddSuccessWithResultHandler([image = vx::ObjectRef<Engine::Image>(img)](Texture texture) {
        SetTextureOnImage(texture, image.get(), AssetsDatabase::ResourceManager::Singleton()->FortressImageNotAvailable);
    });
    Utils::ModelsExtensions::UpdateImage(fortress, handler, false);
}

void GuiExtensions::SetTextureOnImage(const vx::ObjectRef<Engine::Texture2D>& texture, Engine::Image* image,
                                      const vx::ObjectRef<Engine::Sprite>& imageUnavailable) {
    if (Missing(image)) return;
    if (!texture.alive()) {
        image->SetSprite(imageUnavailable);
        return;
    }
    // Clamping stops filtering at the border from mixing in pixels of the opposite edge. It is set
    // on the texture itself, so other users of that texture see it too.
    texture->wrapMode = Engine::TextureWrapMode::Clamp;
    // The sprite covers the whole texture, with its pivot in the centre and 100 pixels to a unit.
    image->SetSprite(Engine::Sprite::Create(texture, Engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                                                                  static_cast<float>(texture->height())),
                                            {0.5f, 0.5f}, 100.0f));
}

} // namespace Vexlings::Game::Battlefield::GUI
