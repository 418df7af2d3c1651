/*
 * Maps property names to slots on scene objects and uses that map to write curve values, or blend
 * them, into an object tree. Play time is kept by the caller, who turns it into clip time with
 * WrapTime before sampling; FireEvents takes the unwrapped times and works out the passes itself.
 * Playing changes neither bindings nor events, so the clip holds no play position.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include "base/errors/Exception.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

// Members of one group must stay adjacent and in x, y, z or r, g, b, a order: the code below gets
// the axis or channel by subtracting the group's first member, so LocalScaleY minus LocalScaleX
// gives axis 1.
enum class AnimationClip::Property : std::uint8_t {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
    LocalEulerZ,
    Active,
    SpriteColorR, SpriteColorG, SpriteColorB, SpriteColorA,
    ImageColorR, ImageColorG, ImageColorB, ImageColorA,
    ImageFillAmount,
    TextColorR, TextColorG, TextColorB, TextColorA,
    CanvasGroupAlpha,
    AnchoredPositionX, AnchoredPositionY,
    RichTextColorA,
};

namespace {

using Property = AnimationClip::Property;

// The names SetCurve accepts, found by linear search, so the order here is free. A new property
// needs a row here and a case in both ApplyProperty and ReadProperty.
constexpr std::pair<std::string_view, Property> kProperties[] = {
    {"localPosition.x", Property::LocalPositionX},
    {"localPosition.y", Property::LocalPositionY},
    {"localPosition.z", Property::LocalPositionZ},
    {"localScale.x", Property::LocalScaleX},
    {"localScale.y", Property::LocalScaleY},
    {"localScale.z", Property::LocalScaleZ},
    {"localEulerAngles.z", Property::LocalEulerZ},
    {"active", Property::Active},
    {"SpriteRenderer.color.r", Property::SpriteColorR},
    {"SpriteRenderer.color.g", Property::SpriteColorG},
    {"SpriteRenderer.color.b", Property::SpriteColorB},
    {"SpriteRenderer.color.a", Property::SpriteColorA},
    {"Image.color.r", Property::ImageColorR},
    {"Image.color.g", Property::ImageColorG},
    {"Image.color.b", Property::ImageColorB},
    {"Image.color.a", Property::ImageColorA},
    {"Image.fillAmount", Property::ImageFillAmount},
    {"Text.color.r", Property::TextColorR},
    {"Text.color.g", Property::TextColorG},
    {"Text.color.b", Property::TextColorB},
    {"Text.color.a", Property::TextColorA},
    {"RichText.color.a", Property::RichTextColorA},
    {"CanvasGroup.alpha", Property::CanvasGroupAlpha},
    {"RectTransform.anchoredPosition.x", Property::AnchoredPositionX},
    {"RectTransform.anchoredPosition.y", Property::AnchoredPositionY},
};

float& Channel(Color& c, int index) { return index == 0 ? c.r : index == 1 ? c.g : index == 2 ? c.b : c.a; }

// Reads the whole colour, changes one channel and writes it back, so the other three keep what the
// component shows and separate curves can drive one colour in turn.
template <class C>
void SetColorChannel(SceneObject& object, int channel, float value) {
    if (auto c = object.GetComponent<C>()) {
        Color color = c->color();
        Channel(color, channel) = value;
        c->SetColor(color);
    }
}

void ApplyProperty(SceneObject& object, Property p, float v) {
    Transform& t = object.transform();
    auto setAxis = [](Vector3 vec, int axis, float value) {
        vec[axis] = value;
        return vec;
    };
    switch (p) {
    case Property::LocalPositionX:
    case Property::LocalPositionY:
    case Property::LocalPositionZ:
        t.SetLocalPosition(setAxis(t.localPosition(), static_cast<int>(p) - static_cast<int>(Property::LocalPositionX), v));
        break;
    case Property::LocalScaleX:
    case Property::LocalScaleY:
    case Property::LocalScaleZ:
        t.SetLocalScale(setAxis(t.localScale(), static_cast<int>(p) - static_cast<int>(Property::LocalScaleX), v));
        break;
    case Property::LocalEulerZ: {
        Vector3 e = t.localEulerAngles();
        t.SetLocalEulerAngles({e.x, e.y, v});
        break;
    }
    case Property::Active: {
        // The curve is cut at 0.5, which itself counts as off. SetActive is called only on a
        // change, not on each sample.
        bool active = v > 0.5f;
        if (object.activeSelf() != active) object.SetActive(active);
        break;
    }
    case Property::SpriteColorR:
    case Property::SpriteColorG:
    case Property::SpriteColorB:
    case Property::SpriteColorA:
        SetColorChannel<SpriteRenderer>(object, static_cast<int>(p) - static_cast<int>(Property::SpriteColorR), v);
        break;
    case Property::ImageColorR:
    case Property::ImageColorG:
    case Property::ImageColorB:
    case Property::ImageColorA:
        SetColorChannel<Image>(object, static_cast<int>(p) - static_cast<int>(Property::ImageColorR), v);
        break;
    case Property::ImageFillAmount:
        if (auto image = object.GetComponent<Image>()) image->SetFillAmount(v);
        break;
    case Property::TextColorR:
    case Property::TextColorG:
    case Property::TextColorB:
    case Property::TextColorA:
        SetColorChannel<Text>(object, static_cast<int>(p) - static_cast<int>(Property::TextColorR), v);
        break;
    case Property::RichTextColorA:
        SetColorChannel<RichText>(object, 3, v);
        break;
    case Property::CanvasGroupAlpha:
        if (auto group = object.GetComponent<CanvasGroup>()) group->SetAlpha(v);
        break;
    case Property::AnchoredPositionX:
    case Property::AnchoredPositionY:
        if (auto rect = object.GetComponent<RectTransform>()) {
            Vector2 a = rect->anchoredPosition();
            (p == Property::AnchoredPositionX ? a.x : a.y) = v;
            rect->SetAnchoredPosition(a);
        }
        break;
    }
}

template <class C>
float ColorChannel(const SceneObject& object, int channel, float otherwise) {
    if (auto c = object.GetComponent<C>()) {
        Color color = c->color();
        return Channel(color, channel);
    }
    return otherwise;
}

// What the property shows now (`otherwise` when the object lacks its component).
float ReadProperty(SceneObject& object, Property p, float otherwise) {
    Transform& t = object.transform();
    switch (p) {
    case Property::LocalPositionX:
    case Property::LocalPositionY:
    case Property::LocalPositionZ:
        return t.localPosition()[static_cast<int>(p) - static_cast<int>(Property::LocalPositionX)];
    case Property::LocalScaleX:
    case Property::LocalScaleY:
    case Property::LocalScaleZ:
        return t.localScale()[static_cast<int>(p) - static_cast<int>(Property::LocalScaleX)];
    case Property::LocalEulerZ:
        return t.localEulerAngles().z;
    case Property::Active:
        // As 1 or 0 the flag can be blended like a number: an inactive object under a clip value
        // of 1 turns on at weight 0.6 and stays off at weight 0.4.
        return object.activeSelf() ? 1.0f : 0.0f;
    case Property::SpriteColorR:
    case Property::SpriteColorG:
    case Property::SpriteColorB:
    case Property::SpriteColorA:
        return ColorChannel<SpriteRenderer>(object, static_cast<int>(p) - static_cast<int>(Property::SpriteColorR), otherwise);
    case Property::ImageColorR:
    case Property::ImageColorG:
    case Property::ImageColorB:
    case Property::ImageColorA:
        return ColorChannel<Image>(object, static_cast<int>(p) - static_cast<int>(Property::ImageColorR), otherwise);
    case Property::ImageFillAmount:
        if (auto image = object.GetComponent<Image>()) return image->fillAmount();
        return otherwise;
    case Property::TextColorR:
    case Property::TextColorG:
    case Property::TextColorB:
    case Property::TextColorA:
        return ColorChannel<Text>(object, static_cast<int>(p) - static_cast<int>(Property::TextColorR), otherwise);
    case Property::RichTextColorA:
        return ColorChannel<RichText>(object, 3, otherwise);
    case Property::CanvasGroupAlpha:
        if (auto group = object.GetComponent<CanvasGroup>()) return group->alpha();
        return otherwise;
    case Property::AnchoredPositionX:
    case Property::AnchoredPositionY:
        if (auto rect = object.GetComponent<RectTransform>()) {
            const Vector2 a = rect->anchoredPosition();
            return p == Property::AnchoredPositionX ? a.x : a.y;
        }
        return otherwise;
    }
    return otherwise;
}

void Deliver(SceneObject& root, const AnimationEvent& e) {
    // Walks a copy, because a receiver may add, remove or destroy components on the object while
    // it handles the event.
    for (const auto& component : std::vector(root.components())) {
        if (component->IsDestroyed()) continue;
        auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component.get());
        if (!receiver) continue;
        try {
            receiver->OnAnimationEvent(e);
        } catch (...) {
            Debug::LogException(std::current_exception(), component.get());
        }
    }
}

} // namespace

float AnimationClip::length() const {
    // A negative _length means none was set; an explicit 0 counts as a length. Otherwise curves
    // ending at 1.5 and an event at 2 give 2, worked out anew on each call.
    if (_length >= 0.0f) return _length;
    float end = 0.0f;
    for (const auto& b : _curves) end = std::max(end, b.curve.endTime());
    for (const auto& e : _events) end = std::max(end, e.time);
    return end;
}

void AnimationClip::SetCurve(std::string relativePath, std::string_view property, AnimationCurve curve) {
    auto found = std::find_if(std::begin(kProperties), std::end(kProperties),
                              [&](const auto& entry) { return entry.first == property; });
    if (found == std::end(kProperties))
        throw vx::ArgumentException("Unknown animated property '" + std::string(property) + "'.", "property");
    // One binding per path and property: a second call swaps the curve in place instead of adding
    // a binding that would overwrite the first on each sample.
    for (auto& b : _curves)
        if (b.path == relativePath && b.property == found->second) {
            b.curve = std::move(curve);
            return;
        }
    _curves.push_back({std::move(relativePath), found->second, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent animationEvent) {
    // Inserts after events of equal time, so they fire in the order added, and keeps the list
    // sorted, which FireEvents relies on for time order.
    auto at = std::upper_bound(_events.begin(), _events.end(), animationEvent.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(animationEvent));
}

void AnimationClip::SampleAnimation(SceneObject& root, float time) const { SampleAnimation(root, time, 1.0f); }

void AnimationClip::SampleAnimation(SceneObject& root, float time, float weight) const {
    if (weight <= 0.0f) return;
    for (const auto& b : _curves) {
        SceneObject* object = &root;
        vx::ObjectRef<SceneObject> child;
        if (!b.path.empty()) {
            // The path is looked up on each sample, so a child that appears later is picked up and
            // a missing one is skipped.
            child = root.FindChild(b.path);
            if (!child.alive()) continue;
            object = child.get();
        }
        const float value = b.curve.Evaluate(time);
        if (weight >= 1.0f) {
            ApplyProperty(*object, b.property, value);
            continue;
        }
        // With 2 shown, a clip value of 10 and weight 0.25, the result is 2 + 8 * 0.25 = 4. The
        // blend starts from what lower layers wrote in the same step, so layers must be sampled
        // from the bottom up.
        const float shown = ReadProperty(*object, b.property, value);
        ApplyProperty(*object, b.property, shown + (value - shown) * weight);
    }
}

float AnimationClip::WrapTime(double time, WrapMode mode) const {
    if (mode == WrapMode::Default) mode = _wrapMode;
    float len = length();
    if (len <= 0.0f) return 0.0f;
    switch (mode) {
    // With a length of 2, time 5 gives 5 - 2 * 2 = 1 and time 2 gives 0 rather than 2. Floor also
    // brings a negative time into range: -0.5 gives 1.5.
    case WrapMode::Loop: return static_cast<float>(time - std::floor(time / len) * len);
    case WrapMode::PingPong: {
        // Folds into one there-and-back period: with a length of 2, time 7 leaves t = 3, past the
        // turn, and gives 4 - 3 = 1.
        double t = time - std::floor(time / (2.0 * len)) * 2.0 * len;
        return static_cast<float>(t <= len ? t : 2.0 * len - t);
    }
    default: return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(len)));
    }
}

void AnimationClip::FireEvents(SceneObject& root, double from, double to, WrapMode mode) const {
    if (_events.empty() || !(to > from)) return;
    if (mode == WrapMode::Default) mode = _wrapMode;
    double len = length();
    auto fire = [&](double at, const AnimationEvent& e) {
        // Open at the start and closed at the end: steps 0 to 0.5 and 0.5 to 1 deliver an event at
        // 0.5 in the first step only.
        if (from < at && at <= to) Deliver(root, e);
    };
    // A single pass: play time that runs on past the end leaves the event times behind, so nothing
    // repeats. A zero length also comes here, since the pass numbers below divide by it.
    if ((mode != WrapMode::Loop && mode != WrapMode::PingPong) || len <= 0.0) {
        for (const auto& e : _events) fire(e.time, e);
        return;
    }
    // The passes touched by the step: with a length of 2, moving from 1.9 to 4.1 covers passes 0
    // to 2, and fire drops the events outside the step.
    long long first = static_cast<long long>(std::floor(std::max(0.0, from) / len));
    long long last = static_cast<long long>(std::floor(to / len));
    first = std::max(first, last - 64); // a long stall does not replay hundreds of passes
    for (long long k = first; k <= last; ++k) {
        double base = static_cast<double>(k) * len;
        // A ping-pong turn passes the clip time at the turning point once, not twice.
        if (mode == WrapMode::PingPong && k % 2 == 1) {
            // Backward passes go through the events in reverse to stay in time order: with a
            // length of 2, an event at 0.5 fires at 0.5, then at 2 + 1.5 = 3.5, then at 4.5. An
            // event at the very end belongs to the forward pass.
            for (auto e = _events.rbegin(); e != _events.rend(); ++e)
                if (e->time < len) fire(base + (len - e->time), *e);
        } else {
            // The backward pass that ends here has already delivered an event at 0, so later
            // forward passes skip it.
            for (const auto& e : _events)
                if (mode != WrapMode::PingPong || k == 0 || e.time > 0.0f) fire(base + e.time, e);
        }
    }
}

} // namespace Engine
