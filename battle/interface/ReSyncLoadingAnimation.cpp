/*
 * Builds a dimming overlay with a bar and a percentage, and turns turn counts into one progress
 * value shown by both. Create leaves it inactive, StartAnimation activates it, and
 * SetLoadingPercent moves it on and hides it once the two counts are equal. ActivatePlayButton
 * ends its life by destroying the object and raising the event.
 */
#include "battle/interface/ReSyncLoadingAnimation.h"

#include "assets/PlaceholderArt.h"
#include "runtime/events/SafeInvoke.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

namespace Art = AssetsDatabase::PlaceholderArt;

vx::ObjectRef<Engine::RectTransform> Element(const char* name, Engine::SceneObject* parent, Engine::Vector2 size, Engine::Vector2 at) {
    auto rect = Engine::SceneObject::Create(name, parent)->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

} // namespace

vx::ObjectRef<ReSyncLoadingAnimation> ReSyncLoadingAnimation::Create(Engine::SceneObject* parent) {
    auto root = Engine::SceneObject::Create("ReSyncLoadingAnimation", parent);
    auto rect = root->AddComponent<Engine::RectTransform>();
    // Anchors on opposite corners with no extra size stretch the overlay to whatever size its
    // parent has.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto shade = root->AddComponent<Engine::Image>();
    shade->SetColor({0.05f, 0.05f, 0.08f, 0.85f});
    auto track = Element("BarTrack", root.get(), {900.0f, 40.0f}, {0.0f, -60.0f})->gameObjectPtr()->AddComponent<Engine::Image>();
    track->SetSprite(Art::RoundedPanel({40, 36, 32, 255}, {20, 16, 12, 255}, 10));
    // Smaller than the track by 20 by 12 around the same centre, so a rim of 10 at the sides and 6
    // above and below stays visible.
    auto bar = Element("Bar", root.get(), {880.0f, 28.0f}, {0.0f, -60.0f})->gameObjectPtr()->AddComponent<Engine::Image>();
    bar->SetSprite(Art::Solid({255, 255, 255, 255}));
    bar->SetColor({0.35f, 0.8f, 0.2f, 1.0f});
    // The fill amount crops the sprite only in this type, and progress is displayed through it.
    bar->SetType(Engine::Image::Type::Filled);
    bar->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    auto text = Element("Percent", root.get(), {400.0f, 80.0f}, {0.0f, 30.0f})->gameObjectPtr()->AddComponent<Engine::Text>();
    text->SetFontSize(48);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    auto loader = root->AddComponent<ReSyncLoadingAnimation>();
    loader->_bar = bar;
    loader->_text = text;
    root->SetActive(false);
    return loader;
}

void ReSyncLoadingAnimation::Initialize() { SetProgress(0.0f); }

void ReSyncLoadingAnimation::StartAnimation(const Models::Match* /*record*/) {
    gameObjectPtr()->SetActive(true);
    SetProgress(0.1f);
    // The bar starts with a tenth filled as a visible sliver while the text reads zero.
    // SetProgress has just written "10 %", so this line must come after it.
    if (_text.alive()) _text->SetText("0 %");
}

void ReSyncLoadingAnimation::SetLoadingPercent(std::int16_t currentTurn, std::int16_t totalTurnsToLoad) {
    // With 10 turns to load, turn 3 gives 3/9 and shows 33 %, turn 9 shows 100 %, and 10 hides the
    // display. Equal counts hide it at once, even zero of zero.
    if (currentTurn != totalTurnsToLoad) {
        // With one turn to load or none, the division below has nothing to divide by: the loading
        // is as complete as it can be.
        const float progress = totalTurnsToLoad > 1 ? static_cast<float>(currentTurn) / static_cast<float>(totalTurnsToLoad - 1) : 1.0f;
        // A turn beyond the total, such as 12 of 10, stays at 100 % and leaves the display up.
        SetProgress(std::clamp(progress, 0.0f, 1.0f));
        return;
    }
    // The catching up is over: the battle shows again.
    SetProgress(1.0f);
    gameObjectPtr()->SetActive(false);
}

void ReSyncLoadingAnimation::ActivatePlayButton() {
    Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(gameObjectPtr()));
    Utils::ExtensionMethods::SafeInvoke(LoadingEnded);
}

void ReSyncLoadingAnimation::SetProgress(float progress) {
    _progress = progress;
    if (_bar.alive()) _bar->SetFillAmount(progress);
    // Rounded to the nearest whole percent: two thirds reads 67 %, where a plain cast would give
    // 66.
    if (_text.alive()) _text->SetText(std::to_string(static_cast<int>(std::lround(progress * 100.0f))) + " %");
}

void ReSyncLoadingAnimation::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_bar);
    drop.Remap(_text);
}

} // namespace Vexlings::Game::Battlefield::GUI
