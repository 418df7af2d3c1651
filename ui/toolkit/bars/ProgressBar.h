#pragma once
// The one animated bar of the interface (experience, missions, fortress value, weight, health,
// damage, reload): a masked image filled between the margins of its size class, animated on
// unscaled time with a looping progress sound, with a percentage text, a fade of the background at
// zero and a completion effect. A new value during an animation first ends the older one, so no
// completion report is lost.

#include "utils/audio/ProgressSoundType.h"
#include "ui/toolkit/bars/ProgressBarBounds.h"
#include "assets/looks/ProgressBarSize.h"

#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiMaterial.h"

#include <functional>
#include <mutex>
#include <optional>
#include <vector>
#include <string>

namespace Engine {
class ReferenceMap;
}

namespace Vexlings::Game::Battlefield {
class AnimatedGuiImage;
}

namespace Vexlings::Game::Battlefield::GUI {

class ProgressBar : public Engine::ComponentBase<ProgressBar> {
public:
    static constexpr float FADED_BACKGROUND_ALPHA = 0.2f;
    static constexpr Engine::Color DEFAULT_STEP_COLOR{0.75f, 0.75f, 0.75f, 0.5f};
    using CompletionCallback = std::function<void(bool)>;

    // --- Template settings
    float _percentage = 0.0f;
    bool _fadeWhenZero = false;
    float BarUpdateTime = 0.5f;
    ProgressBarSize Size = ProgressBarSize::Large;
    // The filled mask (the first masked image below the bar when not set), the fill below it, the
    // background (the image on the mask's parent when not set) and the label.
    vx::ObjectRef<Engine::Image> _progressMask, _filledBar, _emptyBar;
    vx::ObjectRef<Engine::RichText> _innerText;
    std::string _progressFormat = "P0";
    std::string _completedText;
    std::string _negativeProgressFormat;
    vx::ObjectRef<Engine::Image> _icon;
    bool _fadeIconAsWell = false;
    ProgressBarBounds _customMargins;
    bool ShowCompletionEffect = false;
    Utils::ProgressSoundType _progressSound = Utils::ProgressSoundType::None;
    vx::ObjectRef<Engine::AudioClip> _completionSound;
    bool _canBeNegative = false;
    // A faint copy of the fill behind it that shows a coming value.
    bool _showPreview = false;
    // A splash at the end of the fill when an animation grew it by more than the threshold, and a
    // flash over the fill towards the end of each animation.
    bool _showEndOfProgressEffect = false;
    float _endOfProgressEffectThreshold = 0.005f;
    bool _showFlashEffect = false;
    vx::ObjectRef<AnimatedGuiImage> _endOfProgressEffect;

    // The preview and the step marks are made again by the copy.
    template <class V>
    static void Fields(V& v) {
        v.Value("Percentage", &ProgressBar::_percentage);
        v.Value("FadeWhenZero", &ProgressBar::_fadeWhenZero);
        v.Value("BarUpdateTime", &ProgressBar::BarUpdateTime);
        v.Value("Size", &ProgressBar::Size);
        v.Link("ProgressMask", &ProgressBar::_progressMask);
        v.Link("FilledBar", &ProgressBar::_filledBar);
        v.Link("EmptyBar", &ProgressBar::_emptyBar);
        v.Link("InnerText", &ProgressBar::_innerText);
        v.Value("ProgressFormat", &ProgressBar::_progressFormat);
        v.Value("CompletedText", &ProgressBar::_completedText);
        v.Value("NegativeProgressFormat", &ProgressBar::_negativeProgressFormat);
        v.Link("Icon", &ProgressBar::_icon);
        v.Value("FadeIconAsWell", &ProgressBar::_fadeIconAsWell);
        v.Kept("CustomMargins", &ProgressBar::_customMargins);
        v.Value("ShowCompletionEffect", &ProgressBar::ShowCompletionEffect);
        v.Value("ProgressSound", &ProgressBar::_progressSound);
        v.Asset("CompletionSound", &ProgressBar::_completionSound);
        v.Value("CanBeNegative", &ProgressBar::_canBeNegative);
        v.Value("ShowPreview", &ProgressBar::_showPreview);
        v.Kept("ShowEndOfProgressEffect", &ProgressBar::_showEndOfProgressEffect);
        v.Kept("EndOfProgressEffectThreshold", &ProgressBar::_endOfProgressEffectThreshold);
        v.Kept("ShowFlashEffect", &ProgressBar::_showFlashEffect);
        v.KeptLink("EndOfProgressEffect", &ProgressBar::_endOfProgressEffect);
    }

    ProgressBar();
    ~ProgressBar() override;

    // --- Value
    virtual float Percentage() const { return _percentage; }
    // The value at once when the bar is inactive, else animated over BarUpdateTime with the bar's
    // own progress sound.
    virtual void SetPercentage(float value);
    // Animates to `percentage` over `time` (BarUpdateTime when none; at once on an inactive bar).
    // `callback` hears true when an animation ended (or was cut short by a newer value) and false
    // when the value was applied at once. Nothing at all on a destroyed bar.
    virtual void SetPercentage(float percentage, std::optional<float> time, Utils::ProgressSoundType soundType,
                               std::optional<bool> showFxOnStop = std::nullopt, CompletionCallback callback = nullptr);
    void ResetToZero();
    virtual bool IsCurrentlyCompleted() const { return _percentage >= 1.0f; }
    bool IsAnimating() const;
    bool IsNegative() const noexcept { return _isNegative; }
    // The mask's fill for a value: MinFill + (MaxFill - MinFill) x percentage (0 on a destroyed bar).
    float GetFillAmount(float percentage);

    // --- Text
    // Shows the text until the percentage changes; nothing without a label or for the same override.
    void SetText(const std::string& text);
    void SetProgressTextFormat(const std::string& format);
    void SetProgressStringFormatter(std::function<std::string(float)> formatter);
    Engine::Color TextColor() const;
    void SetTextColor(Engine::Color color);
    // Shows the preview and fills it to the value's fill over `time` seconds of game time, from the
    // preview's or the bar's current fill, whichever is larger. Nothing without a preview.
    void SetPreview(float percentage, float time);
    const vx::ObjectRef<Engine::Image>& PreviewBar() const noexcept { return _previewBar; }
    const vx::ObjectRef<Engine::Image>& PreviewMask() const noexcept { return _previewMask; }
    // Marks dividing the bar into `stepCount` equal steps, in the colour (DEFAULT_STEP_COLOR when
    // none); the label hides with `hideText`.
    void ShowSteps(int stepCount, std::optional<Engine::Color> color = std::nullopt, bool hideText = false);
    // Single marks at the fill values.
    void ShowSteps(std::optional<Engine::Color> color, bool hideText, const std::vector<float>& values);
    // Removes the marks and shows the label again.
    void HideSteps();
    const vx::ObjectRef<Engine::Image>& BarLines() const noexcept { return _barLines; }
    // A floating copy of the label with `textToShow` (the current text when blank).
    void ShowFloatingText(const std::string& textToShow, int canvasSortingOrderIncrease);
    // Plays the named frame animation once over the fill and removes it at its end; the material is
    // EffectsMaterial when none is given.
    vx::ObjectRef<AnimatedGuiImage> ShowAnimation(const std::string& animationName, vx::ObjectRef<Engine::UiMaterial> material = {},
                                                  Engine::Image::Type imageType = Engine::Image::Type::Simple);
    const vx::ObjectRef<AnimatedGuiImage>& FlashEffect() const noexcept { return _flashEffect; }
    const vx::ObjectRef<AnimatedGuiImage>& EndOfProgressEffect() const noexcept { return _endOfProgressEffect; }

    // --- Looks
    void SetBarMaterial(vx::ObjectRef<Engine::UiMaterial> material);
    virtual vx::ObjectRef<Engine::UiMaterial> EffectsMaterial() const;
    const std::string& CompletedText() const noexcept { return _completedText; }
    const vx::ObjectRef<Engine::Image>& EmptyBar() const noexcept { return _emptyBar; }
    const vx::ObjectRef<Engine::Image>& FilledBar() const noexcept { return _filledBar; }
    const vx::ObjectRef<Engine::Image>& ProgressMask() const noexcept { return _progressMask; }

    void EnsureInitialized();

    void Awake() override;
    void OnDisable() override;

protected:
    virtual void Initialize();
    // The flash over the fill, made at its first need: not started, kept at its end.
    virtual void EnsureFlashEffectIsInitialized();
    void ReleaseReferences() override;
    std::recursive_mutex& Lock() { return _lock; }

private:
    void UpdateText(float value);
    void CheckIfCompleted(bool animated);
    void FadeWhenZero(float time);
    void OnAnimationEnded(Utils::ProgressSoundType soundType, const CompletionCallback& callback);
    void CreatePreview();
    // The marks image, made on first use in front of the mask and fitted into the bar's margins.
    Engine::Image* CreateStepsImage(const std::optional<Engine::Color>& color, bool hideText);
    void ShowPreview(bool visible);
    void PlayFlashEffect();
    // Where the fill ends now, in world space.
    Engine::Vector3 EndOfBarPosition();

    vx::ObjectRef<Engine::Tween> _currentBarAnimation;
    vx::ObjectRef<Engine::Image> _previewMask, _previewBar;
    vx::ObjectRef<Engine::Image> _barLines;
    vx::ObjectRef<AnimatedGuiImage> _flashEffect;
    std::function<std::string(float)> _progressStringFormatter;
    bool _initialized = false;
    bool _isNegative = false;
    std::string _textOverride;
    bool _isCompleted = false;
    std::recursive_mutex _lock;
};

} // namespace Vexlings::Game::Battlefield::GUI
