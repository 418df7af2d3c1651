#pragma once
// An animated line with a circle at each end that links two interface items (a fortress and its
// weapons): shown, the start circle grows, the line runs to the end circle, which grows in turn;
// each circle can pull its item in and give it back when the link hides.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <optional>

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class UiLink final : public Engine::ComponentBase<UiLink> {
public:
    // How long the start circle takes before the end circle grows, in real seconds.
    static constexpr float kEndCircleDelay = 0.45f;

    vx::ObjectRef<Engine::Image> startCircle;
    vx::ObjectRef<Engine::Image> endCircle;
    // A filled image whose first child carries the line's pattern.
    vx::ObjectRef<Engine::Image> link;
    float startRadius = 81.0f;
    float endRadius = 81.0f;
    Engine::Vector2 StartItemOffset;
    Engine::Vector2 EndItemOffset;

    template <class V>
    static void Fields(V& v) {
        v.Link("StartCircle", &UiLink::startCircle);
        v.Link("EndCircle", &UiLink::endCircle);
        v.Link("Link", &UiLink::link);
        v.Value("StartRadius", &UiLink::startRadius);
        v.Value("EndRadius", &UiLink::endRadius);
        v.Value("StartItemOffset", &UiLink::StartItemOffset);
        v.Value("EndItemOffset", &UiLink::EndItemOffset);
        // A copy of a link in use joins the same items.
        v.KeptLink("Start", &UiLink::_start);
        v.KeptLink("End", &UiLink::_end);
        v.KeptLink("LinkPattern", &UiLink::_linkPattern);
        v.Kept("Initialized", &UiLink::_initialized);
        v.Kept("Visible", &UiLink::_visible);
    }

    // ArgumentNullException for a missing item; radii left out keep theirs.
    void Initialize(vx::ObjectRef<Engine::RectTransform> startItem, vx::ObjectRef<Engine::RectTransform> endItem,
                    std::optional<float> startRadius = std::nullopt, std::optional<float> endRadius = std::nullopt,
                    bool includeStartItem = true, bool includeEndItem = true, Engine::Vector2 startItemOffset = {},
                    Engine::Vector2 endItemOffset = {});
    // Lays the link out between its items once.
    void EnsureInitialization();
    void SetColor(Engine::Color color);
    void Show();
    void Hide();
    bool Visible() const noexcept { return _visible; }


private:
    struct Item {
        vx::ObjectRef<Engine::RectTransform> rect;
        bool included = true;
        vx::ObjectRef<Engine::SceneObject> formerContainer;
        Engine::Vector3 formerScale = Engine::Vector3::one();

        template <class V>
        static void Fields(V& v) {
            v.Link("Rect", &Item::rect);
            v.Kept("Included", &Item::included);
            v.Link("FormerContainer", &Item::formerContainer);
            v.Kept("FormerScale", &Item::formerScale);
        }
    };
    // The item's point in the space of `reference`.
    static Engine::Vector2 PositionIn(const Engine::RectTransform& item, Engine::SceneObject& reference);
    void PullIn(Item& item, const vx::ObjectRef<Engine::Image>& circle);
    void GiveBack(Item& item);

    Item _start;
    Item _end;
    vx::ObjectRef<Engine::Image> _linkPattern;
    bool _initialized = false;
    bool _visible = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
