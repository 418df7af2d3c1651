#pragma once
// A legacy animation: float curves bound to properties of an object tree (by relative path and
// property name), a length, a wrap mode, and events at times that call the object's receivers.

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/IAnimationEventReceiver.h"

#include "base/types/ObjectRef.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

enum class WrapMode : std::uint8_t {
    Default,     // the clip's own mode (for a clip: Once)
    Once,        // plays to the end and stops
    Loop,        // starts over at the end
    PingPong,    // runs back and forth
    ClampForever // holds the last frame and keeps playing
};

class AnimationClip final : public vx::Object {
public:
    explicit AnimationClip(std::string name = {}) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    WrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(WrapMode value) { _wrapMode = value; }
    // The explicit length, or the last key or event time.
    float length() const;
    void SetLength(float seconds) { _length = seconds; }
    bool isLooping() const { return _wrapMode == WrapMode::Loop || _wrapMode == WrapMode::PingPong; }

    // Binds `curve` to `property` of the object at `relativePath` ("" for the animated object itself).
    // Properties: "localPosition.x|y|z", "localScale.x|y|z", "localEulerAngles.z", "active",
    // "SpriteRenderer.color.r|g|b|a", "Image.color.r|g|b|a", "Image.fillAmount",
    // "Text.color.r|g|b|a", "RichText.color.a", "CanvasGroup.alpha", "RectTransform.anchoredPosition.x|y".
    // Unknown names throw ArgumentException.
    void SetCurve(std::string relativePath, std::string_view property, AnimationCurve curve);
    void ClearCurves() { _curves.clear(); }
    int curveCount() const { return static_cast<int>(_curves.size()); }

    void AddEvent(AnimationEvent animationEvent);
    const std::vector<AnimationEvent>& events() const { return _events; }

    // Writes every curve's value at clip time `time` into the tree under `root`; missing objects and
    // components are skipped.
    void SampleAnimation(SceneObject& root, float time) const;
    // The same laid over what the tree shows by `weight` (0: unchanged, 1: the clip's values).
    void SampleAnimation(SceneObject& root, float time, float weight) const;
    // The clip time reached after `time` seconds of playing in `mode` (Default means the clip's mode).
    float WrapTime(double time, WrapMode mode) const;
    // Delivers the events passed when play time moves from `from` (exclusive) to `to` (inclusive),
    // each once per pass, in time order; a negative `from` takes in events at 0.
    void FireEvents(SceneObject& root, double from, double to, WrapMode mode) const;

    enum class Property : std::uint8_t;

private:
    struct Binding {
        std::string path;
        Property property;
        AnimationCurve curve;
    };

    std::string _name;
    WrapMode _wrapMode = WrapMode::Once;
    float _length = -1.0f;
    std::vector<Binding> _curves;
    std::vector<AnimationEvent> _events;
};

} // namespace Engine
