/*
 * Drives a progress bar: mask fill, text, sound, fading, preview, step marks and completion
 * effects. The five-argument SetPercentage is the centre. It normalises the value, ends an older
 * animation, then either applies everything at once or starts a tween that moves fill and text
 * together and finishes in OnAnimationEnded. Both ways update the text, check for completion, hide
 * the preview and report to the callback. Tweens and delayed calls hold object references and
 * check that they are still alive, because they can outlast the bar.
 */
#include "ui/toolkit/bars/ProgressBar.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "battle/presentation/effects/AnimatedGuiImage.h"
#include "ui/toolkit/visuals/ProgressBarTextureGenerator.h"
#include "utils/audio/AudioPlayer.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/PlaybackExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

using Utils::Coroutines::Async;

// An empty string counts as blank too.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The first image below `object` (itself included, inactive ones too) whose object's name contains
// `name`.
vx::ObjectRef<Engine::Image> FindImageNamed(Engine::SceneObject* object, const std::string& name) {
    if (!object) return {};
    for (const auto& image : object->GetComponentsInChildren<Engine::Image>(true))
        if (image->gameObject()->name().find(name) != std::string::npos) return image;
    return {};
}

// Does not clamp t.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// A failing completion callback is logged and goes no further: the bar has done its part.
void Report(const ProgressBar::CompletionCallback& callback, bool animated) {
    if (!callback) return;
    try {
        callback(animated);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

} // namespace

ProgressBar::ProgressBar() = default;
ProgressBar::~ProgressBar() = default;

void ProgressBar::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_previewMask);
    drop.Remap(_previewBar);
    drop.Remap(_barLines);
    // Dropping the formatter also frees whatever it captured.
    _progressStringFormatter = nullptr;
    _currentBarAnimation = {};
}

void ProgressBar::Awake() { EnsureInitialized(); }

// The fill tween is left alone here, and only the Experience sound is stopped; OnAnimationEnded
// stops the type its animation was started with.
void ProgressBar::OnDisable() { Utils::ExtensionMethods::StopProgressSound(this, Utils::ProgressSoundType::Experience); }

void ProgressBar::EnsureInitialized() {
    if (_initialized) return;
    // Set before the call, so that a call coming back here during Initialize returns at once. It
    // also means Initialize is not run a second time if it throws.
    _initialized = true;
    Initialize();
}

void ProgressBar::Initialize() {
    // References set in the layout are kept; only missing ones are searched for. The empty bar is
    // taken to be the image on the mask's parent.
    if (!_progressMask.alive()) {
        if (auto mask = gameObject()->GetComponentInChildren<Engine::Mask>(true))
            _progressMask = mask->GetComponent<Engine::Image>();
    }
    if (!_emptyBar.alive() && _progressMask.alive()) {
        if (auto* parent = _progressMask->gameObject()->parentPtr()) _emptyBar = parent->GetComponent<Engine::Image>();
    }
    // A time of zero takes the immediate path, so the stored value appears without animation,
    // sound or effects. The call is virtual and reaches a derived bar before its own Initialize
    // has finished.
    SetPercentage(_percentage, 0.0f, Utils::ProgressSoundType::None, false, nullptr);
    if (_fadeIconAsWell && !_icon.alive()) {
        _icon = FindImageNamed(gameObjectPtr(), "Icon");
        if (!_icon.alive())
            throw vx::InvalidOperationException(vx::Format("The bar {0} fades its icon, but has no child named Icon",
                                                           gameObject()->name()));
    }
    if (_showEndOfProgressEffect && _endOfProgressEffect.alive() && !_endOfProgressEffect->Animation().alive())
        _endOfProgressEffect->SetAnimation(AssetsDatabase::ResourceManager::GetAnimation("Progbar_splash", this, false));
    if (_showPreview) CreatePreview();
}

void ProgressBar::EnsureFlashEffectIsInitialized() {
    // Created once, when first needed, and only over an existing fill. EffectsMaterial is virtual,
    // so a derived bar decides which material the flash gets.
    if (_flashEffect.alive() || !_filledBar.alive()) return;
    _flashEffect = GuiExtensions::CreateGuiAnimationOnTop(_filledBar.get(), "Progbar_flash", false, false,
                                                          Engine::Color(1.0f, 1.0f, 1.0f, 0.6f), EffectsMaterial(),
                                                          Engine::Image::Type::Sliced);
}

void ProgressBar::PlayFlashEffect() {
    // SetPercentage calls this after a delay, by which time the bar may have been hidden or
    // destroyed.
    if (IsDestroyed() || !gameObjectPtr() || !gameObjectPtr()->activeInHierarchy()) return;
    if (!_flashEffect.alive() || _flashEffect->IsPlaying()) return;
    _flashEffect->Play();
}

// Uses the stored percentage, so during an animation this is where the fill will end, not where it
// is now.
Engine::Vector3 ProgressBar::EndOfBarPosition() {
    auto rect = GetComponent<Engine::RectTransform>();
    if (!rect) return gameObjectPtr()->transform().position();
    const float fill = GetFillAmount(_percentage);
    // The offset is counted from the middle of the bar: a fill of 0.75 on a width of 200 gives
    // 0.25 * 200 = 50 to the right.
    return gameObjectPtr()->transform().TransformPoint({(fill - 0.5f) * rect->rect().width, 0.0f, 0.0f});
}

vx::ObjectRef<AnimatedGuiImage> ProgressBar::ShowAnimation(const std::string& animationName, vx::ObjectRef<Engine::UiMaterial> material,
                                                          Engine::Image::Type imageType) {
    // An empty material stands for the bar's own effects material.
    return GuiExtensions::CreateGuiAnimationOnTop(_filledBar.get(), animationName, true, true, std::nullopt,
                                                  material.alive() ? std::move(material) : EffectsMaterial(), imageType);
}

void ProgressBar::CreatePreview() {
    if (!_progressMask.alive()) return;
    auto* maskObject = _progressMask->gameObjectPtr();
    // Read before the copy exists. If the mask is at 2, the copy takes 2 and the mask moves to 3,
    // in front of it.
    const int index = maskObject->GetSiblingIndex();
    auto copy = Engine::Instantiate(*maskObject, maskObject->parentPtr());
    copy->SetName("PreviewMask");
    // Just behind the mask, so the bar's own fill covers the preview up to the current value.
    copy->SetSiblingIndex(index);
    _previewMask = copy->GetComponent<Engine::Image>();
    _previewMask->SetFillAmount(0.0f);
    // The first child of the mask's object is taken as the fill; it gets the bar's colour at an
    // alpha of 0.3.
    if (copy->childCount() > 0) _previewBar = copy->children().front()->GetComponent<Engine::Image>();
    if (_previewBar.alive() && _filledBar.alive()) _previewBar->SetColor(GuiExtensions::SetAlpha(_filledBar->color(), 0.3f));
    copy->SetActive(false);
}

Engine::Image* ProgressBar::CreateStepsImage(const std::optional<Engine::Color>& color, bool hideText) {
    if (!_progressMask.alive() || !_filledBar.alive()) return nullptr;
    // The overlay is built once; later calls only change its material, its sprite and the
    // visibility of the text.
    if (!_barLines.alive()) {
        auto* maskObject = _progressMask->gameObjectPtr();
        auto copy = Engine::Instantiate(*_filledBar->gameObjectPtr(), maskObject->parentPtr());
        copy->SetName("ProgressLines");
        // Right in front of the mask, so the marks show over the fill and the empty part alike.
        copy->SetSiblingIndex(maskObject->GetSiblingIndex() + 1);
        // The fill is copied for its image alone, so children that came along are removed.
        for (const auto& child : copy->children()) Engine::Destroy(child);
        _barLines = copy->GetComponent<Engine::Image>();
        _barLines->SetType(Engine::Image::Type::Simple);
        _customMargins.AdjustToFillBorders(Size, GetComponent<Engine::RectTransform>().get(),
                                           copy->GetComponent<Engine::RectTransform>().get());
    }
    // An explicit colour is drawn without the fill's material, which could tint it; without one
    // the marks share that material.
    _barLines->SetMaterial(color ? vx::ObjectRef<Engine::UiMaterial>() : _filledBar->material());
    if (_innerText.alive()) _innerText->gameObjectPtr()->SetActive(!hideText);
    return _barLines.get();
}

void ProgressBar::ShowSteps(int stepCount, std::optional<Engine::Color> color, bool hideText) {
    Engine::Image* lines = CreateStepsImage(color, hideText);
    if (lines == nullptr) return;
    lines->SetSprite(ProgressBarTextureGenerator(*lines, color.value_or(DEFAULT_STEP_COLOR)).GenerateSteps(stepCount));
}

void ProgressBar::ShowSteps(std::optional<Engine::Color> color, bool hideText, const std::vector<float>& values) {
    Engine::Image* lines = CreateStepsImage(color, hideText);
    if (lines == nullptr) return;
    lines->SetSprite(ProgressBarTextureGenerator(*lines, color.value_or(DEFAULT_STEP_COLOR)).GenerateLines(values));
}

void ProgressBar::HideSteps() {
    if (_barLines.alive()) Engine::Destroy(_barLines->gameObjectPtr());
    // Cleared so that the next ShowSteps builds a new overlay.
    _barLines = {};
    if (_innerText.alive()) _innerText->gameObjectPtr()->SetActive(true);
}

void ProgressBar::ShowPreview(bool visible) {
    if (_previewMask.alive()) _previewMask->gameObjectPtr()->SetActive(visible);
}

void ProgressBar::SetPreview(float percentage, float time) {
    if (!_previewMask.alive()) return;
    ShowPreview(true);
    // Starts from whichever fill is further along, since the part below the bar's own fill is
    // covered anyway. With the preview at 0.2, the bar at 0.5 and a target of 0.8, the tween runs
    // from 0.5 to 0.8.
    const float from = std::max(_previewMask->fillAmount(), _progressMask.alive() ? _progressMask->fillAmount() : 0.0f);
    _previewMask->SetFillAmount(from);
    auto tween = Engine::Tweens::FillTo(*_previewMask, GetFillAmount(percentage), time);
    // The preview follows the game clock, while the bar's own fill runs on unscaled time.
    tween->SetClock(Engine::TweenClock::Game);
}

bool ProgressBar::IsAnimating() const { return _currentBarAnimation.alive() && _currentBarAnimation->isActive(); }

float ProgressBar::GetFillAmount(float percentage) {
    if (IsDestroyed()) return 0.0f;
    auto rect = GetComponent<Engine::RectTransform>();
    _customMargins.EnsureInitialized(Size, rect.get());
    // With a MinFill of 0.1 and a MaxFill of 0.9, 0.25 gives 0.3. Nothing is clamped, so a
    // percentage above 1 goes past MaxFill.
    return _customMargins.MinFill + (_customMargins.MaxFill - _customMargins.MinFill) * percentage;
}

void ProgressBar::SetPercentage(float value) {
    // Held while the virtual overload runs, and so also while an immediate completion callback
    // runs.
    std::lock_guard guard(_lock);
    SetPercentage(value, std::nullopt, _progressSound, std::nullopt, nullptr);
}

void ProgressBar::ResetToZero() { SetPercentage(0.0f, 0.0f, Utils::ProgressSoundType::None, false, nullptr); }

void ProgressBar::SetPercentage(float percentage, std::optional<float> time, Utils::ProgressSoundType soundType,
                                std::optional<bool> showFxOnStop, CompletionCallback callback) {
    if (IsDestroyed() || !gameObjectPtr()) return;
    const float previous = _percentage;
    // The sign is kept apart from the size. If negatives are allowed, -0.4 is stored as 0.4 with
    // _isNegative set; otherwise it becomes 0.
    _isNegative = _canBeNegative && percentage < 0.0f;
    if (percentage < 0.0f) percentage = _canBeNegative ? -percentage : 0.0f;
    // A text set through SetText lasts until the size of the value changes.
    if (percentage != _percentage) _textOverride.clear();
    _percentage = percentage;

    const bool active = gameObject()->activeInHierarchy();
    // An inactive bar is never animated: its time becomes zero, which leads to the immediate path
    // below.
    const float animationTime = active ? time.value_or(BarUpdateTime) : 0.0f;
    const float target = GetFillAmount(percentage);

    // An older animation ends first, through its own completion step.
    if (IsAnimating()) _currentBarAnimation->Kill(true);
    _currentBarAnimation = {};

    // Placed before the branch so that immediate and animated changes both fade.
    FadeWhenZero(animationTime);

    // An unchanged value has nothing to animate, but it still refreshes the text and fill and
    // reports to the callback, with false for not animated. The callback runs before this method
    // returns.
    if (animationTime <= 0.0f || previous == percentage) {
        UpdateText(_percentage);
        CheckIfCompleted(false);
        if (_progressMask.alive()) _progressMask->SetFillAmount(target);
        ShowPreview(false);
        Report(callback, false);
        return;
    }

    // Read after the older tween has ended, so the new one starts from where that left the mask. A
    // fill that is not finite would spread through every Lerp, so the target replaces it.
    const float fillBefore =
        _progressMask.alive() && std::isfinite(_progressMask->fillAmount()) ? _progressMask->fillAmount() : target;
    vx::ObjectRef<ProgressBar> self(this);
    // Shared through a pointer because the lambda's own captures are read-only in its body.
    auto updates = std::make_shared<int>(0);
    // One t from 0 to 1 drives two ranges, the mask between fill amounts and the text between
    // percentages. From 0.2 to 0.6, the text gets 0.4 when t is 0.5.
    auto tween = Engine::Tweens::To<float>(
        [] { return 0.0f; },
        [self, fillBefore, target, previous, percentage, updates](float t) {
            if (!self.alive()) return;
            if (self->_progressMask.alive()) self->_progressMask->SetFillAmount(Lerp(fillBefore, target, t));
            // The text follows every third step only.
            if ((*updates)++ % 3 == 0) self->UpdateText(Lerp(previous, percentage, t));
        },
        1.0f, animationTime, self);
    tween->From(0.0f);
    tween->SetEase(Engine::Ease::InOutQuad).SetClock(Engine::TweenClock::Unscaled);
    const bool endEffect = showFxOnStop.value_or(_showEndOfProgressEffect);
    // Measured in mask fill, not percentage; a shrinking bar gives a negative number.
    const float grown = target - fillBefore;
    tween->OnComplete([self, soundType, callback, endEffect, grown] {
        if (!self.alive()) return;
        // The splash where the fill now ends, after a growth worth showing.
        if (endEffect && self->_endOfProgressEffect.alive() && grown > self->_endOfProgressEffectThreshold)
            self->_endOfProgressEffect->Play(self->EndOfBarPosition(), Engine::Quaternion::identity(), 1.0f,
                                             self->_endOfProgressEffect->Image().alive() ? self->_endOfProgressEffect->Image()->color()
                                                                                         : Engine::Color::white());
        self->OnAnimationEnded(soundType, callback);
    });
    if (active) Utils::ExtensionMethods::StartProgressSound(this, soundType);
    _currentBarAnimation = tween;
    if (_showFlashEffect) {
        EnsureFlashEffectIsInitialized();
        if (_flashEffect.alive()) {
            // The flash ends with the fill.
            const float delay = std::max(0.0f, animationTime - _flashEffect->TotalDuration());
            Async::Call(delay, Async::Action([self] {
                            if (self.alive()) self->PlayFlashEffect();
                        }),
                        Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
        }
    }
    // The preview jumps to the target and stays visible while the fill catches up;
    // OnAnimationEnded hides it.
    if (_previewMask.alive()) {
        _previewMask->SetFillAmount(target);
        ShowPreview(true);
    }
}

void ProgressBar::OnAnimationEnded(Utils::ProgressSoundType soundType, const CompletionCallback& callback) {
    Utils::ExtensionMethods::StopProgressSound(this, soundType);
    // The tween writes the text on some steps only, so the final value is written here.
    UpdateText(_percentage);
    CheckIfCompleted(true);
    ShowPreview(false);
    // Cleared before the callback, so that an animation the callback starts is not wiped from the
    // field afterwards.
    _currentBarAnimation = {};
    Report(callback, true);
}

// The first source that applies wins: the override text, the formatter, the completed text from 1
// upwards, then a format string. During an animation the value is the one in between, not
// _percentage.
void ProgressBar::UpdateText(float value) {
    if (!_innerText.alive()) return;
    std::string text;
    if (!IsBlank(_textOverride)) {
        text = _textOverride;
    } else if (_progressStringFormatter) {
        text = _progressStringFormatter(value);
    } else if (value >= 1.0f && !IsBlank(_completedText)) {
        text = _completedText;
    } else {
        const std::string& format = _isNegative && !IsBlank(_negativeProgressFormat) ? _negativeProgressFormat : _progressFormat;
        // Without a format the label keeps the text it has.
        if (format.empty()) return;
        // A format with "{0" is a whole template, such as "{0} done"; anything else is passed on
        // as the format of the value alone.
        text = format.find("{0") != std::string::npos ? vx::Format(format, value) : vx::FormatValue(value, format);
    }
    _innerText->SetText(text);
}

void ProgressBar::CheckIfCompleted(bool animated) {
    const bool completed = _percentage >= 1.0f;
    // Only a crossing of 1 counts, so the effects do not repeat while the bar stays full, and
    // falling below 1 arms them again.
    if (completed == _isCompleted) return;
    _isCompleted = completed;
    // The state is stored before this test, so a bar that jumps to full counts as completed
    // without any show.
    if (!completed || !animated || !ShowCompletionEffect) return;
    vx::ObjectRef<ProgressBar> self(this);
    Async::Call(0.5f, Async::Action([self] {
                    if (!self.alive()) return;
                    // The empty argument leaves the floating copy with the text it was created
                    // with.
                    if (!IsBlank(self->_completedText)) self->ShowFloatingText({}, 1);
                    self->ShowAnimation("Progbar_reveal", {}, Engine::Image::Type::Sliced);
                    Utils::AudioPlayer::Play(self->_completionSound, std::nullopt, 1.0f, 10, 1.0f);
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

void ProgressBar::FadeWhenZero(float time) {
    if (!_fadeWhenZero) return;
    // Exactly zero counts as empty; the smallest other value brings back full alpha.
    const float alpha = _percentage == 0.0f ? FADED_BACKGROUND_ALPHA : 1.0f;
    if (_emptyBar.alive()) GuiExtensions::ChangeAlphaOvertime(_emptyBar.get(), alpha, time);
    if (_fadeIconAsWell && _icon.alive()) GuiExtensions::ChangeAlphaOvertime(_icon.get(), alpha, time);
    if (!_progressMask.alive()) return;
    const bool show = _percentage > 0.0f;
    if (_progressMask->gameObject()->activeSelf() == show) return;
    vx::ObjectRef<Engine::SceneObject> mask = _progressMask->gameObject();
    // Showing is scheduled without delay, but hiding waits for the fade time, so the mask does not
    // vanish while the rest is still fading. The call holds the mask's object, not the bar, and so
    // does not depend on the bar being alive.
    Async::Call(show ? 0.0f : time, Async::Action([mask, show] {
                    if (mask.alive()) mask->SetActive(show);
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

void ProgressBar::SetText(const std::string& text) {
    // Without a label nothing is stored, so the text does not appear if a label is linked later.
    if (!_innerText.alive() || _textOverride == text) return;
    _textOverride = text;
    _innerText->SetText(text);
}

void ProgressBar::SetProgressTextFormat(const std::string& format) {
    if (format == _progressFormat) return;
    _progressFormat = format;
    // Writes the text for the stored percentage at once; a running animation goes on with its own
    // values at its next text step.
    UpdateText(_percentage);
}

void ProgressBar::SetProgressStringFormatter(std::function<std::string(float)> formatter) {
    // An empty function is allowed and brings back the completed text and the format strings.
    _progressStringFormatter = std::move(formatter);
    UpdateText(_percentage);
}

Engine::Color ProgressBar::TextColor() const { return _innerText.alive() ? _innerText->color() : Engine::Color::white(); }

void ProgressBar::SetTextColor(Engine::Color color) {
    if (_innerText.alive()) _innerText->SetColor(color);
}

void ProgressBar::ShowFloatingText(const std::string& textToShow, int canvasSortingOrderIncrease) {
    if (!_innerText.alive()) return;
    auto floating = GuiExtensions::CreateFloatingTextEffect(_innerText.get(), {}, canvasSortingOrderIncrease);
    // Blank text leaves the effect as it was created from the label.
    if (floating.alive() && !IsBlank(textToShow)) floating->SetText(textToShow);
}

void ProgressBar::SetBarMaterial(vx::ObjectRef<Engine::UiMaterial> material) {
    if (_filledBar.alive()) _filledBar->SetMaterial(std::move(material));
}

// The default for flash and effect animations is the fill's own material, so they look like the
// fill; ColoredBar overrides this.
vx::ObjectRef<Engine::UiMaterial> ProgressBar::EffectsMaterial() const {
    return _filledBar.alive() ? _filledBar->material() : vx::ObjectRef<Engine::UiMaterial>();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::ProgressBar);
