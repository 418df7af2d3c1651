#pragma once
// Sets how a screen-space root canvas scales with the screen: a constant factor, or relative to a
// reference resolution matching its width, its height or a blend of both. A derived scaler may work
// the factor out from another size than the canvas's own pixel area.

#include "engine/core/Component.h"
#include "engine/ui/CanvasScalerSettings.h"

namespace Engine {

class CanvasScaler : public ComponentBase<CanvasScaler> {
public:
    using ScaleMode = CanvasScalerSettings::ScaleMode;
    using ScreenMatchMode = CanvasScalerSettings::ScreenMatchMode;

    ScaleMode uiScaleMode() const { return _settings.uiScaleMode; }
    void SetUiScaleMode(ScaleMode value) { _settings.uiScaleMode = value; }
    float scaleFactor() const { return _settings.scaleFactor; }
    void SetScaleFactor(float value) { _settings.scaleFactor = value; }
    Vector2 referenceResolution() const { return _settings.referenceResolution; }
    void SetReferenceResolution(Vector2 value) { _settings.referenceResolution = value; }
    ScreenMatchMode screenMatchMode() const { return _settings.screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode value) { _settings.screenMatchMode = value; }
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return _settings.matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { _settings.matchWidthOrHeight = value; }
    float referencePixelsPerUnit() const { return _settings.referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { _settings.referencePixelsPerUnit = value; }

    const CanvasScalerSettings& settings() const { return _settings; }
    // What the canvas scales by: the settings as they are, unless a derived scaler decides the factor
    // itself (handed on as a constant pixel size).
    virtual CanvasScalerSettings appliedSettings() const { return _settings; }
    // Pixels per canvas unit on an area of `pixelSize`.
    float ComputeScaleFactor(Vector2 pixelSize) const { return _settings.ComputeScaleFactor(pixelSize); }

private:
    CanvasScalerSettings _settings;
};

} // namespace Engine
