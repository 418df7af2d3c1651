/*
 * Builds a stacked bar by giving each meaning its own mask and fill. The first segment uses the
 * mask found in the layout and later ones use copies of it placed behind. SetValue finds or
 * creates the segment, stores its share and calls Refresh, which turns the shares into running
 * totals and animates every mask towards its total.
 */
#include "ui/toolkit/bars/MultiColoredBar.h"
#include "assets/looks/ColorShader.h"
#include "assets/looks/ProgressBarMeaning.h"
#include "assets/looks/ProgressBarResources.h"

#include "assets/ResourceManager.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Battlefield::GUI {

namespace {

// The first image under `root` (inactive ones included) whose object masks its children.
vx::ObjectRef<Engine::Image> FirstMaskedImage(const Engine::SceneObject& root) {
    for (const auto& image : root.GetComponentsInChildren<Engine::Image>(true))
        if (image->gameObjectPtr()->GetComponent<Engine::Mask>().has_value()) return image;
    return {};
}

// The first image under the mask's object other than the mask itself.
vx::ObjectRef<Engine::Image> FirstFillUnder(const Engine::Image& mask) {
    for (const auto& image : mask.gameObjectPtr()->GetComponentsInChildren<Engine::Image>(true))
        if (image.get() != &mask) return image;
    return {};
}

} // namespace

MultiColoredBar::Part::Part(vx::ObjectRef<Engine::Image> mask, vx::ObjectRef<Engine::Image> fill,
                            ProgressBarMeaning meaning, MultiColoredBar* bar)
    : Mask(std::move(mask)), Fill(std::move(fill)), Meaning(meaning), _bar(bar) {
    if (!Mask.alive()) throw vx::ArgumentNullException("mask");
    if (!Fill.alive()) throw vx::ArgumentNullException("fill");
    if (!_bar) throw vx::ArgumentNullException("bar");
    // Reads the size from the owning bar, so _bar has to be checked before this call.
    RefreshColor();
}

void MultiColoredBar::Part::RefreshColor() {
    const auto& art = AssetsDatabase::ResourceManager::Singleton()->ProgressBarResources;
    if (!art.alive()) throw vx::InvalidOperationException("The bar art is not loaded");
    const Engine::Color color = AssetsDatabase::ResourceManager::Lookup(art->BackgroundBarColors, Meaning);
    // Both branches set material and sprite, so a segment can change between tinted and plain in
    // either direction.
    if (color != Engine::Color::white()) {
        GuiExtensions::SetColorShader(Fill.get(), ColorShader::Hsv, color);
        Fill->SetSprite(AssetsDatabase::ResourceManager::Lookup(art->FilledBarSpritesHsv, _bar->_size));
    } else {
        Fill->SetMaterial({});
        Fill->SetSprite(AssetsDatabase::ResourceManager::Lookup(art->FilledBarSprites, _bar->_size));
    }
}

void MultiColoredBar::ReleaseReferences() {
    Engine::ComponentBase<MultiColoredBar>::ReleaseReferences();
    _parts.clear();
}

void MultiColoredBar::EnsureInitialized() {
    if (_isInitialized) return;
    _mainProgressMask = FirstMaskedImage(*gameObjectPtr());
    if (!_mainProgressMask.alive()) throw vx::InvalidOperationException("A segmented bar needs a masked fill image");
    _mainProgressMask->SetFillAmount(0.0f);
    _mainFilledBarImage = FirstFillUnder(*_mainProgressMask);
    // Set last, so a bar that failed for want of a masked image tries again on the next call.
    _isInitialized = true;
}

float MultiColoredBar::GetFillAmount(float percentage) {
    _customMargins.EnsureInitialized(_size, GetComponent<Engine::RectTransform>().get());
    // Maps 0 to 1 onto the margins: with a MinFill of 0.1 and a MaxFill of 0.9, a share of 0.25
    // gives 0.3. Values outside 0 to 1 are not clamped.
    return _customMargins.MinFill + (_customMargins.MaxFill - _customMargins.MinFill) * percentage;
}

const MultiColoredBar::Part* MultiColoredBar::FindPart(ProgressBarMeaning meaning) const {
    for (const auto& part : _parts)
        if (part.Meaning == meaning) return &part;
    return nullptr;
}

void MultiColoredBar::SetValue(float percentage, ProgressBarMeaning meaning, bool refreshColor) {
    EnsureInitialized();
    // A length, not a position: the lower margin cancels out here and is added once in Refresh.
    // With margins 0.1 and 0.9, a percentage of 0.25 gives 0.2.
    const float amount = (GetFillAmount(1.0f) - GetFillAmount(0.0f)) * percentage;
    // The part belongs to this non-const bar, so writing through the cast pointer is allowed.
    Part* part = const_cast<Part*>(FindPart(meaning));
    if (part) {
        part->Amount = amount;
        if (refreshColor) part->RefreshColor();
    } else {
        // A new part is coloured by its constructor, whatever refreshColor says.
        if (_parts.empty()) {
            _parts.emplace_back(_mainProgressMask, _mainFilledBarImage, meaning, this);
        } else {
            // Later segments are copies of the main mask, drawn behind every segment.
            auto* maskObject = _mainProgressMask->gameObjectPtr();
            auto copy = Engine::Instantiate(*maskObject, maskObject->parentPtr());
            copy->SetSiblingIndex(0);
            auto mask = FirstMaskedImage(*copy);
            try {
                // If the copy has no mask or no fill, the empty reference makes the constructor
                // throw, and the handler below removes the copy.
                _parts.emplace_back(mask, mask.alive() ? FirstFillUnder(*mask) : vx::ObjectRef<Engine::Image>(), meaning, this);
            } catch (...) {
                // A segment that cannot be coloured leaves no copy behind.
                Engine::Destroy(copy);
                throw;
            }
        }
        // Adding a part can move the whole vector, so pointers and references to parts taken
        // earlier must not be used after this.
        part = &_parts.back();
        part->Amount = amount;
    }
    part->Mask->gameObjectPtr()->SetName(vx::Format("{0} Bar", meaning));
    Refresh();
}

void MultiColoredBar::Refresh() {
    EnsureInitialized();
    // Starts at the lower margin. With margins 0.1 and 0.9 and amounts 0.2 and 0.4, the masks go
    // to 0.3 and 0.7; the first covers the second up to 0.3, so the second shows from 0.3 to 0.7.
    float running = GetFillAmount(0.0f);
    for (const auto& part : _parts) {
        running += part.Amount;
        GuiExtensions::ChangeFillOvertime(part.Mask.get(), running, BarUpdateTime);
    }
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::MultiColoredBar);
