/*
 * Adds tinting to the base progress bar. Initialize settles the colour once, from the explicit
 * colour or the meaning, and gathers the images that share the tint; RefreshMaterials then swaps
 * shader and fill sprite when the wanted colour differs from the applied one. Each percentage
 * change goes through the base class first and then refreshes, because the sign of the value can
 * change the colour. White means untinted throughout.
 */
#include "ui/toolkit/bars/ColoredBar.h"
#include "assets/looks/ColorShader.h"
#include "assets/looks/ProgressBarMeaning.h"
#include "assets/looks/ProgressBarResources.h"
#include "assets/looks/ProgressBarSize.h"

#include "battle/presentation/effects/AnimatedGuiImage.h"

#include "assets/ResourceManager.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

const ProgressBarResources* Resources() {
    const auto& resources = AssetsDatabase::ResourceManager::Singleton()->ProgressBarResources;
    return resources.alive() ? resources.get() : nullptr;
}

// A size missing from the table gives an empty reference, and the callers then keep the sprite the
// bar already has.
vx::ObjectRef<Engine::Sprite> SpriteOf(const std::map<ProgressBarSize, vx::ObjectRef<Engine::Sprite>>& table,
                                       ProgressBarSize size) {
    const auto found = table.find(size);
    return found == table.end() ? vx::ObjectRef<Engine::Sprite>() : found->second;
}

} // namespace

void ColoredBar::ReleaseReferences() {
    ProgressBar::ReleaseReferences();
    _coloredImages.clear();
}

void ColoredBar::Initialize() {
    // The base step comes first because it applies the stored percentage and may create the
    // preview bar gathered below. Its call to SetPercentage lands in this class while
    // _colorInitialized is still false, so nothing is tinted too early.
    ProgressBar::Initialize();
    Engine::Color color = _barColor;
    // An explicit colour wins over the meaning; only a white bar with a meaning needs the bar art.
    if (color == Engine::Color::white() && _meaning != ProgressBarMeaning::None) {
        const auto* resources = Resources();
        if (!resources) throw vx::InvalidOperationException("The bar art is not loaded");
        color = AssetsDatabase::ResourceManager::Lookup(resources->BackgroundBarColors, _meaning);
    }
    if (_colorIconAsWell) {
        // The base class may have found the icon already. Otherwise the first image with "Icon" in
        // its name is taken, inactive ones included, and without one the option switches itself
        // off.
        if (!_icon.alive())
            for (const auto& image : gameObject()->GetComponentsInChildren<Engine::Image>(true))
                if (image->gameObject()->name().find("Icon") != std::string::npos) {
                    _icon = image;
                    break;
                }
        if (!_icon.alive()) _colorIconAsWell = false;
        else _icon->SetColor(GuiExtensions::AddToAllComponents(color, 0.25f));
    }
    // The order matters: EffectsMaterial takes the material of the first entry, which is the end
    // effect's image if there is one and otherwise the fill.
    _coloredImages.clear();
    if (_endOfProgressEffect.alive() && _endOfProgressEffect->Image().alive()) _coloredImages.push_back(_endOfProgressEffect->Image());
    if (_filledBar.alive()) _coloredImages.push_back(_filledBar);
    if (FlashEffect().alive() && FlashEffect()->Image().alive()) _coloredImages.push_back(FlashEffect()->Image());
    if (PreviewBar().alive()) _coloredImages.push_back(PreviewBar());
    // From here on _barColor holds the resolved colour, so BarColor returns the meaning's colour
    // too.
    _barColor = color;
    _colorInitialized = true;
    RefreshMaterials();
}

void ColoredBar::EnsureFlashEffectIsInitialized() {
    const bool hadFlash = FlashEffect().alive();
    ProgressBar::EnsureFlashEffectIsInitialized();
    // A flash that existed before is left as it is, and a white bar has no tint to pass on.
    if (hadFlash || !FlashEffect().alive() || !FlashEffect()->Image().alive() || _barColor == Engine::Color::white()) return;
    // The flash takes the bar's tint too.
    _coloredImages.push_back(FlashEffect()->Image());
    // Forgetting the applied colour gets a tinted bar past the early return in RefreshMaterials,
    // which then covers the list with the new image in it.
    _currentlyAppliedColor = Engine::Color::white();
    RefreshMaterials();
}

Engine::Color ColoredBar::BarColor() {
    EnsureInitialized();
    return _barColor;
}

void ColoredBar::SetBarColor(Engine::Color value) {
    EnsureInitialized();
    if (value == _barColor) return;
    _barColor = value;
    RefreshMaterials();
}

vx::ObjectRef<Engine::UiMaterial> ColoredBar::EffectsMaterial() const {
    if (_colorInitialized && !_coloredImages.empty() && _coloredImages.front().alive()) return _coloredImages.front()->material();
    return ProgressBar::EffectsMaterial();
}

void ColoredBar::SetPercentage(float value) {
    ProgressBar::SetPercentage(value);
    // Runs after the base call has refreshed the tint, and darkens the applied colour without
    // storing the darker one.
    if (IsCurrentlyCompleted() && _reduceColorBrightnessWhenCompleted && _currentlyAppliedColor != Engine::Color::white())
        GuiExtensions::SetColorShader(_filledBar.get(), ColorShader::Hsv,
                                      GuiExtensions::AddToAllComponents(_currentlyAppliedColor, -0.35f));
}

void ColoredBar::SetPercentage(float percentage, std::optional<float> time, Utils::ProgressSoundType soundType,
                               std::optional<bool> showFxOnStop, CompletionCallback callback) {
    ProgressBar::SetPercentage(percentage, time, soundType, showFxOnStop, std::move(callback));
    if (_colorInitialized) RefreshMaterials();
}

void ColoredBar::RefreshMaterials() {
    if (!_colorInitialized) return;
    const Engine::Color color = IsNegative() && _customColorIfNegative ? _colorIfNegative : _barColor;
    // The applied colour starts as white, so a bar that was never tinted keeps the material and
    // sprite of its layout.
    if (color == _currentlyAppliedColor) return;
    _currentlyAppliedColor = color;
    const auto* resources = Resources();
    // Tinting needs the sprite made for the HSV shader, and going back to white needs the plain
    // one, so shader and sprite change together.
    if (color != Engine::Color::white()) {
        GuiExtensions::SetColorShaderTo(color, ColorShader::Hsv, _coloredImages);
        if (resources && _filledBar.alive())
            if (auto sprite = SpriteOf(resources->FilledBarSpritesHsv, Size)) _filledBar->SetSprite(sprite);
    } else {
        GuiExtensions::SetDefaultShader(_coloredImages);
        if (resources && _filledBar.alive())
            if (auto sprite = SpriteOf(resources->FilledBarSprites, Size)) _filledBar->SetSprite(sprite);
    }
}

vx::ObjectRef<ColoredBar> ColoredBar::AddTo(Engine::SceneObject& object) { return object.AddComponent<ColoredBar>(); }

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::ColoredBar);
