/*
 * Compares the rectangle's size with the last one seen in every late update and measures the
 * screen again only when it differs.
 */
#include "ui/toolkit/visuals/AspectRatioBasedHide.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Battlefield::GUI::Controls {

void AspectRatioBasedHide::Refresh() {
    const int height = Engine::Screen::height();
    // 1920 x 1080 gives about 1.778 and shows the objects, 1024 x 768 gives 1.333 and hides them;
    // a zero height counts as narrow.
    const bool wide = height > 0 && static_cast<float>(Engine::Screen::width()) / static_cast<float>(height) >= _aspectRatioThreshold;
    for (const auto& object : _objectsToHide)
        if (object.alive()) object->SetActive(wide);
}

void AspectRatioBasedHide::OnEnable() {
    // Forgetting the size forces a refresh even if it is unchanged.
    _lastSize.reset();
    LateUpdate();
}

void AspectRatioBasedHide::LateUpdate() {
    auto rect = GetComponent<Engine::RectTransform>();
    const Engine::Vector2 size = rect.alive() ? Engine::Vector2(rect->rect().width, rect->rect().height) : Engine::Vector2();
    if (_lastSize && *_lastSize == size) return;
    _lastSize = size;
    Refresh();
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::AspectRatioBasedHide);
